// The address book window, driven as a user drives it: typing and Undo, new records, the
// mode button, searches, the request items and what they send, the Tab ring, the record
// number field, and its place kept for the next time.
#include <memory>
#include <string>
#include <vector>

#include "addressfixture.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/toolbox.h"
#include "core/addressbook.h"
#include "core/addresscursor.h"
#include "core/recordnumberedit.h"
#include "core/recordnumberlistitem.h"
#include "kotlib/boolitem.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/request.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotargument.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/slotvaluetype.h"
#include "tavfrm/viewframe.h"

namespace {

using namespace addresstest;
namespace input = win16::input;
namespace modal = win16::modal;

// A shell on the current frame that records the requests of the address book's tool box:
// the slot and its arguments' texts by id.
class RecordingShell final : public Shell {
 public:
  // The count 5 must match the length of aSlots, since the interface gets only a bare pointer to
  // the table. Complete has to succeed before the shell is pushed on a dispatcher, so it is
  // checked here.
  RecordingShell()
      : aInterface(nullptr, "Recorder", ResourceId(0), 902, nullptr, nullptr, aSlots, 5) {
    EXPECT_TRUE(aInterface.Complete());
  }
  const SlotInterface* GetInterface() const override { return &aInterface; }
  // Static, because the slot table holds plain function pointers; the cast down is valid since
  // only this class's table names the function. One call becomes one text: the slot, then "
  // id=text" for each argument found. A mail request for Nordmann, who has no mail address, gives
  // "6305 12216= 6305=Nordmann".
  static void Record(Shell* pShell, Request& rRequest) {
    std::string aCall = std::to_string(rRequest.GetSlot());
    // The order of this list, not the order in the request, fixes the order in the recorded text,
    // and the expected texts rely on it. An id without an argument adds nothing, while an empty
    // argument still leaves "12216=", so a test can tell the two apart.
    for (const uint16_t nId :
         std::initializer_list<uint16_t>{12206, 12207, 12208, 12209, 12216, 12217, 6304, 6305}) {
      if (const auto* p = rRequest.GetArgOf<StringItem>(nId))
        aCall += " " + std::to_string(nId) + "=" + Str(p->GetValue());
      // The same id is asked for a second time as a record number list, because 12209 carries the
      // chosen records and not a string.
      if (const auto* p = rRequest.GetArgOf<RecordNumberListItem>(nId))
        aCall += " " + std::to_string(nId) + "=" + Str(p->GetValueText());
    }
    static_cast<RecordingShell*>(pShell)->aCalls.push_back(aCall);
    rRequest.Done();
  }
  // Slot 5590: whether the document refuses insertions.
  static void RefuseState(Shell* pShell, ItemSet& rState) {
    (void)rState.Put(BoolItem(5590, static_cast<RecordingShell*>(pShell)->bRefuse));
  }
  static const SlotRecord aSlots[5];
  static const SlotArgument aArguments[1];
  static SlotValueType aType;
  SlotInterface aInterface;
  // One text for each recorded request, in the order of arrival.
  std::vector<std::string> aCalls;
  // What RefuseState answers for slot 5590. Setting it alone changes nothing in the tool box: the
  // slot must be invalidated and the bindings updated before the state is asked for again.
  bool bRefuse = false;
};
SlotValueType RecordingShell::aType{nullptr, 0};
// The four recorded slots all point at this one entry. Record does not read it but looks the
// arguments up by id.
const SlotArgument RecordingShell::aArguments[1] = {{&RecordingShell::aType, "Any", 12206}};
// A recorded slot has an execute function and no state function. The entry refers to itself
// through aSlots[i], so i must be its own position in the table; after a reordering a stale index
// would link it to another slot.
#define KN_RECORDED_SLOT(n, i)                                                                    \
  {                                                                                               \
    n, 0, n, 0, SLOT_NO_MASTER, 0, &RecordingShell::Record, nullptr, &RecordingShell::aType,      \
        nullptr, nullptr, nullptr, &RecordingShell::aSlots[i], &RecordingShell::aArguments[0], 0, \
        0                                                                                         \
  }
// The last entry is the reverse of the others: 5590 has only a state function, so it is asked but
// never recorded.
const SlotRecord RecordingShell::aSlots[5] = {
    KN_RECORDED_SLOT(6304, 0),
    KN_RECORDED_SLOT(6305, 1),
    KN_RECORDED_SLOT(12201, 2),
    KN_RECORDED_SLOT(12202, 3),
    {5590, 0, 5590, 0, SLOT_NO_MASTER, 0, nullptr, &RecordingShell::RefuseState,
     &RecordingShell::aType, nullptr, nullptr, nullptr, &RecordingShell::aSlots[4], nullptr, 0, 0}};
#undef KN_RECORDED_SLOT

// Each row is company, first name, name, town, mail address, home page. The two differ on purpose
// for the request items: Hansen has a mail address and no home page, Nordmann a home page and no
// mail address. By company, Acme comes before Fjord, so Hansen is record 1.
const std::vector<Row> kTwo = {{"Acme", "Ola", "Hansen", "Bergen", "ola@acme.example", ""},
                               {"Fjord", "Kari", "Nordmann", "Oslo", "", "fjord.example"}};

// The helpers send input through the scripted keyboard and then pump, so that the window has
// handled it before a test reads a field or a button.
class AddressBookTest : public AddressTest {
 protected:
  // The book is closed before the base class takes down the rest. Tests that closed it themselves
  // come through here too, with no book open.
  void TearDown() override {
    pModule->CloseAddressBook();
    TbxTest::TearDown();
  }
  // The checks are EXPECT because a failed ASSERT returns without a value, which a function
  // returning a reference cannot do. The reference is good only until the book closes; a test that
  // reopens it asks the module for the new one.
  AddressBook& Open(const std::vector<Row>& rRows) {
    CreateSourceWith(rRows);
    EXPECT_TRUE(pModule->OpenAddressBook(true, true));
    AddressBook* pBook = pModule->GetAddressBook();
    EXPECT_NE(pBook, nullptr);
    Pump();
    return *pBook;
  }
  static std::string Text(const Window& r) { return Str(r.GetText()); }
  // Types the text at the end of the field as the keyboard does.
  static void Type(Edit& rField, const char* pText) {
    rField.GrabFocus();
    Key(win16::VK_END);
    // The cast keeps characters above 127 intact: where char is signed, "\xFC" is -4 and would be
    // widened to a wrong code instead of 252.
    for (const char* p = pText; *p; ++p) input::Script({input::Char(static_cast<uint8_t>(*p))});
    Pump();
  }
  // Shift is pressed and released as events of its own around the key, so it is down while the key
  // is handled and does not stay down for the next one.
  static void Key(uint8_t nKey, bool bShift = false) {
    if (bShift) input::Script({input::KeyDown(win16::VK_SHIFT)});
    input::Script({input::KeyDown(nKey), input::KeyUp(nKey)});
    if (bShift) input::Script({input::KeyUp(win16::VK_SHIFT)});
    Pump();
  }
  // Clicks the button as the mouse does: only when it is enabled.
  static void Press(Button& rButton) {
    // A disabled button is reported with its text and not clicked; the test then goes on.
    EXPECT_TRUE(rButton.IsEnabled()) << Str(rButton.GetText());
    if (rButton.IsEnabled()) rButton.Click();
  }
  static bool Item(AddressBook& r, uint16_t nItem) { return r.GetToolBox().IsItemEnabled(nItem); }
};

TEST_F(AddressBookTest, ItOpensOnTheFirstRecordWithTheCountInItsTitle) {
  AddressBook& rBook = Open(kTwo);
  EXPECT_TRUE(rBook.IsVisible());
  EXPECT_EQ(Text(rBook), "Address Book ( 2 )");
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_NAME)), "Hansen");
  EXPECT_EQ(Text(rBook.GetRecordNumberField()), "1");
  EXPECT_FALSE(rBook.GetFirstButton().IsEnabled());
  EXPECT_TRUE(rBook.GetNextButton().IsEnabled());
  EXPECT_FALSE(rBook.GetUndoButton().IsEnabled());
  EXPECT_TRUE(rBook.GetField(ADDRESS_FIRMA).HasFocus());
  EXPECT_TRUE(Item(rBook, ADDRESSBOOK_ITEM_MAIL));
  EXPECT_FALSE(Item(rBook, ADDRESSBOOK_ITEM_HOMEPAGE));
}

