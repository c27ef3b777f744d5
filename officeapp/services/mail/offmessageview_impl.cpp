#include "services/mail/offmessageview_impl.h"

#include <new>

#include "app/keyevent.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "services/mail/messageids.h"
#include "services/mail/messagelayout.h"
#include "services/mail/messagepanes.h"
#include "services/mail/offmessagedoc_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagestorecontext.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/voiditem.h"

OffMessageView_Impl::OffMessageView_Impl(ViewFrame& rOnFrame, ViewShell*)
    : ViewShell(rOnFrame, MESSAGE_VIEW_FLAGS), nOpeningRequest(OPEN_MESSAGE_NEW) {
  SetInterfaceId(MESSAGE_VIEW_INTERFACE);
  DocumentShell* pDocument = GetDocument();
  if (pDocument && pDocument->IsA(OffMessageDoc_Impl::StaticType()))
    pMessageDoc = static_cast<OffMessageDoc_Impl*>(pDocument);
  if (!pMessageDoc) return;
  pMessageDoc->SetView(this);
  // A loaded file's message is shown as it stands.
  if (MessageCacheEntry* pLoaded = pMessageDoc->GetMessageEntry())
    SetMessage(pLoaded, OPEN_MESSAGE_SHOW);
}

OffMessageView_Impl::~OffMessageView_Impl() {
  if (pEntry && (nMessageViewFlags & MESSAGE_VIEW_SHOWING))
    (void)pEntry->GetItemSet().Put(BoolItem(MESSAGE_ITEM_IN_USE, false));
  pOutbox = nullptr;
  pAnswered.reset();
  SaveMessageLayout(*this);
  if (pMessageDoc && pMessageDoc->GetView() == this) pMessageDoc->SetView(nullptr);
}

TypeId OffMessageView_Impl::StaticType() {
  static const char cType = 0;
  return &cType;
}

bool OffMessageView_Impl::IsA(TypeId aType) const {
  return aType == StaticType() || ViewShell::IsA(aType);
}

void OffMessageView_Impl::SetMessage(MessageCacheEntry* pNewEntry, uint16_t nRequest) {
  pEntry = pNewEntry;
  nOpeningRequest = nRequest;
  nMessageViewFlags &= static_cast<uint8_t>(~(MESSAGE_VIEW_NO_LOCATION | MESSAGE_VIEW_RECEIVED |
                                              MESSAGE_VIEW_NEWS | MESSAGE_VIEW_SHOWING));
  if (!pEntry) return;
  nMessageViewFlags |= MESSAGE_VIEW_SHOWING;
  aTexts.aLocation = pEntry->GetItemSet().GetText(MESSAGE_ITEM_LOCATION);
  const std::string aLocation = aTexts.aLocation.GetStr();
  if (aLocation.empty()) nMessageViewFlags |= MESSAGE_VIEW_NO_LOCATION;
  if (aLocation.starts_with("news://")) nMessageViewFlags |= MESSAGE_VIEW_NEWS;
  if (!aLocation.starts_with("out://")) nMessageViewFlags |= MESSAGE_VIEW_RECEIVED;
}

bool OffMessageView_Impl::IsMessageModified() const {
  return (pComposePane && pComposePane->IsModified()) || (pAttachPane && pAttachPane->IsModified());
}

bool OffMessageView_Impl::SendMessage(bool) {
  return pEntry && pEntry->GetItemSet().Put(VoidItem(MESSAGE_ITEM_SEND)) != nullptr;
}

bool OffMessageView_Impl::StoreMessage(bool bStampSender, Stream& rTarget) {
  if (!pEntry) return false;
  if (bStampSender && !aTexts.aSender.IsEmpty() &&
      !pEntry->GetItemSet().Put(StringItem(MESSAGE_ITEM_FROM, aTexts.aSender)))
    return false;
  return MessageStoreContext(rTarget, *pEntry).Commit() == 0;
}

bool OffMessageView_Impl::KeyInput(const KeyEvent& rEvent) {
  const KeyCode& rKey = rEvent.aKeyCode;
  // Only the Ctrl bit and the key are looked at: Shift or Alt may be held as well.
  if ((rKey.GetModifier() & KEY_CTRL) && (rKey.GetCode() == KEY_DOWN || rKey.GetCode() == KEY_UP)) {
    if (FrameworkApplication* pApp = FrameworkApplication::Get())
      (void)pApp->GetDispatcher().Execute(rKey.GetCode() == KEY_DOWN ? SLOT_MAIL_NEXT : SLOT_MAIL_PREV,
                                          CALLMODE_KEYBOARD);
    return true;
  }
  return ViewShell::KeyInput(rEvent);
}

void OffMessageView_Impl::Activate() {
  // The document's slot interceptor joins the view's dispatcher once the message slots exist;
  // until then the view has nothing to connect.
  ViewShell::Activate();
}

uint16_t OffMessageView_Impl::GetIconId() const { return RID_MESSAGE_ICON; }

String OffMessageView_Impl::GetClassIdText() const { return OffMessageDoc_Impl::GetClassIdText(); }

void OffMessageView_Impl::InnerResizePixel(const Point& rPos, const Size& rSize) {
  // No border on any side: the frames fill the window.
  ViewShell::OuterResizePixel(rPos, rSize);
}

ViewShell* OffMessageView_Impl::CreateAnother(ViewFrame& rOtherFrame) {
  return new (std::nothrow) OffMessageView_Impl(rOtherFrame, this);
}

ViewShell* CreateMessageView(ViewFrame* pFrame, ViewShell* pOldView) {
  return pFrame ? new (std::nothrow) OffMessageView_Impl(*pFrame, pOldView) : nullptr;
}
