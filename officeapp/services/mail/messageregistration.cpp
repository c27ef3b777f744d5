/*
 * Registers message documents and their views with the application and supplies the callbacks
 * behind them. The document factory has to be registered before the view factory can be attached
 * or a file detected, because both steps look it up by name through the application. The factory
 * holds the functions that create documents, add the file filter and recognise a file by its first
 * bytes. Panes are built apart from this and find their message view by climbing the parent
 * frames.
 */
#include "services/mail/messageregistration.h"

#include <cstring>
#include <new>

#include "kutils/stream.h"
#include "services/mail/messageattachmentwindow.h"
#include "services/mail/messagecomposewindow.h"
#include "services/mail/messageids.h"
#include "services/mail/messageslots.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"

namespace {

// The registration below passes this table with a literal count of 1, so a further row needs that
// count raised too.
const SlotRecord aViewSlots[] = {
    {0, 0, 0, 0, SLOT_NO_MASTER, 0, &FrameworkApplication::ExecuteFrameworkSlot, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

// Takes over pInterface: on false it has already been deleted, or was null from a failed
// allocation, so callers must not touch it again. On true the pointer stays usable for the calls
// that follow.
bool RegisterInterface(SlotInterface* pInterface) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pInterface || !pApp) {
    delete pInterface;
    return false;
  }
  pApp->RegisterInterface(pInterface);
  return true;
}

}  // namespace

bool RegisterMessageDocInterface(Module* pModule) {
  auto* pInterface = new (std::nothrow)
      SlotInterface(pModule, "OffMessageDoc_Impl", ResourceId(RID_MESSAGE_OBJECT_BAR),
                    MESSAGE_DOC_INTERFACE, &DocumentShell::GetFrameworkInterface(),
                    &GetMessageTypeLibrary(), GetMessageSlots(), MESSAGE_SLOT_COUNT);
  if (!RegisterInterface(pInterface)) return false;
  pInterface->RegisterObjectBar(0, ResourceId(RID_MESSAGE_OBJECT_BAR));
  // Get() needs no test here, since RegisterInterface has just succeeded and does so only with an
  // application.
  return FrameworkApplication::Get()->CompleteInterface(pInterface);
}

bool RegisterMessageViewInterface(Module* pModule) {
  auto* pInterface = new (std::nothrow)
      SlotInterface(pModule, "OffMessageView_Impl", ResourceId(0), MESSAGE_VIEW_INTERFACE,
                    &ViewShell::GetFrameworkInterface(), &GetMessageTypeLibrary(), aViewSlots, 1);
  if (!RegisterInterface(pInterface)) return false;
  return FrameworkApplication::Get()->CompleteInterface(pInterface);
}

std::unique_ptr<DocumentFactory> RegisterMessageDocFactory(uint16_t nFactory) {
  std::unique_ptr<DocumentFactory> pFactory(new (std::nothrow) DocumentFactory(String()));
  if (!pFactory) return nullptr;
  // GetMessageDocFactory searches for this same name, so both must use the one constant.
  pFactory->Init(MESSAGE_FACTORY_NAME, MESSAGE_FACTORY_FLAGS, &CreateMessageDocument, nFactory);
  pFactory->SetFilterRegistration(&InitMessageDocFilters);
  return pFactory;
}

DocumentFactory* GetMessageDocFactory() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? pApp->GetRegistry().FindDocumentFactory(MESSAGE_FACTORY_NAME) : nullptr;
}

bool RegisterMessageViewFactory(uint16_t nViewId) {
  DocumentFactory* pFactory = GetMessageDocFactory();
  // Tested before the allocation, so this early return leaves nothing to free.
  if (!pFactory) return false;
  auto* pView =
      new (std::nothrow) ViewFactory(nullptr, &CreateMessageView, nullptr, nViewId, ResourceId(0));
  if (!pView) return false;
  pFactory->AddViewFactory(pView);
  return true;
}