TEST_F(AddressBookTest, TypingEnablesUndoAndUndoRestores) {
  AddressBook& rBook = Open(kTwo);
  Type(rBook.GetField(ADDRESS_ORT), "X");
  EXPECT_TRUE(rBook.GetUndoButton().IsEnabled());
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_ORT)), "BergenX");
  Press(rBook.GetUndoButton());
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_ORT)), "Bergen");
  EXPECT_FALSE(rBook.GetUndoButton().IsEnabled());
  // A change that is not undone is stored by the next move.
  Type(rBook.GetField(ADDRESS_ORT), "!");
  // Moving away and back makes the field show the record as read again, not the text left in the
  // control.
  Press(rBook.GetNextButton());
  Press(rBook.GetFirstButton());
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_ORT)), "Bergen!");
}

TEST_F(AddressBookTest, ANewRecordIsStoredByNextAndCountedInTheTitle) {
  AddressBook& rBook = Open({kTwo[0]});
  EXPECT_FALSE(rBook.GetModeButton().IsEnabled()) << "nothing to search in one record";
  Press(rBook.GetNewButton());
  EXPECT_TRUE(Text(rBook.GetField(ADDRESS_NAME)).empty());
  EXPECT_FALSE(rBook.GetDeleteButton().IsEnabled());
  Type(rBook.GetField(ADDRESS_FIRMA), "Zoo");
  Type(rBook.GetField(ADDRESS_NAME), "Zeta");
  Press(rBook.GetNextButton());
  EXPECT_EQ(Text(rBook), "Address Book ( 2 )");
  EXPECT_EQ(rBook.GetTotal(), 2u);
  // GetIndex counts from 0, so 1 is the second record: "Zoo" sorts behind "Acme".
  EXPECT_EQ(rBook.GetCursor()->GetIndex(), 1) << "the cursor stands on it, the last by company";
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_NAME)), "Zeta");
  EXPECT_FALSE(rBook.GetNextButton().IsEnabled());
  EXPECT_TRUE(rBook.GetModeButton().IsEnabled());
  Press(rBook.GetFirstButton());
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_NAME)), "Hansen");
  // Delete takes a record away without a question.
  Press(rBook.GetLastButton());
  Press(rBook.GetDeleteButton());
  EXPECT_EQ(Text(rBook), "Address Book ( 1 )");
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_NAME)), "Hansen");
  EXPECT_FALSE(rBook.GetModeButton().IsEnabled());
}

