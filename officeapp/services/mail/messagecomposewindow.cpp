/*
 * Edits the header of a message being written, or displays that of a received one, in the same
 * window. SetDocumentItemSet is the way in: it listens to the set and fills either the editing
 * controls or the read-only header, depending on the request of the message view. ShowEditing
 * records the mode in bComposing, which the layout and the text getters follow. Reading a message
 * leaves its folder's sender and accounts in the texts of the message view, and StoreToItemSet
 * later builds address prefixes from such texts. Those prefixes are what the filling code strips
 * again, so both sides must agree on their form.
 */
#include "services/mail/messagecomposewindow.h"

#include <algorithm>

#include "app/application.h"
#include "app/tlvresid.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "kotlib/addressparser.h"
#include "kotlib/stringitem.h"
#include "kutils/international.h"
#include "kutils/url.h"
#include "services/mail/addresslist.h"
#include "services/mail/dbdragformats.h"
#include "services/mail/messagecomposerules.h"
#include "services/mail/messageids.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/configstore.h"
#include "tavfrm/databasemanager.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/idhint.h"
#include "tavfrm/mailservice.h"
#include "tavfrm/messagecacheentry.h"
#include "tavfrm/messageitemids.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/viewframe.h"

namespace {

// Indexed by the kind's number, in the same order as the labels in KindLabel and as aWhich in
// StoreToItemSet; a change of order has to be made in all three.
constexpr uint16_t kKindStrings[] = {16500, 16501, 16502, 16541};
constexpr uint16_t kChoiceStrings[] = {16520, 16521, 16522};
// Parallel to kChoiceStrings: each value becomes the entry data of the choice at the same index.
constexpr uint32_t kChoiceData[] = {COMPOSE_CHOICE_NORMAL, 0, 2};
constexpr uint16_t kSenderPrefixId = 45;
constexpr uint16_t kConfigMailServer = 100;
constexpr uint16_t kConfigNewsServer = 113;

const char* KindLabel(uint16_t nKind) {
  static const char* const kLabels[] = {"To", "Cc", "Bcc", "Newsgroups"};
  return nKind < 4 ? kLabels[nKind] : "";
}

String Trimmed(String aText) {
  aText.EraseLeadingChars(' ').EraseTrailingChars(' ');
  return aText;
}

ResourceManager* CurrentManager() { return ResourceManager::GetResourceManager(); }

}  // namespace

