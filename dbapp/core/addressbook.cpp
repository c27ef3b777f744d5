/*
 * Runs a window that shows one record of an address table at a time, stores what is typed into it,
 * searches the table, and sends the record on as requests to the current view's dispatcher. The
 * cursor supplies the records, and nMode tells whether the fields show the table, take a search or
 * show its result. bModified and bNewRecord decide whether CommitRecord updates, inserts or does
 * nothing, so the handlers commit before they move the cursor or refill the fields. bDisabled
 * turns the handlers off when the source did not open. Closing stores the record and leaves the
 * deletion to a posted event.
 */
#include "core/addressbook.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "app/messagedialog.h"
#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/toolbox.h"
#include "core/addresscursor.h"
#include "core/recordnumberedit.h"
#include "core/recordnumberlistitem.h"
#include "core/ringcombobox.h"
#include "core/ringedit.h"
#include "core/ringimagebutton.h"
#include "core/ringpushbutton.h"
#include "core/tbxinfobox.h"
#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "core/tbxtext.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "foundation/system.h"
#include "kotlib/boolitem.h"
#include "kotlib/configmanager.h"
#include "kotlib/stringitem.h"
#include "kutils/countedobject.h"
#include "kutils/link.h"
#include "tavfrm/configstore.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/viewframe.h"
#include "tbelib.h"

namespace {

constexpr uint16_t kResAddressBook = 15611;
constexpr uint16_t kBoxNoSource = 15602;
// The window's place and rolled-up state: "X;Y;W;H" in pixels, "," and 1 or 0.
constexpr uint16_t kKeyWindowPlace = 64;

// The requests: insert the address, insert its fields (database, table, statement and record
// numbers as arguments); open the home page; write an e-mail.
constexpr uint16_t kSlotInsertFields = 12201;
constexpr uint16_t kSlotInsertAddress = 12202;
constexpr uint16_t kItemDatabase = 12206;
constexpr uint16_t kItemTable = 12207;
constexpr uint16_t kItemStatement = 12208;
constexpr uint16_t kItemRecords = 12209;
constexpr uint16_t kSlotOpenHomePage = 6304;
constexpr uint16_t kSlotWriteMail = 6305;
constexpr uint16_t kItemUrl = 12217;
constexpr uint16_t kItemMailAddress = 12216;
// Whether the active document refuses the insert requests; told when the book went.
constexpr uint16_t kSlotRefuseInsert = 5590;
constexpr uint16_t kSlotAddressBookState = 12212;
// States below this count as no answer from the document, and inserting is then allowed.
constexpr uint16_t kStateAvailable = 32;

// The labels are made in this order, and kStreetLabel is a position in it, not an id: a label
// added before 32 moves it.
constexpr uint16_t kLabelIds[] = {28, 29, 30, 31, 32, 40, 33, 34, 35, 36, 37, 38, 39, 41};
// The fields in the order they are made, with their index in the record.
struct FieldPart {
  uint16_t nId;
  uint16_t nIndex;
};
// The indexes 0 to 17 each occur once. ShowRecord and ReadFields use aFields without a null check,
// so an index of the record that is missing here would crash them.
constexpr FieldPart kFields[] = {{4, 0},  {17, 17}, {2, 1},  {12, 2},  {5, 3},   {14, 4},
                                 {13, 5}, {6, 6},   {1, 7},  {3, 8},   {27, 9},  {15, 10},
                                 {7, 11}, {8, 12},  {9, 13}, {10, 14}, {11, 15}, {18, 16}};
constexpr uint16_t kStreetLabel = 4;  // label 32 among the labels

// Hands the control to the list, which deletes it, and returns the plain pointer with its own
// type. Such pointers are good until the destructor clears the list.
template <class T>
T* Own(std::vector<std::unique_ptr<Control>>& rControls, T* pControl) {
  rControls.emplace_back(pControl);
  return pControl;
}

// The home page as a link that may be opened: web addresses only, a text without a scheme
// taken as one; empty for any other scheme.
String WebAddress(const String& rText) {
  // A scheme starts with a letter and goes on with letters, digits, plus, minus or dots up to the
  // first colon. So "mailto:x" has one and gives an empty text, while "1a:b" and ":x" have none
  // and get the prefix. The text should not be empty, as it would come back as the bare prefix;
  // EnableFieldItems switches the home page item off for an empty field.
  uint16_t nColon = rText.Search(':');
  bool bScheme = nColon != STRING_NOTFOUND && nColon > 0;
  for (uint16_t n = 0; bScheme && n < nColon; ++n) {
    const char c = rText.GetChar(n);
    bScheme = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (n > 0 && c >= '0' && c <= '9') ||
              (n > 0 && (c == '+' || c == '-' || c == '.'));
  }
  if (!bScheme) return String("http://") + rText;
  const String aScheme = rText.Copy(0, nColon);
  return aScheme.EqualsIgnoreCase("http") || aScheme.EqualsIgnoreCase("https") ? rText : String();
}

// Null without a framework application or its configuration; the window's place is then neither
// read nor written.
ConfigManager* Config() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  return pApp ? pApp->GetConfigManager() : nullptr;
}

}  // namespace