TEST_F(AddressBookTest, ASearchShowsItsMatchesOrTheWholeTableAgain) {
  // The rows are given out of order; by company they stand as Acme, Berg, Fjord, Kaffe. In the
  // names the escape \xFC ends at the next letter only because l and n are no hex digits; a letter
  // from a to f there would be read as part of it.
  AddressBook& rBook = Open({kTwo[0],
                             kTwo[1],
                             {"Kaffe", "Jens", "M\xFCller", "Kiel", "", ""},
                             {"Berg", "Eva", "M\xFCnter", "Ulm", "", ""}});
  // One button leads through all three modes: from browsing to entering a search, then to the
  // result, then back to the whole table. Its text names the next step.
  Press(rBook.GetModeButton());
  EXPECT_EQ(rBook.GetMode(), ADDRESSBOOK_SEARCH_ENTRY);
  EXPECT_EQ(Text(rBook.GetModeButton()), "~Find");
  EXPECT_FALSE(rBook.GetNextButton().IsEnabled());
  EXPECT_FALSE(Item(rBook, ADDRESSBOOK_ITEM_INSERT));
  EXPECT_FALSE(Item(rBook, ADDRESSBOOK_ITEM_FIELDS));
  Type(rBook.GetField(ADDRESS_NAME), "M\xFC*");
  Press(rBook.GetModeButton());
  EXPECT_EQ(rBook.GetMode(), ADDRESSBOOK_SEARCH_RESULT);
  EXPECT_EQ(Text(rBook), "Address Book ( 2 / 4 )");
  // The pattern matches two names, and the result keeps the order by company: Berg (M\xFCnter)
  // comes before Kaffe (M\xFCller).
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_NAME)), "M\xFCnter");
  EXPECT_EQ(Text(rBook.GetModeButton()), "Show ~All");
  EXPECT_TRUE(Item(rBook, ADDRESSBOOK_ITEM_INSERT));
  Press(rBook.GetModeButton());
  EXPECT_EQ(Text(rBook), "Address Book ( 4 )");

  // No match: box 1, then the whole table.
  Press(rBook.GetModeButton());
  Type(rBook.GetField(ADDRESS_ORT), "Nowhere");
  // The answer must be waiting before the click, because the message box opens and is answered
  // inside it.
  modal::Reply(win16::IDOK);
  Press(rBook.GetModeButton());
  EXPECT_EQ(BoxTexts().back(), "No address matches the search.");
  EXPECT_EQ(rBook.GetMode(), ADDRESSBOOK_BROWSE);
  EXPECT_EQ(Text(rBook), "Address Book ( 4 )");

  // From outside: the module's search.
  pModule->SearchAddress("Nordmann", 1);
  EXPECT_EQ(Text(rBook), "Address Book ( 1 / 4 )");
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_FIRMA)), "Fjord");
}

