/*
 * Opens message windows and turns mail-address commands into them. OpenMessageView reuses a
 * suitable window or creates one, gives the view its texts and answer data, binds the message and
 * only then shows the frames. AutoMail either shows an address or works out a recipient from the
 * arguments, the address book or the selected text, and then opens a new message for it. The
 * address database may be unavailable, so its pointer is tested before use.
 */
#include "services/mail/messagewindowopener.h"

#include <new>

#include "app/messagedialog.h"
#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "core/tbxmodule.h"
#include "foundation/resourcestring.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kotlib/valueitem.h"
#include "services/mail/messageids.h"
#include "services/mail/messageregistration.h"
#include "services/mail/offmessagedoc_impl.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/folderchain.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messagerefitem.h"
#include "tavfrm/request.h"
#include "tavfrm/viewframe.h"
#include "tavfrm/viewshell.h"

namespace {

// Each of these yes/no boxes is asked before the address book opens: for several matches, for
// none, for a match without an address, for no selected text, and for an unknown name in
// ShowAddress.
constexpr uint16_t kQuerySeveral = 16500;
constexpr uint16_t kQueryNotFound = 16501;
constexpr uint16_t kQueryNoAddress = 16505;
constexpr uint16_t kQueryNoSelection = 16506;
constexpr uint16_t kQueryNameUnknown = 16511;
// The address book's look-up fields: a person, whose e-mail address is wanted.
constexpr uint16_t kLookupPerson = 1;

// The request's item of the id, mapped through the set's pool (the ids of a module's own pool
// are the framework's slot ids here).
const PoolItem* ItemOf(const ItemSet* pItems, uint16_t nWhich) {
  return pItems ? pItems->GetItem(nWhich, false) : nullptr;
}

// The type is checked before the cast, so an item of another type reads as empty, just like a
// missing one.
String TextOf(const ItemSet* pItems, uint16_t nWhich) {
  const PoolItem* p = ItemOf(pItems, nWhich);
  return p && p->IsA(StringItem::StaticType()) ? static_cast<const StringItem*>(p)->GetValue()
                                               : String();
}

MessageCacheEntry* EntryOf(const ItemSet* pItems, uint16_t nWhich) {
  const PoolItem* p = ItemOf(pItems, nWhich);
  return p && p->IsA(MessageRefItem::StaticType())
             ? static_cast<const MessageRefItem*>(p)->GetEntry()
             : nullptr;
}

// An empty text in the request counts as not given, so the folder's text then applies.
String Either(const String& rFirst, const String& rSecond) {
  return rFirst.IsEmpty() ? rSecond : rFirst;
}

// A request without a target also counts as one for a new window, so reuse happens only for a
// named target.
bool IsNewWindowTarget(const String& rTarget) {
  return rTarget.IsEmpty() || rTarget.EqualsIgnoreCase("_null") ||
         rTarget.EqualsIgnoreCase("_blank");
}

// The first open message document shown in the current top frame with a title of its own; a
// draft is passed over, so that it is never replaced.
OffMessageDoc_Impl* FindReusable(const String& rNewTitle) {
  ViewFrame* pCurrent = ViewFrame::Current();
  ViewFrame* pTop = pCurrent ? pCurrent->GetTopFrame() : nullptr;
  if (!pTop) return nullptr;
  for (ViewFrame* p = ViewFrame::GetFirst(); p; p = ViewFrame::GetNext(*p)) {
    auto* pDocument = dynamic_cast<OffMessageDoc_Impl*>(p->GetDocument());
    // rNewTitle is the default title; a window still carrying it has not been given one of its own
    // and is left alone.
    if (!pDocument || p->GetTopFrame() != pTop || pDocument->GetTitle() == rNewTitle) continue;
    OffMessageView_Impl* pView = pDocument->GetView();
    if (pView && IsComposingCommand(pView->GetOpeningRequest())) continue;
    return pDocument;
  }
  return nullptr;
}

// Changes this one bit and keeps the rest. Clearing matters for a reused document, which may still
// carry the flag from its previous message.
void SetSourceFlag(OffMessageDoc_Impl& rDocument, bool bSource) {
  uint8_t nFlags = rDocument.GetMessageDocFlags();
  if (bSource)
    nFlags |= MESSAGE_DOC_WITH_SOURCE;
  else
    nFlags &= static_cast<uint8_t>(~MESSAGE_DOC_WITH_SOURCE);
  rDocument.SetMessageDocFlags(nFlags);
}

// The account texts of the view: the request's, else the folder's of the last folder.
void FillTexts(OffMessageView_Impl& rView, MessageCacheEntry* pSource, uint16_t nRequest,
               const ItemSet* pItems, const String& rUrl, const String& rTitle) {
  MessageViewTexts& r = rView.GetTexts();
  // A reused view still holds the texts of its previous message, and not every path below fills
  // all five.
  r.aSender = r.aFurther = r.aMailAccount = r.aNewsAccount = r.aNewsText = String();
  if (IsAnswerCommand(nRequest)) {
    // Without a source the chain is empty, so only the request's own texts can supply a value.
    const FolderChain aChain = pSource ? pSource->GetFolderChain() : FolderChain();
    r.aSender = Either(TextOf(pItems, ITEM_RECIPIENT), aChain.GetLastText(FOLDER_ITEM_SENDER));
    r.aFurther = Either(TextOf(pItems, MESSAGE_ITEM_FURTHER), aChain.GetLastText(FOLDER_ITEM_FURTHER));
    r.aMailAccount =
        Either(TextOf(pItems, ITEM_MAIL_ACCOUNT), aChain.GetLastText(FOLDER_ITEM_MAIL_ACCOUNT));
    // The answered set is the message's own items.
    r.aNewsAccount = Either(TextOf(pItems, ITEM_NEWS_ACCOUNT),
                            pSource ? pSource->GetItemSet().GetText(FOLDER_ITEM_NEWS_ACCOUNT)
                                    : String());
    return;
  }
  // A message that is merely shown, not answered, keeps all the texts empty.
  if (pSource) return;
  if (!rTitle.IsEmpty()) {
    // GetStr() is tested first because building a std::string from a null pointer is undefined.
    // The prefix comparison is case-sensitive.
    if (nRequest == OPEN_MESSAGE_EMPTY_WINDOW && rUrl.GetStr() &&
        std::string(rUrl.GetStr()).starts_with("news://"))
      r.aNewsText = rTitle;
    if (nRequest == OPEN_MESSAGE_NEW) r.aNewsText = rUrl;
  }
  if (pItems) {
    // The object item names the folder whose accounts serve as fallback; without it the chain is
    // empty and only the request's texts count.
    MessageCacheEntry* pObject = EntryOf(pItems, MESSAGE_ITEM_OBJECT);
    const FolderChain aChain = pObject ? pObject->GetFolderChain() : FolderChain();
    r.aMailAccount = Either(TextOf(pItems, ITEM_MAIL_ACCOUNT),
                            aChain.GetLastText(FOLDER_ITEM_OBJECT_MAIL_ACCOUNT));
    r.aNewsAccount = Either(TextOf(pItems, ITEM_NEWS_ACCOUNT),
                            aChain.GetLastText(FOLDER_ITEM_OBJECT_NEWS_ACCOUNT));
    r.aSender = Either(TextOf(pItems, ITEM_RECIPIENT), aChain.GetLastText(FOLDER_ITEM_SENDER));
    r.aFurther = Either(TextOf(pItems, MESSAGE_ITEM_FURTHER), aChain.GetLastText(FOLDER_ITEM_FURTHER));
  }
}

// A new message document in a new frame of the target; null when either cannot be made or the
// frame's document refuses to go.
OffMessageDoc_Impl* NewWindow(const String& rTarget, ViewFrame*& rpFrame) {
  // rpFrame may be set even when null is returned, so the caller may use it only together with a
  // document.
  FrameworkApplication* pApp = FrameworkApplication::Get();
  DocumentFactory* pFactory = GetMessageDocFactory();
  if (!pApp || !pFactory) return nullptr;
  bool bNoFrame = false;
  rpFrame = pApp->GetDesktop().ResolveTarget(
      IsNewWindowTarget(rTarget) ? String("_blank") : rTarget, nullptr, bNoFrame);
  if (!rpFrame) return nullptr;
  // Holds a reference while the frame decides, so that the document cannot vanish during the calls
  // below.
  CountedRef<DocumentShell> pNew(pFactory->CreateDocument(DOCUMENT_CREATE_STANDARD));
  auto* pDocument = dynamic_cast<OffMessageDoc_Impl*>(pNew.Get());
  if (!pDocument) return nullptr;
  if (!pDocument->GetFactory()) pDocument->SetFactory(pFactory);
  (void)pDocument->InitNew(nullptr);
  pApp->GetDesktop().AddDocument(*pDocument);
  if (!rpFrame->SetDocument(pDocument)) {
    // After a refusal the document is closed only if no frame shows it, and the frame only if it
    // has neither a document nor child frames. An existing target frame that kept its old document
    // therefore stays open.
    if (!ViewFrame::GetFirst(pDocument)) pDocument->DoClose();
    if (!rpFrame->GetDocument() && rpFrame->GetChildCount() == 0) (void)rpFrame->DoClose(false);
    return nullptr;
  }
  // pNew gives up its reference here, so the returned pointer relies on the frame that accepted
  // the document.
  return pDocument;
}

}  // namespace