// ---- The slot 5590 controller ------------------------------------------------------------

AddressBook::InsertState::InsertState(AddressBook& rNewOwner, Bindings& rBindings)
    : ControllerItem(kSlotRefuseInsert, rBindings), rOwner(rNewOwner) {}

// From kStateAvailable on, a BoolItem gives the answer. With another item or none the last answer
// stays in force.
void AddressBook::InsertState::SlotStateChanged(uint16_t, uint16_t nState, const PoolItem* pState) {
  if (nState < kStateAvailable)
    rOwner.bRefuseInsert = false;
  else if (pState && pState->IsA(BoolItem::StaticType()))
    rOwner.bRefuseInsert = static_cast<const BoolItem*>(pState)->GetValue();
  rOwner.EnableInsertItems();
}

// ---- Construction -------------------------------------------------------------------------

AddressBook::AddressBook(Window* pNewParent, bool& rbOpened, TbxModule* pNewModule,
                         bool bAllowInsert, bool bAllowFields)
    : FocusRingWindow(pNewParent, TbxResId(kResAddressBook)),
      pModule(pNewModule),
      bAllowItem21(bAllowInsert),
      bAllowItem22(bAllowFields) {
  // Stays false until OpenSource has succeeded, so the caller can tell a usable book from one that
  // merely exists.
  rbOpened = false;
  // Made before the tool box, which is why EnableInsertItems checks for one.
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pInsertState.reset(new (std::nothrow) InsertState(*this, pApp->GetBindings()));
  for (const uint16_t nId : kLabelIds)
    aLabels.emplace_back(new (std::nothrow) FixedText(this, TbxResId(nId)));
  for (const FieldPart& r : kFields) {
    // The salutation is a combo box among edits, reached both as pSalutation, for its list, and
    // through aFields, for its text.
    Edit* pField = nullptr;
    if (r.nIndex == ADDRESS_ANREDE)
      pField = pSalutation = Own(aControls, new RingComboBox(*this, TbxResId(r.nId)));
    else
      pField = Own(aControls, new RingEdit(*this, TbxResId(r.nId)));
    aFields[r.nIndex] = pField;
  }
  pModeButton = Own(aControls, new RingPushButton(*this, TbxResId(20)));
  pFirst = Own(aControls, new RingImageButton(*this, TbxResId(26)));
  pPrevious = Own(aControls, new RingImageButton(*this, TbxResId(24)));
  pRecordNumber = Own(aControls, new RecordNumberEdit(*this, TbxResId(16)));
  pNext = Own(aControls, new RingImageButton(*this, TbxResId(23)));
  pLast = Own(aControls, new RingImageButton(*this, TbxResId(25)));
  pNew = Own(aControls, new RingPushButton(*this, TbxResId(18)));
  pDelete = Own(aControls, new RingPushButton(*this, TbxResId(17)));
  pUndo = Own(aControls, new RingPushButton(*this, TbxResId(19)));
  pToolBox.reset(new ToolBox(this, TbxResId(1)));
  // String n + 1 belongs to mode n: the mode button's text is picked from here with the
  // ADDRESSBOOK_ value as index.
  for (uint16_t n = 0; n < aModeTexts.size(); ++n)
    aModeTexts[n] = ResourceString(TbxResId(static_cast<uint16_t>(n + 1)));
  aSalutations = ResourceString(TbxResId(4));
  pNoMatchBox.reset(new InfoMessageDialog(this, TbxResId(1)));
  pNoAccessBox.reset(new InfoMessageDialog(this, TbxResId(2)));
  // The ids above are small numbers local to the window's resource. The context is given up here,
  // so whatever else is to be loaded from it belongs above this line.
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  // Kept as loaded, because SetTitle builds each title from it; taking the current title instead
  // would pile up the counts.
  aTitle = GetText();

  // The tool box sits in the row above the buttons, at the labels' left edge.
  const Size aBoxSize = pToolBox->CalcWindowSize(pToolBox->GetLineCount());
  pToolBox->SetPositionAndSize(Point(aLabels[kStreetLabel]->GetPosition().X(),
                                     pModeButton->GetPosition().Y() - aBoxSize.Height() - 2),
                               aBoxSize);
  pToolBox->Show();

  pFirst->SetClickHdl(Link::Create<&AddressBook::FirstHdl>(this));
  pPrevious->SetClickHdl(Link::Create<&AddressBook::PreviousHdl>(this));
  pNext->SetClickHdl(Link::Create<&AddressBook::NextHdl>(this));
  pLast->SetClickHdl(Link::Create<&AddressBook::LastHdl>(this));
  pNew->SetClickHdl(Link::Create<&AddressBook::NewHdl>(this));
  pDelete->SetClickHdl(Link::Create<&AddressBook::DeleteHdl>(this));
  pUndo->SetClickHdl(Link::Create<&AddressBook::UndoHdl>(this));
  pModeButton->SetClickHdl(Link::Create<&AddressBook::ModeHdl>(this));
  pRecordNumber->SetReturnHdl(Link::Create<&AddressBook::RecordNumberHdl>(this));
  pToolBox->SetSelectHdl(Link::Create<&AddressBook::ToolBoxHdl>(this));
  EnableInsertItems();
  // Opening fills, enables and focuses the controls, so it comes after they are made and linked.
  rbOpened = OpenSource();
  RestorePlace();
}