TEST_F(AddressBookTest, TheRequestItemsFollowTheFieldsAndTheSlotState) {
  RecordingShell aShell;
  // With no document frame made current, the shell goes on the application's own dispatcher, where
  // the book finds the state of slot 5590.
  App().GetDispatcher().Push(aShell);
  AddressBook& rBook = Open(kTwo);
  rBook.GetField(ADDRESS_EMAIL).GrabFocus();
  Key(win16::VK_END);
  // The address has 16 characters, so 20 strokes empty the field; the surplus ones find nothing to
  // delete.
  for (int n = 0; n < 20; ++n) Key(win16::VK_BACK);
  EXPECT_TRUE(Text(rBook.GetField(ADDRESS_EMAIL)).empty());
  EXPECT_FALSE(Item(rBook, ADDRESSBOOK_ITEM_MAIL)) << "while typing";
  Type(rBook.GetField(ADDRESS_URL), "w");
  EXPECT_TRUE(Item(rBook, ADDRESSBOOK_ITEM_HOMEPAGE));
  EXPECT_TRUE(Item(rBook, ADDRESSBOOK_ITEM_INSERT));

  // The document refuses insertions while slot 5590 says so.
  aShell.bRefuse = true;
  // Invalidate marks the state as stale and Update asks for it at once, through RefuseState;
  // without both the items would keep their old state.
  App().GetBindings().Invalidate(5590);
  App().GetBindings().Update();
  EXPECT_FALSE(Item(rBook, ADDRESSBOOK_ITEM_INSERT));
  EXPECT_FALSE(Item(rBook, ADDRESSBOOK_ITEM_FIELDS));
  aShell.bRefuse = false;
  App().GetBindings().Invalidate(5590);
  App().GetBindings().Update();
  EXPECT_TRUE(Item(rBook, ADDRESSBOOK_ITEM_INSERT));
  // The shell is a local, gone before TearDown runs. So the book is closed and the shell popped
  // here, or the dispatcher would be left with a pointer to a dead object.
  pModule->CloseAddressBook();
  App().GetDispatcher().Pop(aShell);
}

TEST_F(AddressBookTest, TheRequestsCarryTheAddressToTheCurrentFrame) {
  ViewFrame* pFrame = App().GetDesktop().MakeTopFrame("Document");
  ASSERT_NE(pFrame, nullptr);
  App().GetDesktop().SetCurrent(pFrame);
  RecordingShell aShell;
  pFrame->GetDispatcher().Push(aShell);
  AddressBook& rBook = Open(kTwo);
  // Moves to Nordmann, record 2, which is why the requests below carry 12209=2, his home page and
  // an empty mail address.
  Press(rBook.GetNextButton());
  for (const uint16_t nItem : {ADDRESSBOOK_ITEM_INSERT, ADDRESSBOOK_ITEM_FIELDS,
                               ADDRESSBOOK_ITEM_HOMEPAGE, ADDRESSBOOK_ITEM_MAIL}) {
    rBook.SelectItem(nItem);
    Pump();  // the insert requests run later
  }
  // A home page of another scheme is not opened.
  rBook.GetField(ADDRESS_URL).SetText("file:///etc/passwd");
  // Six selections are made in all but only five requests are expected: this one must leave no
  // trace in aCalls.
  rBook.SelectItem(ADDRESSBOOK_ITEM_HOMEPAGE);
  rBook.GetField(ADDRESS_URL).SetText("HTTPS://fjord.example/");
  rBook.SelectItem(ADDRESSBOOK_ITEM_HOMEPAGE);
  // Compared character by character, so the uneven spaces after the commas count. The ORDER BY is
  // what makes record numbers follow company, then name.
  const std::string aSelect =
      "SELECT Firma, Vorname, Name, Strasse, Land, PLZ, Ort, Titel,Position, Anrede, Kuerzel, "
      "Briefanred, TelPriv,TelGesch, FAX, Email, URL, Abteilung FROM \"Adressen\" ORDER BY "
      "Firma, Name";
  // Both insert requests carry the same four arguments, written here in the order of Record's id
  // list.
  const std::string aArguments = std::string(" 12206=") + Str(pModule->GetAddressDatabase()) +
                                 " 12207=Adressen 12208=" + aSelect + " 12209=2";
  const std::vector<std::string> aExpected = {
      "12202" + aArguments, "12201" + aArguments, "6304 12217=http://fjord.example 6304=Nordmann",
      "6305 12216= 6305=Nordmann", "6304 12217=HTTPS://fjord.example/ 6304=Nordmann"};
  EXPECT_EQ(aShell.aCalls, aExpected);
  // The order matters: the book goes first, then the shell leaves the frame's dispatcher, and only
  // then is the frame closed, since Pop still needs it.
  pModule->CloseAddressBook();
  pFrame->GetDispatcher().Pop(aShell);
  App().GetDesktop().CloseAll();
}

