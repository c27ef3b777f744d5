/*
 * Runs the attachment pane of a message window: a list with the body and the attachments, and on a
 * second tab the check boxes of the message formats. SetDocumentItemSet binds an item set and has
 * MessageConverter show a copy of its message; Notify does so when the message arrives later.
 * Selecting an entry leads to ShowSelectedEntry, which saves an edited body to a temporary file
 * before it opens the entry in the body frame or offers it for saving. These steps share
 * nShownIndex, where 0xFFFF means that no entry counts as shown.
 */
#include "services/mail/messageattachmentwindow.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/tlvresid.h"
#include "controls/filedialog.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/errorhandler.h"
#include "kutils/filesystem.h"
#include "kutils/stream.h"
#include "kutils/tempfile.h"
#include "pelmessage.h"
#include "pelmimetypes.h"
#include "services/mail/messagecomposewindow.h"
#include "services/mail/messageids.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/configstore.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/documentinfo.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/idhint.h"
#include "tavfrm/medium.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/messagecachepart.h"
#include "tavfrm/messageitemhint.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"

namespace {

constexpr uint16_t kSaveDialogStyle = 8192;
constexpr uint32_t kSniffBytes = 4096;
// With fewer bytes than this SniffBinaryStream makes no judgement and returns an empty extension.
constexpr uint32_t kSniffMinimum = 512;
// Items of the open request that show an entry in the body frame.
constexpr uint16_t kItemShowSilent = 5690;
constexpr uint16_t kItemWindowReferrer = 5654;
// The word processor's slots a reply template runs, and its insert filter.
constexpr uint16_t kReplySlotA = 20978;
constexpr uint16_t kReplySlotB = 20303;
constexpr uint16_t kReplySlotC = 20469;
constexpr const char* kHtmlFilter = "quillet4: HTML (Quillet)";
constexpr const char* kOwnFilter = "quillet4: Quillet 4.0";

// Ignores case; a text shorter than pStart never matches.
bool StartsWith(const String& rText, const char* pStart) {
  const auto nLen = static_cast<uint16_t>(std::strlen(pStart));
  return rText.Len() >= nLen && rText.Copy(0, nLen).EqualsIgnoreCase(String(pStart));
}

}  // namespace

// The filter's factory comes before the document's own. With neither, the name is empty, for which
// FormatsOfApplication allows no format.
String MessageAttachmentWindow::ApplicationOf(const DocumentShell& rDocument) {
  const DocumentFilter* pFilter = rDocument.GetFilter();
  if (pFilter) return pFilter->GetFactory().GetApplicationName();
  DocumentFactory* pFactory = rDocument.GetFactory();
  return pFactory ? pFactory->GetApplicationName() : String();
}

// Gives a mask of MESSAGE_FORMAT bits. Names match by their start and without regard to case, so
// "Quillet 4" finds "quillet" and gives 15; an unknown application gives 0.
uint8_t MessageAttachmentWindow::FormatsOfApplication(const String& rApplication) {
  if (rApplication.IsEmpty()) return 0;
  const struct {
    const char* pName;
    uint8_t nFormats;
  } aApplications[] = {{"quillet", 15}, {"ledgra", 11}, {"vistrel", 8}, {"equorn", 8},
                       {"plotwell", 8}};
  for (const auto& r : aApplications)
    if (StartsWith(rApplication, r.pName)) return r.nFormats;
  return 0;
}

namespace {


}  // namespace

