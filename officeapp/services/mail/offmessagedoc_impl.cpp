/*
 * Loads, saves and closes the document behind a message window. Load reads the tagged header of a
 * stored file and hands the rest to LoadBody, or fetches a mailbox message through the cache;
 * either way the result is one cache entry in pEntry, which the view picks up when it is
 * constructed. Save writes nothing itself but passes the target on to the view's StoreMessage. The
 * bits of nMessageDocFlags carry decisions from one call to the next: a sender stamp for one save,
 * and a close that is already answered.
 */
#include "services/mail/offmessagedoc_impl.h"

#include <cstring>
#include <new>
#include <string>

#include "app/application.h"
#include "app/messagedialog.h"
#include "app/systemwindow.h"
#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/memorystream.h"
#include "kutils/tempfile.h"
#include "pellib.h"
#include "services/mail/convertmailrecord.h"
#include "services/mail/messageids.h"
#include "services/mail/messagelayout.h"
#include "services/mail/messageslotinterceptor.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tavfrm/messagefactory.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagemanager.h"
#include "tavfrm/messageurl.h"
#include "tavfrm/slotinterceptor.h"
#include "tavfrm/storedmessagereference.h"
#include "tavfrm/viewframe.h"

namespace {

constexpr const char* kMessageClassId = "359757C1-6E9F-11CF-b45a-00a0243d303b";

// The folder part of a DOS path, with its last "\".
std::string FolderOf(const String& rPath) {
  const std::string aPath = rPath.GetStr();
  const size_t nSlash = aPath.find_last_of("\\/");
  // The separator is kept: "C:\mail\a.pm~" gives "C:\mail\". A bare "a.pm~" gives an empty text,
  // which IsInFolder matches with no folder.
  return nSlash == std::string::npos ? std::string() : aPath.substr(0, nSlash + 1);
}

bool IsInFolder(const String& rPath, const String& rFolder) {
  // An unknown folder matches nothing; the test also keeps back() below away from an empty string.
  if (rFolder.IsEmpty()) return false;
  std::string aFolder = rFolder.GetStr();
  // FolderOf keeps the last separator, so the folder needs one too: "C:\temp" becomes "C:\temp\"
  // and then equals the folder part of "C:\temp\a.pm~". A file in a subfolder does not match.
  if (aFolder.back() != '\\' && aFolder.back() != '/') aFolder += '\\';
  return String(FolderOf(rPath).c_str()).EqualsIgnoreCase(String(aFolder.c_str()));
}

// A backup of a message (".pm~") is the suite's own only in its temporary folder or the
// message cache's; one the user keeps anywhere else is never deleted.
bool IsOwnBackup(const String& rPath) {
  const std::string aPath = rPath.GetStr();
  // The length comes first: with fewer than four characters size() - 4 would wrap around and
  // substr would throw.
  if (aPath.size() < 4 || !String(aPath.substr(aPath.size() - 4).c_str()).EqualsIgnoreCase(".pm~"))
    return false;
  if (IsInFolder(rPath, GetTempDirectory())) return true;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
  return pManager && IsInFolder(rPath, pManager->GetCacheFolder());
}

// The rest of the stream copied into a new memory stream at position 0; null when memory
// runs out.
std::unique_ptr<Stream> CopyRest(Stream& rStream) {
  auto pCopy = std::make_unique<MemoryStream>(512, 64);
  char aBuffer[4096];
  for (;;) {
    const uint32_t nRead = rStream.Read(aBuffer, sizeof aBuffer);
    if (nRead == 0) break;
    // A short write ends the copy with null, so that half a body never passes for a whole one.
    if (pCopy->Write(aBuffer, nRead) != nRead) return nullptr;
  }
  pCopy->Seek(0);
  return pCopy;
}

// End of file counts as a failure as well, so a header cut short is refused even where no error is
// set.
bool StreamFailed(const Stream& rStream) { return rStream.HasError() || rStream.IsEof(); }

}  // namespace

OffMessageDoc_Impl::OffMessageDoc_Impl(uint16_t nMode) : DocumentShell(nMode) {}