MessageComposeWindow::MessageComposeWindow(Window* pParentWindow, ViewFrame* pNewFrame,
                                           OffMessageView_Impl* pView)
    : Window(WindowType::Window, pParentWindow, TlvResId(RID_COMPOSE_WINDOW)),
      aAddressLabel(this, TlvResId(11)),
      aAddressEdit(this, TlvResId(12), ADDRESS_EDIT_ADDRESS),
      aRecipients(this, TlvResId(13), 0),
      aSubjectLabel(this, TlvResId(14)),
      aSubjectEdit(this, TlvResId(15), ADDRESS_EDIT_SUBJECT),
      aSenderLabel(this, TlvResId(16)),
      aOption(this, TlvResId(17)),
      aChoiceLabel(this, TlvResId(18)),
      aChoices(this, TlvResId(19), 2),
      aGroup(this, TlvResId(20)),
      aKinds(this, TlvResId(10)),
      aHeader(this, TlvResId(21), 1),
      aSenderPrefix(ResourceString(TlvResId(kSenderPrefixId))),
      pFrame(pNewFrame),
      pMessageView(pView) {
  // The member initialisers have run by now, so the controls and the sender prefix have read their
  // resources before the context is popped.
  if (ResourceManager* pManager = CurrentManager()) pManager->PopContext();
  // A resource the module lacks leaves the labels empty; the kinds still need theirs.
  if (aSenderPrefix.IsEmpty()) aSenderPrefix = "From:";
  // The edit hands its addresses to the list, and the list takes the kind from aKinds, so the
  // three are linked before anything is filled in.
  aAddressEdit.SetRecipientList(&aRecipients);
  aRecipients.SetKindList(&aKinds);
  aAddressEdit.SetModifyHdl(Link::Create<&MessageComposeWindow::AddressModifyHdl>(this));
  aSubjectEdit.SetFocusBodyHdl(Link::Create<&MessageComposeWindow::FocusBodyHdl>(this));
  FillKindLists();
  // The layout of the resource, which resizing keeps.
  nBaseWidth = GetOutputSizePixel().Width();
  // Taken before SetDocumentItemSet below, because ShowEditing calls Resize, which computes with
  // these values. An edit at 100 with a width of 480 in a window of 600 gives a margin of 20.
  nRightMargin = nBaseWidth - (aAddressEdit.GetPosition().X() + aAddressEdit.GetSize().Width());
  nGroupLeft = aGroup.GetPosition().X();
  if (pMessageView) {
    pMessageView->SetComposePane(this);
    // The label of a shown message or a source document is as wide as its text.
    if (GetRequest() == OPEN_MESSAGE_SHOW) {
      // The tilde is removed from the copy before measuring, so that it adds nothing to the width;
      // the label keeps its own text.
      String aText = aSubjectLabel.GetText();
      aText.EraseAllChars('~');
      aSubjectLabel.SetSize(Size(GetTextSize(aText).Width() + 2, aSubjectLabel.GetSize().Height()));
    }
  }
  // Without an entry the set is null and the window starts with the read-only header, even for a
  // new message; the editing controls appear once a set is handed over.
  MessageCacheEntry* pEntry = pMessageView ? pMessageView->GetMessageEntry() : nullptr;
  const uint16_t nRequest = GetRequest();
  if (pEntry || nRequest == OPEN_MESSAGE_NEW || nRequest == OPEN_MESSAGE_EMPTY_WINDOW)
    SetDocumentItemSet(pEntry ? &pEntry->GetItemSet() : nullptr);
  else
    SetDocumentItemSet(nullptr);
  EnableDrop(true);
}

MessageComposeWindow::~MessageComposeWindow() {
  EndListeningAll();
  // Another compose pane may have been registered in the meantime, so only this window's own
  // registration is taken back.
  if (pMessageView && pMessageView->GetComposePane() == this) pMessageView->SetComposePane(nullptr);
}

// A window without a message view counts as one for a new message, so the sender lookup and the
// filling of recipients apply to it as well.
uint16_t MessageComposeWindow::GetRequest() const {
  return pMessageView ? pMessageView->GetOpeningRequest() : OPEN_MESSAGE_NEW;
}

uint32_t MessageComposeWindow::FieldDataFormat() { return DbDragFormats::FieldDataFormat(); }

// The kind's number is stored as entry data, and StoreToItemSet and CanSend find a label through
// it. They compare that label with the start of each recipient line, so the labels must be filled
// in before recipients are added.
void MessageComposeWindow::FillKindLists() {
  for (uint16_t n = 0; n < 4; ++n) {
    String aLabel = ResourceString(TlvResId(kKindStrings[n]));
    // An empty label could not tell the kinds apart when the recipient lines are read back, so the
    // English one stands in.
    if (aLabel.IsEmpty()) aLabel = KindLabel(n);
    const uint16_t nPos = aKinds.InsertEntry(aLabel);
    if (nPos != LISTBOX_ENTRY_NOTFOUND) aKinds.SetEntryData(nPos, n);
  }
  aKinds.SelectEntryPos(0);
  for (uint16_t n = 0; n < 3; ++n) {
    const uint16_t nPos = aChoices.InsertEntry(ResourceString(TlvResId(kChoiceStrings[n])));
    if (nPos != LISTBOX_ENTRY_NOTFOUND) aChoices.SetEntryData(nPos, kChoiceData[n]);
  }
  aChoices.SelectEntryPos(0);
}