MessageAttachmentWindow::MessageAttachmentWindow(Window* pParentWindow, ViewFrame* pNewFrame,
                                                 OffMessageView_Impl* pView)
    : Window(WindowType::Window, pParentWindow, TlvResId(RID_ATTACHMENT_WINDOW)),
      aList(this, TlvResId(30), this),
      aText(this, TlvResId(31)),
      aHtml(this, TlvResId(32)),
      aRtf(this, TlvResId(33)),
      aOwn(this, TlvResId(34)),
      aTabs(this, 0),
      pFrame(pNewFrame),
      pMessageView(pView) {
  const uint16_t aStrings[] = {40, 41, 42, 43, 44};
  String aTexts[5];
  // The strings have to be read before PopContext below, while the window's resource is still the
  // current one.
  for (size_t n = 0; n < 5; ++n) aTexts[n] = ResourceString(TlvResId(aStrings[n]));
  if (ResourceManager* pManager = ResourceManager::GetResourceManager()) pManager->PopContext();
  aState.aUnnamedFirst = aTexts[2];
  aState.aUnnamedFurther = aTexts[3];
  aState.aDefaultType = aTexts[4].IsEmpty() ? String("text/plain") : aTexts[4];
  // Set before ApplyDefaultFormats runs, which ticks boxes only for certain requests. Without a
  // view the pane counts as one for a new message.
  aState.nRequest = pMessageView ? pMessageView->GetOpeningRequest() : OPEN_MESSAGE_NEW;
  (void)aTabs.InsertPage(ATTACHMENT_PAGE_LIST, aTexts[0]);
  (void)aTabs.InsertPage(ATTACHMENT_PAGE_FORMATS, aTexts[1]);
  aTabs.SetCurPageId(ATTACHMENT_PAGE_LIST);
  aTabs.SetSelectHdl(Link::Create<&MessageAttachmentWindow::SelectTabHdl>(this));
  SelectTab();
  aList.SetSelectHdl(Link::Create<&MessageAttachmentWindow::SelectEntryHdl>(this));
  ApplyDefaultFormats();
  if (pMessageView) pMessageView->SetAttachPane(this);
  MessageCacheEntry* pEntry = pMessageView ? pMessageView->GetMessageEntry() : nullptr;
  // A new or empty window is set up even without an item set. Other requests without an entry are
  // left alone here until SetDocumentItemSet is called for them.
  if (pEntry || aState.nRequest == OPEN_MESSAGE_NEW ||
      aState.nRequest == OPEN_MESSAGE_EMPTY_WINDOW)
    SetDocumentItemSet(pEntry ? &pEntry->GetItemSet() : nullptr);
  EnableDrop(true);
}

MessageAttachmentWindow::~MessageAttachmentWindow() {
  EndListeningAll();
  // Another pane may have registered with the view since; only this window's own registration is
  // withdrawn.
  if (pMessageView && pMessageView->GetAttachPane() == this) pMessageView->SetAttachPane(nullptr);
  aList.Clear();
  // These are the window's files, such as bodies written by SaveBody; the list deletes its own
  // copies separately.
  for (const String& r : aTempFiles) (void)RemoveFile(r);
}

bool MessageAttachmentWindow::IsComposing() const {
  return IsComposingCommand(aState.nRequest);
}

// The flag for values from 2 up is set for any request, the boxes only for a new message, a
// follow-up or a forward. HTML goes before RTF, so at most one of them is ticked here, and the own
// format may be added to either. Without a configuration the value is 0 and nothing is ticked.
void MessageAttachmentWindow::ApplyDefaultFormats() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  const int32_t nFormats = pConfig ? pConfig->ReadKey(CONFIG_MAIL_FORMATS).ToInt32() : 0;
  if (nFormats >= 2) aState.nFlags |= MESSAGE_WINDOW_NO_PRE;
  const uint16_t nRequest = aState.nRequest;
  if (nRequest != OPEN_MESSAGE_NEW && nRequest != OPEN_MESSAGE_FOLLOWUP &&
      nRequest != OPEN_MESSAGE_FORWARD)
    return;
  if (nFormats & MESSAGE_FORMAT_HTML)
    aHtml.Check(true);
  else if (nFormats & MESSAGE_FORMAT_RTF)
    aRtf.Check(true);
  if (nFormats & MESSAGE_FORMAT_OWN) aOwn.Check(true);
}

MessageComposeWindow* MessageAttachmentWindow::GetComposeWindow() {
  return pMessageView ? dynamic_cast<MessageComposeWindow*>(pMessageView->GetComposePane())
                      : nullptr;
}