// The controller goes first, as it refers back to this window and its tool box. The cursor goes
// before the database it was made with, and the child controls before the window itself.
AddressBook::~AddressBook() {
  pInsertState.reset();
  pCursor.reset();
  if (pDatabase) pDatabase->Release();
  pToolBox.reset();
  aControls.clear();
  aLabels.clear();
}

Button& AddressBook::GetModeButton() const { return *pModeButton; }
Button& AddressBook::GetFirstButton() const { return *pFirst; }
Button& AddressBook::GetPreviousButton() const { return *pPrevious; }
Button& AddressBook::GetNextButton() const { return *pNext; }
Button& AddressBook::GetLastButton() const { return *pLast; }
Button& AddressBook::GetNewButton() const { return *pNew; }
Button& AddressBook::GetDeleteButton() const { return *pDelete; }
Button& AddressBook::GetUndoButton() const { return *pUndo; }

// ---- The source ---------------------------------------------------------------------------

bool AddressBook::OpenSource() {
  ClearFields();
  EnableAll(false);
  if (pDatabase) pDatabase->Release();
  pCursor.reset();
  pDatabase = pModule ? pModule->OpenAddressSource(true, true) : nullptr;
  if (pDatabase) pCursor.reset(new (std::nothrow) AddressCursor(pDatabase, pModule));
  // The controls are left disabled from the top of the method, and bDisabled makes the handlers
  // return at once. The message gets the database and the table, separated by a blank, as its
  // text.
  if (!pCursor || !pCursor->IsValid()) {
    bDisabled = true;
    String aSource;
    if (pModule) {
      aSource = pModule->GetAddressDatabase();
      aSource += ' ';
      aSource += pModule->GetAddressTable();
    }
    TbxInfoBox aBox(this, TbxResId(kBoxNoSource), aSource);
    aBox.Execute();
    return false;
  }
  pCursor->CheckAccess(*pNoAccessBox);
  bModified = false;
  // Asked again because CheckAccess has run since the first test.
  bDisabled = !pCursor->IsValid();
  bNewRecord = false;
  nTotal = 0;
  // Set before ClearFields and EnableAll, which both depend on the mode.
  nMode = ADDRESSBOOK_BROWSE;
  ClearFields();
  EnableAll(false);
  if (bDisabled) return false;
  // The size of the whole table, kept apart from the cursor's count, which shrinks to the matches
  // under a filter.
  nTotal = pCursor->GetCount();
  EnableAll(true);
  FillSalutations();
  if (pCursor->First()) ShowRecord();
  SetTitle();
  aFields[ADDRESS_FIRMA]->GrabFocus();
  // EnableAll(true) has just switched everything on, so the exceptions follow it: nothing to undo
  // yet, and nothing to search among fewer than two records.
  pUndo->Enable(false);
  if (pCursor->GetCount() < 2) pModeButton->Enable(false);
  // An empty table has no record to delete.
  if (!HasRecords()) pDelete->Enable(false);
  UpdateNavigation();
  return true;
}