// Switches between the two exclusive sets of controls. bComposing has to be set before Resize,
// which lays out the header or the edits according to it.
void MessageComposeWindow::ShowEditing(bool bShow) {
  Window* aEditing[] = {&aAddressLabel, &aAddressEdit, &aRecipients, &aSubjectLabel,
                        &aSubjectEdit,  &aSenderLabel, &aOption,     &aChoiceLabel,
                        &aChoices,      &aGroup,       &aKinds};
  for (Window* p : aEditing) {
    if (bShow)
      p->Show();
    else
      p->Hide();
  }
  if (bShow)
    aHeader.Hide();
  else
    aHeader.Show();
  bComposing = bShow;
  Resize();
}

// Listening to the old set ends before the new one takes its place, so a late hint of the old
// message cannot refill the window. A null set brings up the header, which keeps its lines unless
// the window was opened as an empty one.
void MessageComposeWindow::SetDocumentItemSet(MessageItemSet* pSet) {
  if (pItems) EndListening(*pItems);
  pItems = pSet;
  if (pSet) {
    StartListening(*pSet);
    FillFromItemSet(*pSet);
    return;
  }
  ShowEditing(false);
  if (GetRequest() == OPEN_MESSAGE_EMPTY_WINDOW) aHeader.Clear();
}

void MessageComposeWindow::Notify(Broadcaster& rBroadcaster, const Hint& rHint) {
  // A message fetched later fills the header it is shown in.
  const auto* pHint =
      rHint.IsA(IdHint::StaticType()) ? static_cast<const IdHint*>(&rHint) : nullptr;
  // While a message is being written the hint is ignored, since filling again would replace the
  // subject typed so far.
  if (pItems && &rBroadcaster == static_cast<Broadcaster*>(pItems.Get()) && pHint &&
      pHint->GetId() == MESSAGE_HINT_FETCHED && !bComposing)
    FillFromItemSet(*pItems);
}

// Shows a single sender by the first tab-separated part of its parsed entry; text that parses to
// no entry or to several is shown unchanged. Only the label is affected, aSender keeps the full
// text.
void MessageComposeWindow::SetSenderLabel(const String& rSender) {
  String aShown = rSender;
  const std::vector<String> aEntries = AddressParser::Parse(rSender);
  if (aEntries.size() == 1) aShown = aEntries[0].GetToken(0, '\t');
  aSenderLabel.SetText(aSenderPrefix + String(" ") + aShown);
}

// The request decides between editing and reading, not the content of the set, so the same set can
// be shown either way.
void MessageComposeWindow::FillFromItemSet(MessageItemSet& rSet) {
  if (IsComposingCommand(GetRequest()))
    FillComposing(rSet);
  else
    FillReading(rSet);
  nFlags |= 0x02;
}