// Gives null when memory runs out; NewWindow in the window opener relies on that and tests the
// result.
DocumentShell* CreateMessageDocument(uint16_t nMode) {
  return new (std::nothrow) OffMessageDoc_Impl(nMode);
}

void InitMessageDocFilters(DocumentFactory& rFactory) {
  (void)rFactory.AddFilter(MESSAGE_FILTER_NAME, "*.ltm;*.pm~", MESSAGE_FILTER_FLAGS, 0, "MAIL",
                           "Letteron", 0, "x-pmmail", "");
  rFactory.SetDetectFunction(&DetectMessageFile);
}

// Judges the content, not the file name: a four-byte tag, then a 32-bit number. "mail" is accepted
// with any number, "news" and "anch" only with 0 or 1, so "news" followed by 2 is refused while
// "mail" followed by 2 passes. rpFilter is written only on success.
uint32_t DetectMessageFile(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t,
                           uint16_t nDontFlags) {
  DocumentFactory* pFactory = GetMessageDocFactory();
  const DocumentFilter* pFilter = pFactory ? pFactory->GetFilter(1) : nullptr;
  // Any excluded flag at all refuses the file, before its stream is requested.
  if (!pFilter || !(pFilter->GetFlags() & FILTER_IMPORT) || nDontFlags != 0)
    return FILTER_WRONG_FORMAT;
  Stream* pStream = rMedium.GetInStream();
  if (!pStream) return FILTER_WRONG_FORMAT;
  // Reading must start at the tag wherever the stream stood. The position is not restored
  // afterwards, so a later reader has to seek for itself.
  pStream->Seek(0);
  char aTag[4] = {};
  uint32_t nValue = 0;
  if (pStream->Read(aTag, 4) != 4) return FILTER_WRONG_FORMAT;
  *pStream >> nValue;
  // Catches a file that ends inside the number, for instance one holding nothing but the tag.
  if (pStream->HasError() || pStream->IsEof()) return FILTER_WRONG_FORMAT;
  const bool bKnown =
      std::memcmp(aTag, "mail", 4) == 0 ||
      ((std::memcmp(aTag, "news", 4) == 0 || std::memcmp(aTag, "anch", 4) == 0) && nValue <= 1);
  if (!bKnown) return FILTER_WRONG_FORMAT;
  rpFilter = pFilter;
  return 0;
}

UrlPane* CreateMessagePane(ViewFrame* pFrame, const String& rUrl) {
  // The header pane is the compose window, the attachment pane the attachment window.
  const bool bHeader = rUrl.EqualsIgnoreCase(String(MESSAGE_URL_HEADER));
  if (!pFrame || !pFrame->GetWindow() ||
      (!bHeader && !rUrl.EqualsIgnoreCase(String(MESSAGE_URL_ATTACH))))
    return nullptr;
  OffMessageView_Impl* pView = nullptr;
  // Starts above the pane's own frame and stops at the nearest message view. If there is none,
  // pView stays null and the pane is created all the same.
  for (ViewFrame* p = pFrame->GetParentFrame(); p && !pView; p = p->GetParentFrame())
    pView = dynamic_cast<OffMessageView_Impl*>(p->GetViewShell());
  // Both pointers lead to the same object through different bases: one to size and show it, one to
  // return. They are set while the concrete type is still known.
  Window* pWindow = nullptr;
  UrlPane* pPane = nullptr;
  if (bHeader) {
    auto* pCompose = new (std::nothrow) MessageComposeWindow(pFrame->GetWindow(), pFrame, pView);
    pWindow = pCompose;
    pPane = pCompose;
  } else {
    auto* pAttach = new (std::nothrow) MessageAttachmentWindow(pFrame->GetWindow(), pFrame, pView);
    pWindow = pAttach;
    pPane = pAttach;
  }
  if (!pWindow) return nullptr;
  pWindow->SetPositionAndSize(Point(0, 0), pFrame->GetWindow()->GetOutputSizePixel());
  pWindow->Show();
  return pPane;
}