// Storing needs the old cursor, so it comes first; the cursor is then dropped before OpenSource
// releases the database.
bool AddressBook::Reopen() {
  CommitRecord();
  pCursor.reset();
  return OpenSource();
}

// ---- Fields -------------------------------------------------------------------------------

void AddressBook::SetFieldText(Edit& rField, const String& rText) {
  // While this is set, ControlModified ignores the change, so text put in by the program does not
  // count as an edit to be stored.
  bFilling = true;
  rField.SetText(rText);
  rField.ClearModifyFlag();
  bFilling = false;
}

void AddressBook::ShowRecord() {
  AddressRecord aRecord;
  pCursor->ReadRecord(aRecord);
  for (uint16_t n = 0; n < ADDRESS_TEXT_COUNT; ++n) SetFieldText(*aFields[n], aRecord.GetText(n));
  // The cursor counts from 0 and the user from 1: index 0 is shown as 1.
  SetFieldText(*pRecordNumber, String(pCursor->GetIndex() + 1));
  EnableFieldItems();
}

void AddressBook::ReadFields(AddressRecord& rRecord) const {
  for (uint16_t n = 0; n < ADDRESS_TEXT_COUNT; ++n) rRecord.SetText(n, aFields[n]->GetText());
}

void AddressBook::ClearFields() {
  for (Edit* pField : aFields)
    if (pField) SetFieldText(*pField, String());
  if (pRecordNumber) SetFieldText(*pRecordNumber, String());
  // A cleared form starts with the first salutation of the list. In search entry the field stays
  // empty instead, since the search is built from the texts in the fields.
  if (pSalutation && nMode != ADDRESSBOOK_SEARCH_ENTRY && pSalutation->GetEntryCount())
    SetFieldText(*pSalutation, pSalutation->GetEntry(0));
}

// The fixed salutations come first, from a resource text split at semicolons ("a;b" gives two
// entries), then those the cursor knows.
void AddressBook::FillSalutations() {
  pSalutation->Clear();
  const uint16_t nCount = aSalutations.IsEmpty() ? 0 : aSalutations.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n) pSalutation->InsertEntry(aSalutations.GetToken(n, ';'));
  for (const String& r : pCursor->GetSalutations()) pSalutation->InsertEntry(r);
}

// With 120 records the title gains " ( 120 )", and with 3 of them found " ( 3 / 120 )". Without
// records it is the plain title.
void AddressBook::SetTitle() {
  String aText = aTitle;
  const uint32_t nCount = pCursor ? pCursor->GetCount() : 0;
  if (nCount) {
    aText += " ( ";
    aText += String(nCount);
    if (nMode == ADDRESSBOOK_SEARCH_RESULT) {
      aText += " / ";
      aText += String(nTotal);
    }
    aText += " )";
  }
  SetText(aText);
}

bool AddressBook::HasRecords() { return pCursor && pCursor->GetCount() > 0; }

void AddressBook::UpdateNavigation() {
  const uint32_t nCount = pCursor ? pCursor->GetCount() : 0;
  const int32_t nIndex = pCursor ? pCursor->GetIndex() : 0;
  // On the first record the way on stays open, also to a record being added.
  const bool bBack = nCount > 0 && nIndex > 0;
  // Of 10 records, index 8 still leads on (8 < 9) and index 9 does not; index 0 does even when it
  // is the sole record. The wider type keeps the signed index and the unsigned count comparable.
  const bool bForward = nCount > 0 && (nIndex == 0 || static_cast<int64_t>(nIndex) <
                                                          static_cast<int64_t>(nCount) - 1);
  pFirst->Enable(bBack);
  pPrevious->Enable(bBack);
  pNext->Enable(bForward);
  pLast->Enable(bForward);
}

// Enabling leaves the tool box to the two methods that know its conditions; disabling switches its
// four items off whatever they say.
void AddressBook::EnableAll(bool bEnable) {
  for (Edit* pField : aFields)
    if (pField) pField->Enable(bEnable);
  for (Control* p :
       {static_cast<Control*>(pModeButton), static_cast<Control*>(pFirst),
        static_cast<Control*>(pPrevious), static_cast<Control*>(pRecordNumber),
        static_cast<Control*>(pNext), static_cast<Control*>(pLast), static_cast<Control*>(pNew),
        static_cast<Control*>(pDelete), static_cast<Control*>(pUndo)})
    if (p) p->Enable(bEnable);
  if (!pToolBox) return;
  if (bEnable) {
    EnableInsertItems();
    EnableFieldItems();
  } else {
    for (const uint16_t nItem : {ADDRESSBOOK_ITEM_INSERT, ADDRESSBOOK_ITEM_FIELDS,
                                 ADDRESSBOOK_ITEM_HOMEPAGE, ADDRESSBOOK_ITEM_MAIL})
      pToolBox->EnableItem(nItem, false);
  }
}