// Fills the editing controls from the set. Recipients and a default sender are filled in only for
// a new message; for other composing requests the recipient list is left as it is and the sender
// is settled in StoreToItemSet.
void MessageComposeWindow::FillComposing(MessageItemSet& rSet) {
  ShowEditing(true);
  LoadAddressBookAddresses();
  const uint16_t nRequest = GetRequest();
  const bool bNew = nRequest == OPEN_MESSAGE_NEW;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
  String aFrom = rSet.GetText(MESSAGE_ITEM_FROM);
  // The sender is looked for in the set first, then in the texts of the message view, then in the
  // mail service; the first text that is not empty wins.
  if (bNew && aFrom.IsEmpty() && pMessageView) aFrom = pMessageView->GetTexts().aSender;
  if (bNew && aFrom.IsEmpty() && pManager) aFrom = MailService(*pManager).GetSenderAddress();
  // The sender found is written back, because StoreToItemSet does not set one for a new message.
  if (bNew && !aFrom.IsEmpty()) (void)rSet.Put(StringItem(MESSAGE_ITEM_FROM, aFrom));
  aSender = aFrom;
  SetSenderLabel(aFrom);

  if (bNew) {
    // Updates are off while the lines are replaced, so the list is drawn once at the end instead
    // of after each address.
    aRecipients.SetUpdateMode(false);
    aRecipients.ClearLines();
    const struct {
      uint16_t nWhich;
      uint16_t nKind;
      bool bMail;
    } aKindsOf[] = {{MESSAGE_ITEM_TO, ADDRESS_KIND_TO, true},
                    {MESSAGE_ITEM_CC, ADDRESS_KIND_CC, true},
                    {MESSAGE_ITEM_BCC, ADDRESS_KIND_BCC, true},
                    {MESSAGE_ITEM_NEWSGROUPS, ADDRESS_KIND_NEWSGROUPS, false}};
    // The kind has to be selected before AddAddresses, since the added lines take the selected
    // kind. Empty headers are skipped and leave the selection alone.
    for (const auto& r : aKindsOf) {
      String aText = rSet.GetText(r.nWhich);
      MessageComposeRules::StripAddressPrefixes(aText, r.bMail);
      if (aText.IsEmpty()) continue;
      aRecipients.SelectKind(r.nKind);
      (void)aRecipients.AddAddresses(aText);
    }
    aRecipients.SetUpdateMode(true);
    aRecipients.Invalidate();
    // A news text of the message view is only a suggestion: it goes into the edit, not the list,
    // and is wholly selected so that typing replaces it. A set with a newsgroups item of its own
    // takes precedence.
    if (!rSet.HasItem(MESSAGE_ITEM_NEWSGROUPS) && pMessageView &&
        !pMessageView->GetTexts().aNewsText.IsEmpty()) {
      const String aNews = String("news:") + pMessageView->GetTexts().aNewsText;
      aAddressEdit.SetText(aNews);
      aAddressEdit.SetSelection(Selection{0, static_cast<int32_t>(aNews.Len())});
    }
    // The loop leaves the last filled kind selected; the next address typed should start as "To"
    // again.
    aKinds.SelectEntryPos(0);
  }
  aRecipients.SetLocked(false);
  aSubject = rSet.GetText(MESSAGE_ITEM_SUBJECT);
  aSubjectEdit.SetText(aSubject);
  // Comes last, so that the values just filled in become the state IsModified compares with and do
  // not count as the user's changes.
  ClearModified();
}

// Fills the read-only header and, when the message has a cache entry, refreshes the sender and
// account texts of the message view from its folders.
void MessageComposeWindow::FillReading(MessageItemSet& rSet) {
  ShowEditing(false);
  aRecipients.SetLocked(true);
  aHeader.Clear();
  // The protocol of the location tells a news article from a mail, and with it whether the header
  // names a host or "user@host". Other protocols set neither.
  const Url aLocation(rSet.GetText(MESSAGE_ITEM_LOCATION));
  if (aLocation.GetProtocol() == URL_PROTOCOL_NEWS) {
    aHeader.SetNews(true);
    aHeader.SetNewsServer(aLocation.GetHost());
  } else if (aLocation.GetProtocol() == URL_PROTOCOL_POP3) {
    aHeader.SetNews(false);
    aHeader.SetMailServer(aLocation.GetUser() + String("@") + aLocation.GetHost());
  }
  aSubject = rSet.GetText(MESSAGE_ITEM_SUBJECT);
  aHeader.SetLine(HEADER_LINE_SUBJECT, aSubject, false);
  if (const auto* pDate = rSet.GetItemOf<DateTimeItem>(MESSAGE_ITEM_DATE)) {
    aSendDate = pDate->GetValue().aDate;
    aSendTime = pDate->GetValue().aTime;
    // A default International serves when the application has none, so the date can be formatted
    // either way.
    International aIntl;
    if (const International* pApp = Application::GetInternational()) aIntl = *pApp;
    aHeader.SetLine(HEADER_LINE_DATE,
                    aIntl.GetLongDate(aSendDate) + String(", ") + aIntl.GetTime(aSendTime, false),
                    false);
  }
  aSender = rSet.GetText(MESSAGE_ITEM_FROM);
  aHeader.SetLine(HEADER_LINE_FROM, aSender, true);
  SetSenderLabel(aSender);
  aTo = rSet.GetText(MESSAGE_ITEM_TO);
  // Stripped before it is kept, because GetToText returns aTo as it stands while reading.
  MessageComposeRules::StripAddressPrefixes(aTo, true);
  aHeader.SetLine(HEADER_LINE_TO, aTo, true);
  String aCc = rSet.GetText(MESSAGE_ITEM_CC);
  MessageComposeRules::StripAddressPrefixes(aCc, true);
  aHeader.SetLine(HEADER_LINE_CC, aCc, true);
  // The accounts an answer goes through are those of the message's folder.
  MessageCacheEntry* pEntry = rSet.GetEntry();
  if (pEntry && pMessageView) {
    const FolderChain aChain = pEntry->GetFolderChain();
    MessageViewTexts& rTexts = pMessageView->GetTexts();
    rTexts.aSender = aChain.GetLastText(FOLDER_ITEM_SENDER);
    rTexts.aFurther = aChain.GetLastText(FOLDER_ITEM_FURTHER);
    rTexts.aMailAccount = aChain.GetLastText(FOLDER_ITEM_MAIL_ACCOUNT);
    // The folder's general account is used only when the message came over the matching protocol,
    // so the account of a news folder does not end up as a mail account, nor the reverse.
    if (rTexts.aMailAccount.IsEmpty() && aLocation.GetProtocol() == URL_PROTOCOL_POP3)
      rTexts.aMailAccount = aChain.GetLastText(FOLDER_ITEM_ACCOUNT);
    rTexts.aNewsAccount = aChain.GetLastText(FOLDER_ITEM_NEWS_ACCOUNT);
    if (rTexts.aNewsAccount.IsEmpty() && aLocation.GetProtocol() == URL_PROTOCOL_NEWS)
      rTexts.aNewsAccount = aChain.GetLastText(FOLDER_ITEM_ACCOUNT);
  }
  Resize();
}