MessageHeaderControl* MessageAttachmentWindow::GetHeaderControl() {
  MessageComposeWindow* pCompose = GetComposeWindow();
  return pCompose ? &pCompose->GetHeaderControl() : nullptr;
}

ViewFrame* MessageAttachmentWindow::GetBodyFrame() const {
  // The window's frame is its own pane's, beside the body's in the message window.
  ViewFrame* pTop = pFrame ? pFrame->GetTopFrame() : nullptr;
  return pTop ? pTop->FindChild(String(MESSAGE_FRAME_BODY)) : nullptr;
}

CheckBox& MessageAttachmentWindow::GetFormatBox(uint8_t nFormat) {
  // Anything but the three rich formats, a combination of bits included, falls to the text box.
  switch (nFormat) {
    case MESSAGE_FORMAT_HTML: return aHtml;
    case MESSAGE_FORMAT_RTF: return aRtf;
    case MESSAGE_FORMAT_OWN: return aOwn;
    default: return aText;
  }
}

uint8_t MessageAttachmentWindow::GetTickedFormats() const {
  return static_cast<uint8_t>((aText.IsChecked() ? MESSAGE_FORMAT_TEXT : 0) |
                              (aHtml.IsChecked() ? MESSAGE_FORMAT_HTML : 0) |
                              (aRtf.IsChecked() ? MESSAGE_FORMAT_RTF : 0) |
                              (aOwn.IsChecked() ? MESSAGE_FORMAT_OWN : 0));
}

void MessageAttachmentWindow::TickFormat(uint8_t nFormat, bool bTick) {
  GetFormatBox(nFormat).Check(bTick);
}

bool MessageAttachmentWindow::HasRichFormat() const {
  return aHtml.IsChecked() || aRtf.IsChecked() || aOwn.IsChecked();
}

// The text box is not recorded, so IsModified does not notice a change of it.
void MessageAttachmentWindow::SaveFormatStates() {
  aSaved[1] = aHtml.IsChecked();
  aSaved[2] = aRtf.IsChecked();
  aSaved[3] = aOwn.IsChecked();
}

bool MessageAttachmentWindow::IsModified() const {
  return (aList.GetChangeFlags() & ATTACHMENT_LIST_CHANGED) || aSaved[1] != aHtml.IsChecked() ||
         aSaved[2] != aRtf.IsChecked() || aSaved[3] != aOwn.IsChecked();
}

void MessageAttachmentWindow::ClearModified() {
  aList.SetChangeFlags(static_cast<uint16_t>(aList.GetChangeFlags() & ~ATTACHMENT_LIST_CHANGED));
  SaveFormatStates();
}

void MessageAttachmentWindow::AttachFile(const String& rFileName) {
  // Unlike a drop on the list, this way in does not check for an entry of the same name.
  aList.AddFile(rFileName, MessageAttachmentList::FileNameOf(rFileName));
}

// Takes ownership and returns a borrowed pointer. It stays valid until ATTACHMENT_WINDOW_KEPT
// further messages have been kept, because the oldest is then deleted.
PelMessage* MessageAttachmentWindow::KeepMessage(std::unique_ptr<PelMessage> pMessage) {
  if (!pMessage) return nullptr;
  aKept.push_back(std::move(pMessage));
  if (aKept.size() > ATTACHMENT_WINDOW_KEPT) aKept.erase(aKept.begin());
  return aKept.back().get();
}

void MessageAttachmentWindow::HoldEmbeddedItems(MessageItemSet* pSet) { pEmbedded = pSet; }

void MessageAttachmentWindow::KeepTempFile(const String& rFile) { aTempFiles.push_back(rFile); }