void AddressBook::EnableInsertItems() {
  if (!pToolBox) return;
  const bool bOn = !bRefuseInsert && nMode != ADDRESSBOOK_SEARCH_ENTRY && !bDisabled;
  pToolBox->EnableItem(ADDRESSBOOK_ITEM_INSERT, bAllowItem21 && bOn);
  pToolBox->EnableItem(ADDRESSBOOK_ITEM_FIELDS, bAllowItem22 && bOn);
}

// Judges by the text in the fields, not by the stored record, so it has to run after the fields
// were filled or cleared.
void AddressBook::EnableFieldItems() {
  pToolBox->EnableItem(ADDRESSBOOK_ITEM_MAIL, !aFields[ADDRESS_EMAIL]->GetText().IsEmpty());
  pToolBox->EnableItem(ADDRESSBOOK_ITEM_HOMEPAGE, !aFields[ADDRESS_URL]->GetText().IsEmpty());
}

// ---- Edits --------------------------------------------------------------------------------

void AddressBook::CommitRecord() {
  if (bDisabled || !bModified || !pCursor) return;
  AddressRecord aRecord;
  ReadFields(aRecord);
  if (pCursor->AddSalutation(aRecord.GetText(ADDRESS_ANREDE))) {
    // Refilling clears the combo box, so the typed text is saved first and put back without
    // counting as an edit.
    const String aTyped = pSalutation->GetText();
    FillSalutations();
    SetFieldText(*pSalutation, aTyped);
  }
  // With no record under the cursor there is nothing to update, so the text is inserted even if
  // New was not pressed.
  if (bNewRecord || !HasRecords()) {
    if (pCursor->InsertRecord(aRecord)) ++nTotal;
    SetTitle();
  } else {
    static_cast<void>(pCursor->UpdateRecord(aRecord));
  }
  bModified = false;
  bNewRecord = false;
  pUndo->Enable(false);
  if (pCursor->GetCount() > 1) pModeButton->Enable(true);
  // Storing moved the cursor onto the record stored.
  UpdateNavigation();
}

// Texts typed as a search, and the record number, are not edits of a record. Undo comes on with
// the first edit, and just for a stored record, since a new one has no earlier state to return to.
void AddressBook::ControlModified(Control* pControl) {
  if (bFilling) return;
  if (nMode != ADDRESSBOOK_SEARCH_ENTRY && pControl != pRecordNumber) {
    if (!bModified && !bNewRecord && HasRecords()) pUndo->Enable(true);
    bModified = true;
  }
  if (pControl == aFields[ADDRESS_EMAIL] || pControl == aFields[ADDRESS_URL]) EnableFieldItems();
}

// ---- Buttons ------------------------------------------------------------------------------

void AddressBook::MoveTo(bool (AddressCursor::*pMove)()) {
  CommitRecord();
  if ((pCursor.get()->*pMove)()) ShowRecord();
  pDelete->Enable(pCursor->CanModify());
  UpdateNavigation();
}

int32_t AddressBook::FirstHdl(Button*) {
  if (!bDisabled) MoveTo(&AddressCursor::First);
  return 0;
}

int32_t AddressBook::PreviousHdl(Button*) {
  if (bDisabled) return 0;
  // From a new record nothing was typed into, back is the last record.
  if (bNewRecord && !bModified && HasRecords()) {
    // CommitRecord would leave the flag set, as nothing was typed. The cursor still stands where
    // it was when New was pressed, so Previous would step back from there.
    bNewRecord = false;
    MoveTo(&AddressCursor::Last);
  } else {
    MoveTo(&AddressCursor::Previous);
  }
  return 0;
}

int32_t AddressBook::NextHdl(Button*) {
  if (!bDisabled) MoveTo(&AddressCursor::Next);
  return 0;
}

int32_t AddressBook::LastHdl(Button*) {
  if (!bDisabled) MoveTo(&AddressCursor::Last);
  return 0;
}