OffMessageDoc_Impl::~OffMessageDoc_Impl() {
  if (pView && pView->GetMessageDocument() == this) pView = nullptr;
  pInterceptor.reset();
  // Load sets the name for a message read from a stream, and the view's SetMessage clears it again
  // for a message with a location, whose file is then left alone. A failed removal is ignored,
  // since a destructor has no way to report it.
  if (!aFileName.IsEmpty() && IsOwnBackup(aFileName)) (void)RemoveFile(aFileName);
  aFileName = String();
  pEntry = nullptr;
}

TypeId OffMessageDoc_Impl::StaticType() {
  // The address of this static is the type's id: it is unique in the program, and its value is
  // never read.
  static const char cType = 0;
  return &cType;
}

bool OffMessageDoc_Impl::IsA(TypeId aType) const {
  return aType == StaticType() || DocumentShell::IsA(aType);
}

const SlotInterface* OffMessageDoc_Impl::GetInterface() const {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (const SlotInterface* pOwn = pApp ? pApp->FindInterface(MESSAGE_DOC_INTERFACE) : nullptr)
    return pOwn;
  return DocumentShell::GetInterface();
}

String OffMessageDoc_Impl::GetClassIdText() { return String(kMessageClassId); }

bool OffMessageDoc_Impl::Load(Medium& rMedium) {
  bool bHasMessage = false;
  String aText;
  Stream* pStream = rMedium.GetInStream();
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // The counted reference keeps the manager alive until the load is over.
  CountedRef<MessageManager> pManager(pApp ? pApp->GetMessageManager() : nullptr);
  if (pStream && !pStream->HasError()) {
    // The stream may have been read before, so the tag is looked for from offset 0.
    pStream->Seek(0);
    char aTag[4] = {};
    uint32_t nValue = 0;
    // A stream that fails in the header leaves the document without a message.
    const bool bHeader = pStream->Read(aTag, 4) == 4 && !StreamFailed(*pStream) &&
                         !StreamFailed(*pStream >> nValue) &&
                         !StreamFailed(pStream->ReadByteString(aText));
    if (bHeader && pManager) bHasMessage = LoadBody(*pStream, aTag, nValue, rMedium);
  } else if (!pStream && pManager && MessageUrl(rMedium.GetUrl()).GetKind() == MESSAGE_URL_POP3) {
    // A message of a mailbox: the cache fetches it.
    if (CountedRef<MessageCacheEntry> pFetched = pManager->GetEntry(rMedium.GetUrl())) {
      pEntry = std::move(pFetched);
      bHasMessage = true;
    }
  }
  // Only a file gives the document a name and a title; a message fetched from a mailbox sets
  // neither here.
  if (bHasMessage && pStream) {
    aFileName = rMedium.GetName();
    GetDocumentInfo().SetTitle(aText);
    DocumentInfoChanged();
  }
  // A loaded message is shown in the message window's frames as a new one is.
  if (bHasMessage) BuildMessageLayout(*this);
  // Loading is reported as finished without a message too; only the return value tells the two
  // cases apart.
  FinishedLoading(DOCUMENT_LOAD_DONE);
  return bHasMessage;
}