// Switches the pane to another item set, or to none with null. State of the former message is
// cleared and its set no longer listened to before the new message is shown.
void MessageAttachmentWindow::SetDocumentItemSet(MessageItemSet* pSet) {
  // The view may have been shown for another request since the window was made.
  if (pMessageView) aState.nRequest = pMessageView->GetOpeningRequest();
  aState.aMessageId = String();
  aState.nFlags &= static_cast<uint8_t>(~(MESSAGE_WINDOW_EMPTY_BODY | MESSAGE_WINDOW_HEADER_DONE));
  pNotifiedFrame = nullptr;
  if (pItems) EndListening(*pItems);
  pItems = pSet;
  PelMessage* pShow = nullptr;
  if (pSet) {
    if (pSet->HasItem(MESSAGE_ITEM_ID)) aState.aMessageId = pSet->GetText(MESSAGE_ITEM_ID);
    // A copy is shown, so the pane does not depend on how long the set keeps its message.
    if (PelMessage* pMessage = pSet->GetMessage()) pShow = KeepMessage(pMessage->Copy());
    KeepItemsCopy(*pSet);
    aState.nFlags &= static_cast<uint8_t>(~MESSAGE_WINDOW_NO_ITEMS);
  } else {
    // Without items the body opens read-only and Resize hides the tab bar.
    aState.nFlags |= MESSAGE_WINDOW_NO_ITEMS;
  }
  // A set that has no message yet shows nothing for the other requests; Notify catches up when the
  // message item changes.
  if (pShow || aState.nRequest == OPEN_MESSAGE_NEW || aState.nRequest == OPEN_MESSAGE_EMPTY_WINDOW)
    MessageConverter::ShowMessage(pShow, true, *this);
  // Listening starts last, so that hints the set sends while its message is being shown do not
  // lead back into Notify.
  if (pSet) StartListening(*pSet);
}

void MessageAttachmentWindow::KeepItemsCopy(const MessageItemSet& rSet) {
  // The view keeps the items of a message shown on its own, which answers to it are filled from.
  if (aState.nRequest != OPEN_MESSAGE_SHOW || !pMessageView) return;
  const ItemSet& rItems = rSet.GetItemSet();
  std::unique_ptr<ItemSet> pCopy(new (std::nothrow) ItemSet(rItems.GetPool()));
  // An incomplete copy is dropped; the view then gets null, and InsertReplyTemplate does nothing
  // without answered items.
  if (pCopy && !pCopy->Put(rItems)) pCopy.reset();
  pMessageView->SetAnsweredItems(std::move(pCopy));
}

void MessageAttachmentWindow::ShowFromItems(MessageItemSet& rSet) {
  PelMessage* pMessage = rSet.GetMessage();
  // Once MESSAGE_WINDOW_HEADER_DONE is set, later changes of the message item are ignored until
  // SetDocumentItemSet clears the flag.
  if (!pMessage || (aState.nFlags & MESSAGE_WINDOW_HEADER_DONE)) return;
  PelMessage* pShow = KeepMessage(pMessage->Copy());
  if (pShow) MessageConverter::ShowMessage(pShow, true, *this);
  KeepItemsCopy(rSet);
}

void MessageAttachmentWindow::Notify(Broadcaster& rBroadcaster, const Hint& rHint) {
  if (auto* pViewFrame = dynamic_cast<ViewFrame*>(&rBroadcaster)) {
    // A frame is only remembered here, whatever the hint; TakeNotifiedFrame picks it up.
    pNotifiedFrame = pViewFrame;
    return;
  }
  // The document's item set, or a request's the window was built into.
  auto* pSet = dynamic_cast<MessageItemSet*>(&rBroadcaster);
  if (!pSet) return;
  if (rHint.IsA(MessageItemHint::StaticType())) {
    const auto& rItemHint = static_cast<const MessageItemHint&>(rHint);
    // A list that can be edited and already has entries is left alone, since showing the message
    // again would disturb what is being composed.
    if (rItemHint.GetWhich() == MESSAGE_ITEM_MESSAGE &&
        (aList.IsReadOnly() || aList.GetEntryCount() == 0))
      ShowFromItems(*pSet);
  } else if (rHint.IsA(IdHint::StaticType()) &&
             static_cast<const IdHint&>(rHint).GetId() == MESSAGE_HINT_FETCHED &&
             !pSet->HasItem(MESSAGE_ITEM_MESSAGE)) {
    // The fetch ended without a message, so the pane is told to show an empty body instead of
    // waiting on.
    aState.nFlags |= MESSAGE_WINDOW_EMPTY_BODY;
    MessageConverter::ShowMessage(nullptr, false, *this);
  }
}