// Writes the edited header back into the set. Each recipient line is split into label and
// addresses, every address gets the URL prefix of its account, and the results are collected per
// kind before they are put and committed.
void MessageComposeWindow::StoreToItemSet(MessageItemSet& rSet) {
  const MessageViewTexts* pTexts = pMessageView ? &pMessageView->GetTexts() : nullptr;
  // For a new message FillComposing has already put the sender into the set.
  if (GetRequest() != OPEN_MESSAGE_NEW) {
    String aFrom = pTexts ? pTexts->aSender : String();
    FrameworkApplication* pApp = FrameworkApplication::Get();
    MessageManager* pManager = pApp ? pApp->GetMessageManager() : nullptr;
    if (aFrom.IsEmpty() && pManager) aFrom = MailService(*pManager).GetSenderAddress();
    if (!aFrom.IsEmpty()) (void)rSet.Put(StringItem(MESSAGE_ITEM_FROM, aFrom));
  }
  String aMailPrefix("mailto://");
  if (pTexts && !pTexts->aMailAccount.IsEmpty()) aMailPrefix += pTexts->aMailAccount + ":smtp";
  aMailPrefix += '/';
  String aNewsPrefix("news://");
  if (pTexts && !pTexts->aNewsAccount.IsEmpty()) aNewsPrefix += pTexts->aNewsAccount + ":nntp";
  aNewsPrefix += '/';

  String aTexts[4];
  for (uint16_t nLine = 0; nLine < aRecipients.GetEntryCount(); ++nLine) {
    const String aLine = aRecipients.GetEntry(nLine);
    const uint16_t nColon = aLine.Search(':');
    const String aLabel = nColon == STRING_NOTFOUND ? String() : aLine.Copy(0, nColon);
    String aAddresses =
        nColon == STRING_NOTFOUND ? aLine : aLine.Copy(static_cast<uint16_t>(nColon + 1));
    aAddresses.EraseLeadingChars(' ');
    // Newsgroups is the default: a line stays there when its label matches none of the three mail
    // kinds or when it has no colon at all.
    uint16_t nLineKind = ADDRESS_KIND_NEWSGROUPS;
    for (uint16_t n = 0; n < 3; ++n)
      if (aLabel == aKinds.GetEntry(aKinds.GetEntryPos(static_cast<uint32_t>(n)))) nLineKind = n;
    String aPrefix = nLineKind == ADDRESS_KIND_NEWSGROUPS ? aNewsPrefix : aMailPrefix;
    const String aServer = aRecipients.GetServerText(nLine);
    // A server named on the line itself takes precedence over the news account of the message
    // view.
    if (nLineKind == ADDRESS_KIND_NEWSGROUPS && !aServer.IsEmpty())
      aPrefix = String("news://") + aServer + String(":nntp/");
    for (const String& rAddress : AddressList::Split(aAddresses))
      aTexts[nLineKind] += aPrefix + rAddress + String(",");
  }
  const uint16_t aWhich[] = {MESSAGE_ITEM_TO, MESSAGE_ITEM_CC, MESSAGE_ITEM_BCC,
                             MESSAGE_ITEM_NEWSGROUPS};
  for (uint16_t n = 0; n < 4; ++n) {
    // Kinds without recipients are put as empty texts too, so a recipient removed from the list
    // does not survive in the set.
    aTexts[n].EraseTrailingChars(',');
    (void)rSet.Put(StringItem(aWhich[n], aTexts[n]));
  }
  (void)rSet.Put(StringItem(MESSAGE_ITEM_SUBJECT, aSubjectEdit.GetText()));
  if (pTexts && !pTexts->aFurther.IsEmpty())
    (void)rSet.Put(StringItem(MESSAGE_ITEM_FURTHER, pTexts->aFurther));
  (void)rSet.Commit();
}