TEST_F(AddressBookTest, TabAndShiftTabWalkTheRing) {
  AddressBook& rBook = Open(kTwo);
  ASSERT_TRUE(rBook.GetField(ADDRESS_FIRMA).HasFocus());
  Key(win16::VK_TAB);
  EXPECT_TRUE(rBook.GetField(ADDRESS_ABTEILUNG).HasFocus());
  Key(win16::VK_TAB);
  EXPECT_TRUE(rBook.GetField(ADDRESS_VORNAME).HasFocus());
  Key(win16::VK_TAB, true);
  Key(win16::VK_TAB, true);
  EXPECT_TRUE(rBook.GetField(ADDRESS_FIRMA).HasFocus());
  Key(win16::VK_TAB, true);
  EXPECT_TRUE(rBook.GetUndoButton().HasFocus() || rBook.GetDeleteButton().HasFocus() ||
              rBook.GetNewButton().HasFocus())
      << "back from the first: the last that can take the focus";
}

TEST_F(AddressBookTest, TheRecordNumberMovesOnlyToARecord) {
  AddressBook& rBook = Open(kTwo);
  RecordNumberEdit& rNumber = rBook.GetRecordNumberField();
  struct Case {
    const char* pTyped;
    const char* pAfter;
    const char* pName;
  };
  // The cases build on each other: "2" moves to Nordmann, "x1" loses its letter and moves back to
  // Hansen, and the last three must stay there. A number outside 1 to 2 empties the field and
  // moves nothing.
  const Case aCases[] = {{"2", "2", "Nordmann"},
                         {"x1", "1", "Hansen"},
                         {"3", "", "Hansen"},
                         {"0", "", "Hansen"},
                         {"", "", "Hansen"}};
  for (const Case& c : aCases) {
    // Type appends, so without clearing the field first a "2" typed behind "1" would ask for
    // record 12.
    rNumber.SetText(String());
    Type(rNumber, c.pTyped);
    Key(win16::VK_RETURN);
    EXPECT_EQ(Text(rNumber), c.pAfter) << c.pTyped;
    EXPECT_EQ(Text(rBook.GetField(ADDRESS_NAME)), c.pName) << c.pTyped;
  }
}

TEST_F(AddressBookTest, ItsPlaceAndRolledUpStateAreKeptForTheNextTime) {
  AddressBook& rBook = Open(kTwo);
  rBook.SetPosition(Point(40, 50));
  rBook.RollUp();
  // From here on rBook must not be used; the module has already let go of the book.
  EXPECT_TRUE(rBook.OnClose());
  EXPECT_EQ(pModule->GetAddressBook(), nullptr);
  Pump();
  const String aPlace = Config().ReadKey(64, 15611);
  // The place is stored as numbers parted by semicolons, then a comma and the rolled-up flag, as
  // in "5000;-300;200;100,0". So the first token at ';' is the x position, and the second at ','
  // the flag.
  EXPECT_EQ(Str(aPlace.GetToken(0, ';')), "40");
  EXPECT_EQ(Str(aPlace.GetToken(1, ',')), "1");
  ASSERT_TRUE(pModule->OpenAddressBook(true, true));
  EXPECT_EQ(pModule->GetAddressBook()->GetPosition(), Point(40, 50));
  EXPECT_TRUE(pModule->GetAddressBook()->IsRolledUp());
  pModule->CloseAddressBook();
  // A place off the screen comes back onto it.
  Config().WriteKey(64, "5000;-300;200;100,0", 15611);
  ASSERT_TRUE(pModule->OpenAddressBook(true, true));
  const Point aPos = pModule->GetAddressBook()->GetPosition();
  EXPECT_GE(aPos.X(), 0);
  EXPECT_LT(aPos.X(), 1024);
  EXPECT_EQ(aPos.Y(), 0);
  EXPECT_FALSE(pModule->GetAddressBook()->IsRolledUp());
}