// Ticks the view's preset formats, shows the body and then limits the boxes to what the body's
// application can produce. The order matters: the document can be judged only after the body has
// been opened.
void MessageAttachmentWindow::SetFormatsByApplication() {
  if (pMessageView) {
    const uint8_t nPreset = pMessageView->GetPresetFormats();
    if (nPreset & MESSAGE_FORMAT_HTML) aHtml.Check(true);
    if (nPreset & MESSAGE_FORMAT_RTF) aRtf.Check(true);
    if (nPreset & MESSAGE_FORMAT_OWN) aOwn.Check(true);
    // Cleared after use, so the preset does not override the user's choice on a later call.
    pMessageView->SetPresetFormats(0);
  }
  aList.SelectEntry(aList.First());
  // Makes ShowSelectedEntry open the body even if it was already showing, and keeps it from saving
  // the old one first.
  nShownIndex = 0xFFFF;
  ShowSelectedEntry();
  ViewFrame* pBody = GetBodyFrame();
  DocumentShell* pDocument = pBody ? pBody->GetDocument() : nullptr;
  // Without a body document there is nothing to judge the formats by: the boxes stay.
  if (!pDocument) return;
  const uint8_t nAllowed = FormatsOfApplication(ApplicationOf(*pDocument));
  if (!(nAllowed & MESSAGE_FORMAT_TEXT)) aText.Check(false);
  CheckBox* aRich[] = {&aHtml, &aRtf, &aOwn};
  const uint8_t aBits[] = {MESSAGE_FORMAT_HTML, MESSAGE_FORMAT_RTF, MESSAGE_FORMAT_OWN};
  // Rich formats that are not allowed are unticked and disabled; the text box above is only
  // unticked.
  for (size_t n = 0; n < 3; ++n)
    if (!(nAllowed & aBits[n])) {
      aRich[n]->Check(false);
      aRich[n]->Enable(false);
    }
  // With the own format as the sole choice, its box is ticked and locked.
  if (nAllowed == MESSAGE_FORMAT_OWN) {
    aOwn.Check(true);
    aOwn.Enable(false);
  }
}

void MessageAttachmentWindow::ShowFirstEntry() {
  // Shows whichever entry is selected, as if none had been shown before, so no body is saved on
  // the way.
  nShownIndex = 0xFFFF;
  SaveFormatStates();
  ShowSelectedEntry();
}

// Writes a modified body to a new temporary file and returns its name; the result is empty when
// there is nothing to save or no filter or file name can be found.
String MessageAttachmentWindow::SaveBody() {
  ViewFrame* pBody = GetBodyFrame();
  DocumentShell* pDocument = pBody ? pBody->GetDocument() : nullptr;
  if (!pDocument || !pDocument->IsModified()) return String();
  const DocumentFilter* pOwnFilter = pDocument->GetFilter();
  DocumentFactory* pFactory = pOwnFilter ? &pOwnFilter->GetFactory() : pDocument->GetFactory();
  const DocumentFilter* pFilter = pFactory ? pFactory->GetFilter(1) : nullptr;
  if (!pFilter) return String();
  // Only the first pattern counts: a wildcard "*.abc;*.xyz" gives "*.abc", and UniqueName is asked
  // for "mail*.abc".
  const String aFirst = pFilter->GetWildcard().GetToken(0, ';');
  const String aFile = UniqueName(String("mail") + aFirst);
  if (aFile.IsEmpty()) return String();
  KeepTempFile(aFile);
  const StringItem aFilterName(ITEM_FILTER_NAME, pFilter->GetName());
  const StringItem aTarget(ITEM_URL, aFile);
  const BoolItem aInteractive(ITEM_SAVE_AS_INTERACTIVE, false);
  (void)pBody->GetDispatcher().Execute(SLOT_SAVE_AS, CALLMODE_NOW,
                                       {&aFilterName, &aTarget, &aInteractive});
  // Marked as unmodified, so the next call does not write the same text again; entry 0 then leads
  // to the new file when the body is reopened.
  pDocument->SetModified(false);
  aList.SetBodyUrl(aFile);
  return aFile;
}