// Checks that every kind of recipient in the list has an account to go through. An empty list
// passes, so this does not tell whether there are recipients at all.
bool MessageComposeWindow::CanSend() const {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  ConfigStore* pConfig = pApp ? pApp->GetConfigManager() : nullptr;
  const MessageViewTexts* pTexts = pMessageView ? &pMessageView->GetTexts() : nullptr;
  const ItemSet* pAnswered = pMessageView ? pMessageView->GetAnsweredItems() : nullptr;
  auto AnsweredText = [&](uint16_t nWhich) {
    const auto* p = pAnswered ? pAnswered->GetItemOf<StringItem>(nWhich, false) : nullptr;
    return p ? p->GetValue() : String();
  };
  // One source is enough: the folder items of the answered message, the configuration or the texts
  // of the message view.
  const bool bMailServer = !AnsweredText(FOLDER_ITEM_MAIL_ACCOUNT).IsEmpty() ||
                           (pConfig && !pConfig->ReadKey(kConfigMailServer).IsEmpty()) ||
                           (pTexts && !pTexts->aMailAccount.IsEmpty());
  const bool bNewsServer = !AnsweredText(FOLDER_ITEM_NEWS_ACCOUNT).IsEmpty() ||
                           (pTexts && !pTexts->aNewsAccount.IsEmpty()) ||
                           (pConfig && !pConfig->ReadKey(kConfigNewsServer).IsEmpty());
  // Mail lines need a mail server. News lines need a configured one only if they name no server
  // themselves, so a list of newsgroups with their own servers passes without any account.
  bool bMailLine = false;
  bool bBareNewsLine = false;
  for (uint16_t nLine = 0; nLine < aRecipients.GetEntryCount(); ++nLine) {
    const String aLine = aRecipients.GetEntry(nLine);
    const uint16_t nColon = aLine.Search(':');
    const String aLabel = nColon == STRING_NOTFOUND ? String() : aLine.Copy(0, nColon);
    bool bMail = false;
    for (uint16_t n = 0; n < 3; ++n)
      if (aLabel == aKinds.GetEntry(aKinds.GetEntryPos(static_cast<uint32_t>(n)))) bMail = true;
    if (bMail)
      bMailLine = true;
    else if (aRecipients.GetServerText(nLine).IsEmpty())
      bBareNewsLine = true;
  }
  return (!bMailLine || bMailServer) && (!bBareNewsLine || bNewsServer);
}