TEST_F(AddressBookTest, ARecordNumberListItemNamesItsRecords) {
  CountedRef<SharedNumberList> pList(new SharedNumberList);
  ASSERT_TRUE(pList->Append(3));
  ASSERT_TRUE(pList->Append(12));
  const RecordNumberListItem aItem(12209, pList.Get());
  EXPECT_EQ(Str(aItem.GetValueText()), "3;12");
  const std::unique_ptr<PoolItem> pCopy = aItem.Clone();
  EXPECT_TRUE(*pCopy == aItem);
  // The copy shares the counted list and does not duplicate it.
  EXPECT_EQ(static_cast<const RecordNumberListItem&>(*pCopy).GetList(), pList.Get());
  // An item without a list is valid: it differs from one that has a list and equals another
  // without.
  EXPECT_FALSE(aItem == RecordNumberListItem(12209));
  EXPECT_TRUE(RecordNumberListItem(12209) == RecordNumberListItem(12209));
}

}  // namespace

namespace {

TEST_F(AddressBookTest, AnEmptyBookTakesItsFirstRecords) {
  AddressBook& rBook = Open({});
  EXPECT_FALSE(rBook.GetDeleteButton().IsEnabled());
  Press(rBook.GetNewButton());
  Type(rBook.GetField(ADDRESS_FIRMA), "Acme");
  rBook.GetField(ADDRESS_NAME).SetText("M\xFCller");  // no key of the keyboard types it
  // New stores the pending record before it starts the next. The title counts stored records only,
  // so it shows 1 while the second is still being typed.
  Press(rBook.GetNewButton());
  EXPECT_EQ(Text(rBook), "Address Book ( 1 )");
  Type(rBook.GetField(ADDRESS_FIRMA), "Fjord");
  Press(rBook.GetNextButton());  // stores it, the last: the cursor stays on it
  EXPECT_EQ(Text(rBook), "Address Book ( 2 )");
  Press(rBook.GetPreviousButton());
  EXPECT_EQ(Text(rBook.GetField(ADDRESS_NAME)), "M\xFCller");
  EXPECT_TRUE(rBook.GetModeButton().IsEnabled());
}

}  // namespace

namespace {

TEST_F(AddressBookTest, ANewSourceSettingReopensTheBookOrClosesIt) {
  AddressBook& rBook = Open(kTwo);
  Type(rBook.GetField(ADDRESS_ORT), "!");
  // Another table of the same database: it is asked for, refused, and the book goes.
  modal::Reply(win16::IDNO);
  modal::Reply(win16::IDOK);
  // Boxes shown earlier are in the list too, so the test compares the growth, which must be
  // exactly two.
  const size_t nAsked = modal::Asked().size();
  pModule->SetAddressSource(pModule->GetAddressDatabase(), "Other");
  EXPECT_EQ(pModule->GetAddressBook(), nullptr);
  ASSERT_EQ(modal::Asked().size(), nAsked + 2);
  // rfind with position 0 can match only at the start, so this checks how the message begins and
  // leaves the source's name after it open.
  EXPECT_EQ(modal::Asked().back().text.rfind("The address book cannot open its address source ", 0),
            0u);
  // The change typed before was stored first.
  pModule->SetAddressSource(pModule->GetAddressDatabase(), "Adressen");
  ASSERT_TRUE(pModule->OpenAddressBook(true, true));
  EXPECT_EQ(Text(pModule->GetAddressBook()->GetField(ADDRESS_ORT)), "Bergen!");
}

}  // namespace