String MessageAttachmentWindow::SniffBinaryAttachment(const String& rUrl) {
  Medium aMedium(rUrl, MEDIUM_MODE_READ);
  Stream* pStream = aMedium.GetErrorCode() ? nullptr : aMedium.GetInStream();
  return pStream ? SniffBinaryStream(*pStream) : String();
}

// Recognises a program by "MZ" and an archive by "PK", but only if a zero byte follows somewhere
// in the bytes read. A 600-byte text that happens to begin with "PK" has none and gives an empty
// extension.
String MessageAttachmentWindow::SniffBinaryStream(Stream& rStream) {
  std::unique_ptr<char[]> pBytes(new (std::nothrow) char[kSniffBytes]);
  if (!pBytes) return String();
  rStream.Seek(0);
  const uint32_t nRead = rStream.Read(pBytes.get(), kSniffBytes);
  if (nRead < kSniffMinimum) return String();
  String aExtension;
  if (pBytes[0] == 'M' && pBytes[1] == 'Z')
    aExtension = "exe";
  else if (pBytes[0] == 'P' && pBytes[1] == 'K')
    aExtension = "zip";
  else
    return String();
  // At least 512 bytes were read, so nRead - 2 cannot wrap around.
  return std::memchr(pBytes.get() + 2, 0, nRead - 2) ? aExtension : String();
}

void MessageAttachmentWindow::ShowSelectedEntry() {
  const uint16_t nSel = aList.GetSelectedIndex();
  if (nSel == 0xFFFF) return;
  // The same entry asked for twice in a row is not reopened, but the index is reset, so a third
  // request opens it again.
  if (nSel == nShownIndex) {
    nShownIndex = 0xFFFF;
    return;
  }
  const bool bComposing = IsComposing();
  // Read before SaveBody, which replaces the URL of entry 0; the old name is needed at the end to
  // delete the old file.
  const String aOldBody = aList.GetEntryUrl(0);
  String aSavedBody;
  // The body is saved only when it was the entry shown and the message is being composed; edits
  // would otherwise be lost when the frame loads another entry.
  if (nShownIndex == 0 && bComposing) aSavedBody = SaveBody();
  nShownIndex = nSel;
  const String aUrl = aList.GetEntryUrl(nSel);

  if (nSel != 0) {
    // A program or an archive is never opened: it is offered for saving only.
    const MessageCachePart* pPart = nullptr;
    if (const auto* pParts = aList.GetCacheParts())
      for (const auto& p : *pParts)
        if (p->GetUrl() == aUrl) pPart = p.get();
    // A cache part is examined through its own stream, a file through a medium.
    std::unique_ptr<Stream> pPartStream = pPart ? pPart->OpenStream() : nullptr;
    const String aBinary = pPart ? (pPartStream ? SniffBinaryStream(*pPartStream) : String())
                                 : SniffBinaryAttachment(aUrl);
    if (!aBinary.IsEmpty()) {
      NotifyFileDialog aDialog(this, kSaveDialogStyle);
      aDialog.SetPath(MessageAttachmentList::SuggestedFileName(aList.GetEntryText(nSel), aUrl));
      if (aDialog.Execute() != 0) ErrorHandler::HandleError(aList.SaveEntry(nSel, aDialog.GetPath()));
      return;
    }
  }

  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  ItemSet aArgs(pApp->GetItemPool());
  const String aExt = MessageAttachmentList::ExtensionOf(aUrl);
  bool bPut = true;
  // A body stored as "txt" or "htm" is forced through the HTML filter; attachments get no filter
  // name here.
  if (nSel == 0 && (aExt.EqualsIgnoreCase(String("txt")) || aExt.EqualsIgnoreCase(String("htm"))))
    bPut = aArgs.Put(StringItem(ITEM_FILTER_NAME, String(kHtmlFilter)));
  const bool bReadOnly = !bComposing || (aState.nFlags & MESSAGE_WINDOW_NO_ITEMS);
  // The chain stops at the first item that cannot be stored, and then nothing is opened at all.
  bPut = bPut && aArgs.Put(StringItem(ITEM_URL, aUrl)) &&
         aArgs.Put(StringItem(ITEM_TARGET, String(MESSAGE_FRAME_BODY))) &&
         aArgs.Put(FrameItem(ITEM_FRAME, pFrame)) && aArgs.Put(BoolItem(ITEM_READ_ONLY, bReadOnly)) &&
         aArgs.Put(BoolItem(kItemShowSilent, true)) && aArgs.Put(BoolItem(ITEM_REUSE, false)) &&
         aArgs.Put(BoolItem(ITEM_SAVE_AS_INTERACTIVE, false)) &&
         aArgs.Put(StringItem(kItemWindowReferrer, String("private:message")));
  if (!bPut) return;
  const bool bAnswer = IsAnswerCommand(aState.nRequest);
  // Opening has to finish at once if a body was just saved, because its old file is deleted below,
  // and for the body of an answer, because the template goes into the frame the call returns.
  const bool bNow = !aSavedBody.IsEmpty() ||
                    (nSel == 0 && (bAnswer || aState.nRequest == OPEN_MESSAGE_NEW));
  {
    std::unique_ptr<PoolItem> pResult =
        pApp->GetDispatcher().Execute(SLOT_OPEN, bNow ? CALLMODE_NOW : CALLMODE_LATER, &aArgs);
    auto* pFrameItem = dynamic_cast<FrameItem*>(pResult.get());
    ViewFrame* pShown = pFrameItem ? pFrameItem->GetFrame() : nullptr;
    if (bAnswer && pShown && pShown->GetViewShell()) InsertReplyTemplate(*pShown);
  }
  // The former body file is deleted only if it is in aTempFiles, that is, if the window made it; a
  // body that came from elsewhere stays on disk. The loop ends after the erase, which invalidates
  // the iterator.
  if (!aSavedBody.IsEmpty() && aOldBody != aSavedBody) {
    for (auto it = aTempFiles.begin(); it != aTempFiles.end(); ++it)
      if (*it == aOldBody) {
        (void)RemoveFile(aOldBody);
        aTempFiles.erase(it);
        break;
      }
  }
}