void MessageComposeWindow::SubjectForAnswer(const String& rSubject, uint16_t nRequest) {
  aSubjectEdit.SetText(MessageComposeRules::SubjectForAnswer(rSubject, nRequest));
}

int32_t MessageComposeWindow::AddressModifyHdl(Edit*) {
  // CompleteAddress sets the text of the same edit; the flag keeps a modification reported during
  // that from starting another completion.
  if (!bCompleting) CompleteAddress();
  return 0;
}

// Completes the typed text with the first address that begins with it, ignoring case, in the order
// the table returned them. Without a match the edit is left untouched.
void MessageComposeWindow::CompleteAddress() {
  const String aTyped = Trimmed(aAddressEdit.GetText());
  if (aTyped.IsEmpty() || !pCompletions) return;
  for (const String& rAddress : *pCompletions) {
    if (rAddress.Len() < aTyped.Len() || !rAddress.Copy(0, aTyped.Len()).EqualsIgnoreCase(aTyped))
      continue;
    bCompleting = true;
    aAddressEdit.SetText(rAddress);
    // Only the added part is selected, so the next key replaces it: after "an" is completed to
    // "anna", the selection runs from 2 to 4.
    aAddressEdit.SetSelection(
        Selection{static_cast<int32_t>(aTyped.Len()), static_cast<int32_t>(rAddress.Len())});
    bCompleting = false;
    return;
  }
}

// Reads the addresses once per window. The list is created before the database is asked, so after
// a failed connection or query it stays empty and later calls return at once instead of trying
// again.
void MessageComposeWindow::LoadAddressBookAddresses() {
  if (pCompletions) return;
  pCompletions.reset(new (std::nothrow) std::vector<String>);
  FrameworkApplication* pApp = FrameworkApplication::Get();
  DatabaseManager* pManager = pApp ? pApp->GetDatabaseManager() : nullptr;
  if (!pCompletions || !pManager) return;
  CountedRef<DatabaseConnection> pConnection =
      pManager->OpenConnection(pManager->GetAddressSource(), 1, 1);
  if (!pConnection) return;
  // The address book's configured table, "ADRESSEN" when none is set.
  String aTable = pManager->GetAddressTable();
  if (aTable.IsEmpty()) aTable = "ADRESSEN";
  // The table name comes from the configuration and is quoted, so a name with blanks or special
  // characters remains one identifier.
  std::unique_ptr<DatabaseCursor> pRows =
      pConnection->OpenCursor(String("SELECT EMAIL FROM ") + pConnection->QuoteIdentifier(aTable) +
                              String(" WHERE EMAIL IS NOT NULL"));
  if (!pRows) return;
  // The cursor may already stand on the first row, so that row is read before Next is called; an
  // empty result ends the loop at once.
  for (bool bRow = pRows->IsOnRow(); bRow; bRow = pRows->Next()) {
    const String aAddress = pRows->GetText(String("EMAIL"));
    // Empty texts pass the NOT NULL condition and would be of no use as completions.
    if (!aAddress.IsEmpty()) pCompletions->push_back(aAddress);
  }
}

// Selecting the kind first makes the addresses "To" recipients whatever was chosen before; the
// selection stays on "To" afterwards.
void MessageComposeWindow::AddToAddresses(const String& rText) {
  aRecipients.SelectKind(ADDRESS_KIND_TO);
  (void)aRecipients.AddAddresses(rText);
}

int32_t MessageComposeWindow::FocusBodyHdl(AddressEdit*) {
  FocusBody();
  return 0;
}

// The body is another frame of the same window, so it is searched by name from the top frame down.
// If a frame or its window does not exist, the focus stays where it is.
void MessageComposeWindow::FocusBody() {
  ViewFrame* pTop = pFrame ? pFrame->GetTopFrame() : nullptr;
  ViewFrame* pBody = pTop ? pTop->FindChild(String(MESSAGE_FRAME_BODY)) : nullptr;
  if (pBody && pBody->GetWindow()) pBody->GetWindow()->GrabFocus();
}