// pSource may be null for a window without a message, and pItems may be null too. Null is returned
// when no document or view could be had.
OffMessageView_Impl* OpenMessageView(MessageCacheEntry* pSource, uint16_t nRequest,
                                     const ItemSet* pItems) {
  String aTitle = ResourceString(TlvResId(RID_MESSAGE_TITLE));
  // Kept apart because aTitle may be replaced below, while the search for a reusable window needs
  // the default title.
  const String aNewTitle = aTitle;
  String aUrl = TextOf(pItems, ITEM_OPEN_URL);
  if (aUrl.IsEmpty() && pSource) aUrl = pSource->GetUrl();
  const String aTarget = TextOf(pItems, 5560);
  OffMessageDoc_Impl* pDocument = nullptr;
  ViewFrame* pFrame = nullptr;
  // Reuse is tried in two cases only: an empty window without a message, or a message that is just
  // to be shown. New messages and answers get a window of their own, whatever the target.
  if (!IsNewWindowTarget(aTarget) && ((!pSource && nRequest == OPEN_MESSAGE_EMPTY_WINDOW) ||
                                      (pSource && nRequest == OPEN_MESSAGE_SHOW))) {
    aTitle = ResourceString(TlvResId(RID_MESSAGE_TITLE_OF));
    if (pSource) aTitle += pSource->GetItemSet().GetText(MESSAGE_ITEM_SUBJECT);
    pDocument = FindReusable(aNewTitle);
    pFrame = pDocument ? ViewFrame::GetFirst(pDocument) : nullptr;
    // The reuse path dereferences pFrame, so a document without a frame is dropped and a new
    // window is made.
    if (!pFrame) pDocument = nullptr;
  }
  if (pDocument) {
    SetSourceFlag(*pDocument, pSource != nullptr);
    // The frame's URL is replaced even by an empty one, so the previous message's URL does not
    // linger; the document's name changes only when there is a URL.
    pFrame->SetUrl(aUrl);
    if (!aUrl.IsEmpty()) pDocument->SetName(aUrl);
  } else {
    pDocument = NewWindow(aTarget, pFrame);
    if (!pDocument) return nullptr;
    SetSourceFlag(*pDocument, pSource != nullptr);
    if (!aUrl.IsEmpty()) pDocument->SetName(aUrl);
  }
  OffMessageView_Impl* pView = pDocument->GetView();
  if (!pView) return nullptr;
  if (nRequest == OPEN_MESSAGE_EMPTY_WINDOW && !pSource) {
    const String aGiven = TextOf(pItems, ITEM_TITLE);
    if (!aGiven.IsEmpty()) aTitle = aGiven;
  }
  // The texts first: the panes read them as they are bound to the message.
  FillTexts(*pView, pSource, nRequest, pItems, aUrl, aTitle);
  // Set even when null, so that a reused view drops an answer held for its previous message.
  pView->SetHeldAnswer(EntryOf(pItems, ITEM_ANSWER_SET));
  // The value is read as text, converted to a number and cut to eight bits, so 260 would arrive as
  // 4. Without the item the view's setting is left alone.
  if (const PoolItem* p = ItemOf(pItems, ITEM_PRESET_FORMATS))
    pView->SetPresetFormats(static_cast<uint8_t>(p->GetValueText().ToInt32()));
  pView->SetMessage(pSource, nRequest);
  pDocument->SetTitle(aTitle);
  pFrame->Show();
  // The message frame may sit inside another one, so its top frame has to be shown as well.
  pFrame->GetTopFrame()->Show();
  pFrame->Activate();
  return pView;
}