// Copies subject, sender, date and recipients of the answered message into the document's
// information and then inserts the reply template. Does nothing without answered items or a
// document.
void MessageAttachmentWindow::InsertReplyTemplate(ViewFrame& rFrame) {
  const ItemSet* pAnswered = pMessageView ? pMessageView->GetAnsweredItems() : nullptr;
  DocumentShell* pDocument = rFrame.GetDocument();
  if (!pAnswered || !pDocument) return;
  // A missing item reads as an empty string, so callers that must tell the two apart ask for the
  // item first.
  const auto Text = [pAnswered](uint16_t nWhich) {
    const auto* p = pAnswered->GetItemOf<StringItem>(nWhich, false);
    return p ? p->GetValue() : String();
  };
  DocumentInfo& rInfo = pDocument->GetDocumentInfo();
  // The title and user value 1 are left alone if the item is missing, whereas user value 0 is
  // written in any case.
  if (pAnswered->GetItem(MESSAGE_ITEM_SUBJECT, false)) rInfo.SetTitle(Text(MESSAGE_ITEM_SUBJECT));
  if (const auto* pDate = pAnswered->GetItemOf<DateTimeItem>(MESSAGE_ITEM_DATE, false)) {
    DocumentStamp aCreated;
    aCreated.aName = Text(MESSAGE_ITEM_FROM);
    aCreated.aDate = pDate->GetValue().aDate;
    aCreated.aTime = pDate->GetValue().aTime;
    rInfo.SetCreated(aCreated);
  }
  rInfo.SetUserValue(0, Text(MESSAGE_ITEM_FROM));
  if (pAnswered->GetItem(MESSAGE_ITEM_TO, false)) rInfo.SetUserValue(1, Text(MESSAGE_ITEM_TO));
  Dispatcher& rSlots = rFrame.GetDispatcher();
  // Each slot runs to its end before the next, and all of them before the template is inserted.
  for (const uint16_t nSlot : {kReplySlotA, kReplySlotB, kReplySlotA, kReplySlotC})
    (void)rSlots.Execute(nSlot, CALLMODE_NOW);
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  String aFolder = pConfig ? pConfig->GetPath(CONFIG_PATH_SHARED) : String();
  // The configured path may lack its final separator: "C:\office\share" becomes
  // "C:\office\share\", and the template is looked for in "html" below it.
  if (!aFolder.IsEmpty() && aFolder.GetChar(static_cast<uint16_t>(aFolder.Len() - 1)) != '\\')
    aFolder += '\\';
  const String aTemplate =
      aFolder + String("html\\") +
      String((aState.nFlags & MESSAGE_WINDOW_FROM_TEXT) ? "rplytext.vor" : "rplymail.vor");
  const StringItem aFile(SLOT_INSERT_FILE, aTemplate);
  const StringItem aFilter(ITEM_INSERT_FILTER, String(kOwnFilter));
  (void)rSlots.Execute(SLOT_INSERT_FILE, CALLMODE_NOW, {&aFile, &aFilter});
  (void)rSlots.Execute(kReplySlotA, CALLMODE_NOW);
}