bool OffMessageDoc_Impl::LoadBody(Stream& rStream, const char* pTag, uint32_t nValue,
                                  const Medium& rMedium) {
  // Load calls this only when it has a manager, which implies the application, so neither is
  // tested again.
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageManager& rManager = *pApp->GetMessageManager();
  // The tag has no terminating zero, hence memcmp over four bytes. Each branch sets pEntry as its
  // last step, so a failure leaves the earlier entry in place; an unknown tag matches no branch
  // and is refused because pMessage stays empty.
  if (std::memcmp(pTag, "anch", 4) == 0) {
    CountedRef<MessageCacheEntry> pNew = rManager.NewEntry();
    if (!pNew || !StoredMessageReference::ReadInto(rStream, pNew->GetItemSet())) return false;
    // Only the low byte counts: 1 gives true, 0 gives false, and so would 256. The view's
    // SetMessage reads this item: true keeps the message a shown one, false makes it a new one
    // unless the window lies inside another frame.
    if (!pNew->GetItemSet().Put(BoolItem(MESSAGE_ITEM_KEPT, (nValue & 0xFF) != 0))) return false;
    pEntry = std::move(pNew);
    return true;
  }
  CountedRef<MessageFactory> pMessages(rManager.CreateFactory());
  if (!pMessages) return false;
  std::unique_ptr<PelMessage> pMessage;
  if (std::memcmp(pTag, "news", 4) == 0) {
    pMessage = pMessages->CreateMessage();
    if (!pMessage || pMessage->ReadNewsHeader(rStream) != PelStatus::Ok) return false;
    // The header has been consumed, so what remains is the body. It is copied because the message
    // can outlive the medium's stream.
    std::unique_ptr<Stream> pBody = CopyRest(rStream);
    if (!pBody) return false;
    pMessage->SetBodyStream(std::move(pBody));
  } else if (std::memcmp(pTag, "mail", 4) == 0) {
    PelMailRecord aRecord;
    aRecord.Init();
    if (aRecord.Read(rStream, rMedium.GetName()) != PelStatus::Ok) return false;
    pMessage = ConvertMailRecord(aRecord, *pMessages);
  }
  if (!pMessage) return false;
  CountedRef<MessageCacheEntry> pNew = rManager.NewEntry();
  if (!pNew) return false;
  MessageItemSet& rItems = pNew->GetItemSet();
  // The result of GetDateTime is ignored, so a message without a readable date still loads.
  Date aDate(0u);
  Time aTime(0);
  (void)pMessage->GetDateTime(aDate, aTime);
  // The texts are read before the move into pShared, which leaves pMessage null.
  const String aSubject = pMessage->GetField(PEL_SUBJECT);
  const String aFrom = pMessage->GetField(PEL_FROM);
  const String aTo = pMessage->GetField(PEL_TO);
  const String aCc = pMessage->GetField(PEL_CC);
  std::shared_ptr<PelMessage> pShared(std::move(pMessage));
  if (!rItems.Put(StringItem(MESSAGE_ITEM_SUBJECT, aSubject)) ||
      !rItems.Put(DateTimeItem(MESSAGE_ITEM_DATE, aDate, aTime)) ||
      !rItems.Put(StringItem(MESSAGE_ITEM_FROM, aFrom)) ||
      !rItems.Put(StringItem(MESSAGE_ITEM_TO, aTo)) ||
      !rItems.Put(StringItem(MESSAGE_ITEM_CC, aCc)) ||
      !rItems.Put(MessageItem(MESSAGE_ITEM_MESSAGE, pShared)))
    return false;
  pEntry = std::move(pNew);
  return true;
}

bool OffMessageDoc_Impl::Save(Medium& rMedium) {
  const bool bStampSender = (nMessageDocFlags & MESSAGE_DOC_STAMP_SENDER) != 0;
  // The bit is cleared before anything can fail, so it holds for a single save, even one that is
  // refused.
  nMessageDocFlags &= static_cast<uint8_t>(~MESSAGE_DOC_STAMP_SENDER);
  if (!pView) return false;
  const uint16_t nRequest = pView->GetOpeningRequest();
  if (nRequest != OPEN_MESSAGE_SHOW && !IsComposingCommand(nRequest)) return false;
  Stream* pTarget = rMedium.GetOutStream();
  return pTarget && pView->StoreMessage(bStampSender, *pTarget);
}

bool OffMessageDoc_Impl::IsMessageModified(ViewFrame& rFrame) const {
  ViewFrame* pBody = rFrame.FindChild(MESSAGE_FRAME_BODY);
  // Without a body frame or a body document the message counts as changed, so PrepareClose still
  // asks about a composed one.
  if (!pBody || !pBody->GetDocument() || pBody->GetDocument()->IsModified()) return true;
  return pView && pView->IsMessageModified();
}