bool OpenMessageWindow(MessageCacheEntry* pSource, uint16_t nRequest, const ItemSet* pItems) {
  return OpenMessageView(pSource, nRequest, pItems) != nullptr;
}

namespace {

// The office application supplies its own module; any other application loads the one from the
// module slot. The result can be null.
TbxModule* DatabaseModule() {
  if (auto* pOffice = dynamic_cast<TlvApplication*>(FrameworkApplication::Get()))
    return static_cast<TbxModule*>(pOffice->GetDatabaseModule());
  TbxModuleBase* pSlot = TbxModuleBase::GetSlotModule();
  return static_cast<TbxModule*>(pSlot ? pSlot->Load() : nullptr);
}

// Only an explicit yes counts; every other way of leaving the box is a no.
bool AskYes(uint16_t nBox) {
  QueryMessageDialog aBox(Application::GetMainWindow(), TlvResId(nBox));
  return aBox.Execute() == RET_YES;
}

// Outside the office application the book is opened only if the module has none open yet; without
// a module nothing happens.
void OpenAddressBook(TbxModule* pDatabase) {
  if (auto* pOffice = dynamic_cast<TlvApplication*>(FrameworkApplication::Get()))
    pOffice->ShowAddressBook(true);
  else if (pDatabase && !pDatabase->GetAddressBook())
    (void)pDatabase->OpenAddressBook(false, false);
}

String SelectedText() {
  ViewShell* pView = ViewShell::Current();
  String aText = pView ? pView->GetSelectionText(true) : String();
  // Line breaks are removed, not replaced by spaces, so a name split over two lines is joined
  // without a gap.
  aText.EraseAllChars('\r').EraseAllChars('\n');
  return aText;
}

String ArgumentText(const Request& rRequest, uint16_t nWhich) {
  const auto* p = rRequest.GetArgOf<StringItem>(nWhich);
  return p ? p->GetValue() : String();
}

// A new mail to the address: the address becomes its first To line.
void NewMailTo(const String& rAddress) {
  if (OffMessageView_Impl* pView = OpenMessageView(nullptr, OPEN_MESSAGE_NEW, nullptr))
    pView->AddRecipientAddress(rAddress);
}

// Each round uses the best information so far: an address, then a name, then the selected text. A
// round either finishes the request or fills in something better, so there are at most three: the
// selection gives a name, the name gives an address, the address opens the message.
void MailToAddress(Request& rRequest) {
  String aAddress = ArgumentText(rRequest, ITEM_MAIL_ADDRESS);
  String aName = ArgumentText(rRequest, SLOT_AUTO_MAIL);
  TbxModule* pDatabase = nullptr;
  for (;;) {
    if (!aAddress.IsEmpty()) {
      NewMailTo(aAddress);
      return;
    }
    if (!aName.IsEmpty()) {
      // Fetched only once a name has to be looked up, so a request that brings its address never
      // loads the module.
      if (!pDatabase) pDatabase = DatabaseModule();
      String aFound;
      uint16_t nVariant = 0;
      const uint32_t nMatches =
          pDatabase ? pDatabase->LookupAddress(aName, aFound, kLookupPerson, nVariant) : 0;
      // Only a single match that has an address leads on to a message. All other results end in a
      // question, and the user continues in the address book.
      if (nMatches == 1 && !aFound.IsEmpty()) {
        aAddress = aFound;
        continue;
      }
      if (nMatches == 1) {
        if (AskYes(kQueryNoAddress)) {
          OpenAddressBook(pDatabase);
          if (pDatabase) pDatabase->SearchAddress(aName, nVariant);
        }
      } else if (nMatches == 0) {
        if (AskYes(kQueryNotFound)) {
          OpenAddressBook(pDatabase);
          if (pDatabase) pDatabase->NewAddress(aName, nVariant);
        }
      } else if (AskYes(kQuerySeveral)) {
        OpenAddressBook(pDatabase);
        // With several matches the search is widened to names that begin alike: "Lee" is searched
        // as "Lee*".
        if (pDatabase) pDatabase->SearchAddress(aName + String("*"), nVariant);
      }
      return;
    }
    const String aSelected = SelectedText();
    if (aSelected.IsEmpty()) {
      if (AskYes(kQueryNoSelection)) OpenAddressBook(DatabaseModule());
      return;
    }
    String aCompact = aSelected;
    aCompact.EraseAllChars(' ');
    // Spaces are ignored and the prefix is matched in any case: "mailto: ann" becomes "mailto:ann"
    // and gives "ann". The length of at least 8 ensures that something follows the seven-character
    // prefix; "mailto:" alone is looked up as a name instead.
    if (aCompact.Len() >= 8 && aCompact.CompareIgnoreCase("MAILTO:", 7) == COMPARE_EQUAL)
      aAddress = aCompact.Copy(7);
    else if (aSelected.Search('@') != STRING_NOTFOUND)
      aAddress = aCompact;
    else
      aName = aSelected;
  }
}

void ShowAddress(Request& rRequest) {
  String aName = ArgumentText(rRequest, SLOT_SHOW_ADDRESS);
  if (aName.IsEmpty()) aName = SelectedText();
  // Unlike MailToAddress, this ends without a question when there is neither a name nor a
  // selection.
  if (aName.IsEmpty()) return;
  TbxModule* pDatabase = DatabaseModule();
  String aFound;
  uint16_t nVariant = 0;
  const uint32_t nMatches =
      pDatabase ? pDatabase->LookupAddress(aName, aFound, kLookupPerson, nVariant) : 0;
  // A missing database also counts as no match, so the user is asked in that case too.
  if (nMatches == 0) {
    if (AskYes(kQueryNameUnknown)) OpenAddressBook(pDatabase);
    return;
  }
  // One match and several are treated alike: the book opens first, then the name is searched as it
  // stands.
  OpenAddressBook(pDatabase);
  if (pDatabase) pDatabase->SearchAddress(aName, nVariant);
}

}  // namespace

// Serves two commands: SLOT_SHOW_ADDRESS looks a person up, and any other slot writes a mail. The
// request is marked done whichever way it ends, even if the user answers no.
void AutoMail(Shell*, Request& rRequest) {
  if (rRequest.GetSlot() == SLOT_SHOW_ADDRESS)
    ShowAddress(rRequest);
  else
    MailToAddress(rRequest);
  rRequest.Done();
}

// Leaves the set untouched, so no state for these commands comes from here.
void GetAutoMailState(Shell*, ItemSet&) {}