int32_t AddressBook::RecordNumberHdl(RecordNumberEdit*) {
  if (bDisabled) return 0;
  CommitRecord();
  const String aText = pRecordNumber->GetText();
  const uint32_t nNumber = aText.ToUInt32();
  // Counted after the commit, so that a record just inserted can be reached. With 12 records,
  // typing 12 goes to index 11.
  const uint32_t nCount = pCursor->GetCount();
  // Only a number of a record moves: 0, an empty field and numbers past the last do not.
  if (!aText.IsEmpty() && nNumber >= 1 && nNumber <= nCount &&
      pCursor->Goto(static_cast<int32_t>(nNumber - 1))) {
    ShowRecord();
    pDelete->Enable(pCursor->CanModify());
  } else {
    SetFieldText(*pRecordNumber, String());
  }
  UpdateNavigation();
  return 0;
}

int32_t AddressBook::NewHdl(Button*) {
  if (bDisabled) return 0;
  CommitRecord();
  ClearFields();
  // Set after CommitRecord, which clears it. The row itself is inserted by a later commit, once
  // something was typed.
  bNewRecord = true;
  pDelete->Enable(false);
  EnableFieldItems();
  aFields[ADDRESS_FIRMA]->GrabFocus();
  return 0;
}

int32_t AddressBook::DeleteHdl(Button*) {
  if (bDisabled || bNewRecord) return 0;
  // Taken before the deletion, to stay at the same place. Of 10 records, deleting index 3 shows
  // the one that moved up to 3; deleting index 9 leaves 9, so index 8 is shown.
  const int32_t nOld = pCursor->GetIndex();
  if (pCursor->DeleteRecord()) {
    if (nTotal) --nTotal;
    // The row is gone from the result too once the statement runs again.
    pCursor->SetFilter(pCursor->GetFilter(), true);
  }
  const uint32_t nCount = pCursor->GetCount();
  if (nCount) {
    const int32_t nAt =
        static_cast<uint32_t>(nOld) < nCount ? nOld : static_cast<int32_t>(nCount - 1);
    if (pCursor->Goto(nAt) || pCursor->Last()) ShowRecord();
    pDelete->Enable(pCursor->CanModify());
  } else {
    ClearFields();
    pDelete->Enable(false);
    // The table or the search result has run empty, so what is typed next is a new record.
    bNewRecord = true;
    EnableFieldItems();
  }
  // After a search the button is the way back to the whole table, so it is switched off in browse
  // mode alone.
  if (nCount < 2 && nMode == ADDRESSBOOK_BROWSE) pModeButton->Enable(false);
  pUndo->Enable(false);
  // Edits not yet stored belonged to the record just deleted and are dropped, not committed to the
  // one now shown.
  bModified = false;
  SetTitle();
  UpdateNavigation();
  return 0;
}

// Reads the record again from the cursor, over the typed text. A new record is left alone.
int32_t AddressBook::UndoHdl(Button*) {
  if (bDisabled || bNewRecord) return 0;
  if (bModified && HasRecords()) {
    ShowRecord();
    bModified = false;
  }
  pUndo->Enable(false);
  return 0;
}

// Ends a search from either of its modes. Search texts are not stored by the commit, because
// ControlModified does not count them as edits; an edit made in a search result is stored before
// the filter goes.
void AddressBook::ShowAll() {
  CommitRecord();
  aFilter = String();
  nMode = ADDRESSBOOK_BROWSE;
  pCursor->SetFilter(String(), true);
  if (HasRecords() && pCursor->First()) {
    ShowRecord();
    pDelete->Enable(pCursor->CanModify());
  } else {
    pDelete->Enable(false);
    pModeButton->Enable(false);
  }
  // Switched off on entering the search, and left off while its result is shown.
  pNew->Enable(true);
  pModeButton->SetText(aModeTexts[ADDRESSBOOK_BROWSE]);
  EnableInsertItems();
  SetTitle();
  aFields[ADDRESS_FIRMA]->GrabFocus();
  UpdateNavigation();
}

void AddressBook::RunSearch() {
  nMode = ADDRESSBOOK_SEARCH_RESULT;
  // Keeps ShowAll, which commits first, from storing the search texts as a record.
  bModified = false;
  EnableInsertItems();
  pRecordNumber->Enable(true);
  AddressRecord aSearch;
  // The fields still hold the search here; ShowRecord overwrites them further down.
  ReadFields(aSearch);
  BuildAddressFilter(aFilter, aSearch, *pCursor);
  pCursor->SetFilter(aFilter, true);
  // Nothing usable was entered, so the whole table is shown without a message.
  if (aFilter.IsEmpty()) {
    ShowAll();
    return;
  }
  pModeButton->SetText(aModeTexts[ADDRESSBOOK_SEARCH_RESULT]);
  if (HasRecords()) {
    if (pCursor->First()) ShowRecord();
    pDelete->Enable(pCursor->CanModify());
    SetTitle();
    aFields[ADDRESS_FIRMA]->GrabFocus();
  } else {
    pNoMatchBox->Execute();
    ShowAll();
    return;
  }
  UpdateNavigation();
}