// Gives the tab bar the lower edge when a message with items is being composed, and the list the
// rest.
void MessageAttachmentWindow::Resize() {
  const Size aSize = GetOutputSizePixel();
  const bool bFormats = aTabs.GetCurPageId() == ATTACHMENT_PAGE_FORMATS;
  int32_t nListHeight = aSize.Height();
  if (IsComposing() && !(aState.nFlags & MESSAGE_WINDOW_NO_ITEMS)) {
    const int32_t nTabHeight = aTabs.CalcHeight();
    // A window lower than the tab bar would otherwise give the list a negative height.
    nListHeight = std::max<int32_t>(0, aSize.Height() - nTabHeight);
    aTabs.SetPositionAndSize(Point(0, nListHeight), Size(aSize.Width(), nTabHeight));
    aTabs.Show();
  } else {
    aTabs.Hide();
  }
  aList.SetPositionAndSize(Point(0, 0), Size(aSize.Width(), nListHeight));
  // Goes through the boxes in reverse and stops at the first that fits. If the four end at 20, 36,
  // 52 and 68 and the list is 50 high, the own and RTF boxes are hidden, and the HTML box at 36
  // ends the loop.
  CheckBox* aBoxes[] = {&aOwn, &aRtf, &aHtml, &aText};
  for (CheckBox* p : aBoxes) {
    if (bFormats) p->Show();
    if (p->GetPosition().Y() + p->GetSize().Height() <= nListHeight) break;
    p->Hide();
  }
}

void MessageAttachmentWindow::SelectTab() {
  CheckBox* aBoxes[] = {&aText, &aHtml, &aRtf, &aOwn};
  if (aTabs.GetCurPageId() == ATTACHMENT_PAGE_FORMATS) {
    aList.Hide();
    // All four are shown first; Resize then hides those that would reach below the list's area.
    for (CheckBox* p : aBoxes) p->Show();
    Resize();
  } else {
    aList.Show();
    for (CheckBox* p : aBoxes) p->Hide();
  }
}

int32_t MessageAttachmentWindow::SelectTabHdl(TabBar*) {
  SelectTab();
  return 0;
}

int32_t MessageAttachmentWindow::SelectEntryHdl(TreeListBox*) {
  ShowSelectedEntry();
  return 0;
}

void MessageAttachmentWindow::BuildOutgoing(MessageItemSet& rSet) {
  MessageConverter::BuildOutgoingMessage(rSet, *this);
}

// Reading clears the mark, so a frame's notification is reported once.
bool MessageAttachmentWindow::TakeNotifiedFrame() {
  const bool bRemembered = pNotifiedFrame != nullptr;
  pNotifiedFrame = nullptr;
  return bRemembered;
}