// The edits and the list keep change flags of their own. The option and the choice are compared
// with the values saved by ClearModified, so ticking the box and unticking it again counts as no
// change.
bool MessageComposeWindow::IsModified() const {
  return aAddressEdit.IsModified() || aSubjectEdit.IsModified() ||
         (aRecipients.GetChangeFlags() & ADDRESS_LIST_CHANGED) ||
         aOption.IsChecked() != bSavedOption || aChoices.GetSelectEntryPos() != nSavedChoice;
}

// Has to reset everything IsModified asks for; a control added to one of the two belongs in the
// other as well.
void MessageComposeWindow::ClearModified() {
  aAddressEdit.ClearModifyFlag();
  aSubjectEdit.ClearModifyFlag();
  aRecipients.SetChangeFlags(0);
  bSavedOption = aOption.IsChecked();
  nSavedChoice = aChoices.GetSelectEntryPos();
}

String MessageComposeWindow::GetSubjectText() const {
  // In reading mode the edit is hidden and not filled, so the subject kept by FillReading is
  // returned.
  return bComposing ? aSubjectEdit.GetText() : aSubject;
}

String MessageComposeWindow::GetSenderText() const { return aSender; }

// Returns what FillReading took from the date item of the shown message.
void MessageComposeWindow::GetSendTime(Date& rDate, Time& rTime) const {
  rDate = aSendDate;
  rTime = aSendTime;
}

String MessageComposeWindow::GetToText() const {
  // While reading, the text is the one FillReading stored, already without its prefixes.
  if (!bComposing) return aTo;
  String aText;
  for (uint16_t n = 0; n < aRecipients.GetEntryCount(); ++n) {
    const String aLine = aRecipients.GetEntry(n);
    const uint16_t nColon = aLine.Search(':');
    if (nColon == STRING_NOTFOUND || !aKinds.IsEntryPosSelected(0)) continue;
    if (aLine.Copy(0, nColon) != aKinds.GetEntry(0)) continue;
    if (!aText.IsEmpty()) aText += ", ";
    aText += Trimmed(aLine.Copy(static_cast<uint16_t>(nColon + 1)));
  }
  return aText;
}

// The header simply fills the window. The editing controls are adjusted relative to their present
// places, which is why the width and the group's position are carried forward at the end.
void MessageComposeWindow::Resize() {
  const Size aOut = GetOutputSizePixel();
  if (!bComposing) {
    aHeader.SetPositionAndSize(Point(0, 0), aOut);
    return;
  }
  // The edits and the list keep the resource's right margin; the options move with the edge.
  const int32_t nShift = std::max(aOut.Width(), nBaseWidth / 2) - nBaseWidth;
  Window* aStretched[] = {&aAddressEdit, &aRecipients, &aSubjectEdit};
  for (Window* p : aStretched) {
    // In a window of 700 with a margin of 20, an edit at 100 becomes 580 wide. The minimum of 20
    // keeps the width positive in a very narrow window.
    const int32_t nNewWidth =
        std::max<int32_t>(aOut.Width() - nRightMargin - p->GetPosition().X(), 20);
    p->SetSize(Size(nNewWidth, p->GetSize().Height()));
  }
  Window* aMoved[] = {&aGroup, &aOption, &aChoiceLabel, &aChoices};
  for (Window* p : aMoved) {
    // The distance to the group's old left edge is kept, so the option and the choices move along
    // with the group as one block.
    const int32_t nOffset = p->GetPosition().X() - nGroupLeft;
    p->SetPosition(Point(nGroupLeft + nShift + nOffset, p->GetPosition().Y()));
  }
  // Going from 600 to 700 shifts by 100 and makes 700 the new base, so a second call at 700 shifts
  // by 0. Without this the block would move again at every call.
  nGroupLeft += nShift;
  nBaseWidth += nShift;
}

String MessageComposeWindow::FocusSubject() {
  aSubjectEdit.GrabFocus();
  return aSubjectEdit.GetText();
}