// One button leads round the three modes: browse, search entry, result, and back to browse.
int32_t AddressBook::ModeHdl(Button*) {
  if (bDisabled) return 0;
  switch (nMode) {
    case ADDRESSBOOK_BROWSE:
      // The fields are about to become the search form, so an edit is stored first. The buttons
      // are switched off after it, because the commit may enable some of them again.
      CommitRecord();
      nMode = ADDRESSBOOK_SEARCH_ENTRY;
      pModeButton->SetText(aModeTexts[ADDRESSBOOK_SEARCH_ENTRY]);
      EnableInsertItems();
      for (Control* p : {static_cast<Control*>(pFirst), static_cast<Control*>(pPrevious),
                         static_cast<Control*>(pRecordNumber), static_cast<Control*>(pNext),
                         static_cast<Control*>(pLast), static_cast<Control*>(pNew),
                         static_cast<Control*>(pDelete), static_cast<Control*>(pUndo)})
        p->Enable(false);
      // Comes after the change of mode, so that no salutation is filled in as part of the search.
      ClearFields();
      EnableFieldItems();
      aFields[ADDRESS_FIRMA]->GrabFocus();
      break;
    case ADDRESSBOOK_SEARCH_ENTRY: RunSearch(); break;
    default: ShowAll(); break;
  }
  return 0;
}

// Does what the user would do by hand: back to browse if needed, the mode button, a text in one
// field, the button again. Field 2 is ADDRESS_FIRMA; other numbers mean ADDRESS_NAME.
void AddressBook::Search(const String& rText, uint16_t nField) {
  if (bDisabled) return;
  if (nMode != ADDRESSBOOK_BROWSE) ShowAll();
  ModeHdl(nullptr);
  if (nMode != ADDRESSBOOK_SEARCH_ENTRY) return;
  aFields[nField == 2 ? ADDRESS_FIRMA : ADDRESS_NAME]->SetText(rText);
  RunSearch();
}

void AddressBook::NewAddress(const String& rText, uint16_t nField) {
  if (bDisabled) return;
  if (nMode != ADDRESSBOOK_BROWSE) ShowAll();
  NewHdl(nullptr);
  aFields[nField == 2 ? ADDRESS_FIRMA : ADDRESS_NAME]->SetText(rText);
  // Set here so that the given text is stored even if nothing more is typed.
  bModified = true;
}

// ---- Requests -----------------------------------------------------------------------------

int32_t AddressBook::ToolBoxHdl(ToolBox* pBox) {
  if (!bDisabled) SendRequests(pBox->GetCurItemId());
  // Reached in a disabled book as well, so the tool box's selection is ended either way.
  pBox->EndSelection();
  return 0;
}