bool OffMessageDoc_Impl::PrepareClose(bool bUI) {
  // The view's SendMessage sets this bit before it closes the window, so the close does not ask
  // about a message already sent. With bUI set, the question is considered afresh.
  if ((nMessageDocFlags & MESSAGE_DOC_CLOSE_ANSWERED) && !bUI) return true;
  ViewFrame* pFrame = ViewFrame::Current();
  // The current frame is preferred if it shows this document; otherwise the document's first frame
  // stands in.
  if (!pFrame || pFrame->GetDocument() != this) pFrame = ViewFrame::GetFirst(this);
  bool bClose = true;
  if (pFrame) {
    const bool bChanged = IsMessageModified(*pFrame);
    // A hidden window closes unasked, and the answer bit stays as it was.
    if (!pFrame->IsVisible()) return true;
    auto* pMain = dynamic_cast<WorkWindow*>(Application::GetMainWindow());
    if (!pMain || !pMain->IsMinimized()) pFrame->ToFront();
    if (bChanged && pView && IsComposingCommand(pView->GetOpeningRequest())) {
      QueryMessageDialog aQuery(pFrame->GetWindow(), TlvResId(RID_MESSAGE_SEND_QUERY));
      const int16_t nAnswer = aQuery.Execute();
      // "No" closes without sending, "Yes" closes only if the message was taken, and any other
      // answer keeps the window open. SendMessage gets false so that it does not close the window
      // from inside the window's own close query.
      if (nAnswer == RET_NO)
        bClose = true;
      else if (nAnswer == RET_YES)
        bClose = pView->SendMessage(false);
      else
        bClose = false;
    }
    if (bClose) {
      // The body asks nothing of its own once the message may close.
      if (ViewFrame* pBody = pFrame->FindChild(MESSAGE_FRAME_BODY))
        if (DocumentShell* pBodyDocument = pBody->GetDocument()) pBodyDocument->SetModified(false);
    }
  }
  // A refused close clears the bit, so that an earlier "close" cannot answer for the next attempt.
  if (bClose)
    nMessageDocFlags |= MESSAGE_DOC_CLOSE_ANSWERED;
  else
    nMessageDocFlags &= static_cast<uint8_t>(~MESSAGE_DOC_CLOSE_ANSWERED);
  return bClose;
}

void OffMessageDoc_Impl::ConnectView(ViewShell& rView) {
  DocumentShell::ConnectView(rView);
  auto* pMessageView = dynamic_cast<OffMessageView_Impl*>(&rView);
  if (!pMessageView) return;
  // A view of another type never gets here. A new interceptor replaces the one of an earlier view;
  // when memory runs out the view stays connected with none registered.
  pInterceptor.reset(new (std::nothrow) MessageSlotInterceptor(*this, *pMessageView));
  if (!pInterceptor) return;
  rView.GetFrame().GetDispatcher().RegisterInterceptor(*pInterceptor);
  rView.GetFrame().GetBindings().Invalidate(SLOT_MAIL_SEND_FRAME);
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetBindings().Invalidate(SLOT_MAIL_SEND_FRAME);
}

void OffMessageDoc_Impl::DisconnectView(ViewShell& rView) {
  // The cast holds because only ConnectView fills pInterceptor. Comparing the views keeps the
  // interceptor when it already belongs to a newer view than the one leaving.
  auto* pOwn = static_cast<MessageSlotInterceptor*>(pInterceptor.get());
  if (pOwn && &pOwn->GetView() == &rView) pInterceptor.reset();
  DocumentShell::DisconnectView(rView);
}

bool OffMessageDoc_Impl::InitNew(JoStorage* pNewStorage) {
  // The layout of the window the user has in front goes first, so that the new one gets it.
  if (ViewShell* pCurrent = ViewShell::Current();
      pCurrent && pCurrent->IsA(OffMessageView_Impl::StaticType()))
    SaveMessageLayout(*pCurrent);
  // Title, layout and target frame are set even if the base class fails; its result is passed on
  // at the end.
  const bool bDone = DocumentShell::InitNew(pNewStorage);
  SetTitle(ResourceString(TlvResId(RID_MESSAGE_TITLE)));
  BuildMessageLayout(*this);
  GetDocumentInfo().SetTargetFrame("_top");
  return bDone;
}