void AddressBook::SendRequests(uint16_t nItem) {
  // The requests name the record by its number in the cursor's statement, so it has to be stored
  // before they go out.
  CommitRecord();
  ViewFrame* pFrame = ViewFrame::Current();
  if (!pFrame || !HasRecords()) return;
  Dispatcher& rDispatcher = pFrame->GetDispatcher();
  const String aName = aFields[ADDRESS_NAME]->GetText();
  if (nItem == ADDRESSBOOK_ITEM_INSERT || nItem == ADDRESSBOOK_ITEM_FIELDS) {
    CountedRef<SharedNumberList> pRecords(new (std::nothrow) SharedNumberList);
    // A list of one number, counted from 1: the cursor's index 0 goes out as 1. Without memory for
    // it no request is sent.
    if (!pRecords || !pRecords->Append(pCursor->GetIndex() + 1)) return;
    const String aDatabase = TbxOwn(pDatabase->GetName());
    pModule->AddBookmark(aDatabase, TbxOwn(pDatabase->GetTitle()));
    const StringItem aDatabaseItem(kItemDatabase, aDatabase);
    const StringItem aTableItem(kItemTable, pCursor->GetTable());
    const StringItem aStatementItem(kItemStatement, pCursor->GetStatement());
    const RecordNumberListItem aRecordsItem(kItemRecords, pRecords.Get());
    rDispatcher.Execute(nItem == ADDRESSBOOK_ITEM_INSERT ? kSlotInsertAddress : kSlotInsertFields,
                        2, {&aDatabaseItem, &aTableItem, &aStatementItem, &aRecordsItem, nullptr});
  } else if (nItem == ADDRESSBOOK_ITEM_HOMEPAGE) {
    // The home page comes from the table's data: only a web address is opened.
    const String aUrl = WebAddress(aFields[ADDRESS_URL]->GetText());
    // A scheme other than the two web ones ends here, before the dispatcher sees it.
    if (aUrl.IsEmpty()) return;
    const StringItem aUrlItem(kItemUrl, aUrl);
    // The name travels under the slot's own number, and the address under an item number of its
    // own.
    const StringItem aNameItem(kSlotOpenHomePage, aName);
    rDispatcher.Execute(kSlotOpenHomePage, 0, {&aUrlItem, &aNameItem, nullptr});
  } else if (nItem == ADDRESSBOOK_ITEM_MAIL) {
    const StringItem aMailItem(kItemMailAddress, aFields[ADDRESS_EMAIL]->GetText());
    const StringItem aNameItem(kSlotWriteMail, aName);
    rDispatcher.Execute(kSlotWriteMail, 0, {&aMailItem, &aNameItem, nullptr});
  }
}

// ---- Place and closing ------------------------------------------------------------------

String AddressBook::PlaceText() const {
  // Gives, for example, "10;20;640;480"; OnClose adds ",1" or ",0" for the rolled-up state.
  const Point aPos = GetPosition();
  const Size aSize = GetSize();
  String aText(aPos.X());
  aText += ';';
  aText += String(aPos.Y());
  aText += ';';
  aText += String(aSize.Width());
  aText += ';';
  aText += String(aSize.Height());
  return aText;
}

void AddressBook::RestorePlace() {
  ConfigManager* pConfig = Config();
  if (!pConfig) return;
  const String aValue = pConfig->ReadKey(kKeyWindowPlace, kResAddressBook);
  if (aValue.IsEmpty()) return;
  const String aPlace = aValue.GetToken(0, ',');
  if (aPlace.GetTokenCount(';') >= 2) {
    // The stored X and Y are used, and the size stays the window's own. On a screen 1024 wide, a
    // window of 400 stored at 900 moves to 624, and one at -50 to 0. The inner maximum covers a
    // window larger than the screen, where the upper limit would fall below 0 and std::clamp would
    // have no valid range.
    const Size aScreen = System::GetScreenSize();
    const Size aSize = GetSize();
    // A place off the screen (another screen, another resolution) is moved back onto it.
    const int32_t nLeft = std::clamp(aPlace.GetToken(0, ';').ToInt32(), int32_t{0},
                                     std::max<int32_t>(0, aScreen.Width() - aSize.Width()));
    const int32_t nTop = std::clamp(aPlace.GetToken(1, ';').ToInt32(), int32_t{0},
                                    std::max<int32_t>(0, aScreen.Height() - aSize.Height()));
    SetPosition(Point(nLeft, nTop));
  }
  if (aValue.GetToken(1, ',').ToInt32() != 0)
    RollUp();
  else
    RollDown();
}

bool AddressBook::OnClose() {
  if (ConfigManager* pConfig = Config()) {
    String aValue = PlaceText();
    aValue += IsRolledUp() ? ",1" : ",0";
    pConfig->WriteKey(kKeyWindowPlace, aValue, kResAddressBook);
  }
  // Leaving a search goes through ShowAll, which commits too and takes the filter off; in browse
  // mode the commit is enough.
  if (!bDisabled && nMode != ADDRESSBOOK_BROWSE)
    ShowAll();
  else
    CommitRecord();
  // Until the posted event arrives the window still exists, hidden. CommitRecord then returns at
  // its test for a cursor.
  pCursor.reset();
  if (pModule) pModule->ForgetAddressBook(this);
  Hide();
  // This still runs inside a method of the window, so deleting it here would return into a
  // destroyed object. The event deletes it later.
  Application::PostUserEventLink(Link::Create<&AddressBook::GoneHdl>(this), 0);
  if (ViewFrame* pFrame = ViewFrame::Current())
    pFrame->GetBindings().Invalidate(kSlotAddressBookState);
  return true;
}

// The window must have been made with new, and nothing may touch a member after the delete.
int32_t AddressBook::GoneHdl(void*) {
  delete this;
  return 0;
}
