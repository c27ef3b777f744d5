// The address cursor: its SELECT and search filters, moving by index at the edges, writing
// records (a filter dropped, the new record current), and finding the first of equal records.
#include <memory>

#include "addressfixture.h"
#include "app/application.h"
#include "app/messagedialog.h"
#include "core/addresscursor.h"
#include "core/tbxsettings.h"

namespace {

using namespace addresstest;

// Each test gets its own source from the base fixture, with the rows written through one opening
// of the database and read through another.
class AddressCursorTest : public AddressTest {
 protected:
  // A cursor over the default source with the rows, its columns taken.
  std::unique_ptr<AddressCursor> CursorWith(const std::vector<Row>& rRows) {
    // The rows are inserted and that database released before the source is opened again. The two
    // false arguments open what exists, without leave to create.
    CreateSourceWith(rRows);
    TbeDatabase* pDatabase = pModule->OpenAddressSource(false, false);
    // EXPECT, not ASSERT, because a fatal assertion can't leave a function that returns a value. A
    // null database therefore reaches the cursor, and the validity check below reports it too.
    EXPECT_NE(pDatabase, nullptr);
    auto pCursor = std::make_unique<AddressCursor>(pDatabase, pModule);
    // The fixture gives up its own reference here; the tests go on using the cursor without it.
    if (pDatabase) pDatabase->Release();
    InfoMessageDialog aBox(Application::GetMainWindow(), String("missing"));
    pCursor->CheckAccess(aBox);
    EXPECT_TRUE(pCursor->IsValid());
    return pCursor;
  }
  static std::string NameAt(AddressCursor& rCursor) {
    AddressRecord aRecord;
    rCursor.ReadRecord(aRecord);
    return Str(aRecord.GetText(ADDRESS_NAME));
  }
};

// Inserted in the reverse of the select order: by company, then name, the indexes are 0 Alpha
// Adler, 1 Alpha Meyer, 2 Beta Berg. An index taken from the insertion order would fail the tests.
const std::vector<Row> kThree = {{"Beta", "Anna", "Berg", "Berlin", "", ""},
                                 {"Alpha", "Jan", "Meyer", "Hamburg", "", ""},
                                 {"Alpha", "Eva", "Adler", "Berlin", "", ""}};

TEST_F(AddressCursorTest, TheSelectAndTheFilterOfSearchTexts) {
  auto pCursor = CursorWith(kThree);
  EXPECT_EQ(Str(pCursor->GetStatement()),
            "SELECT Firma, Vorname, Name, Strasse, Land, PLZ, Ort, Titel,Position, Anrede, "
            "Kuerzel, Briefanred, TelPriv,TelGesch, FAX, Email, URL, Abteilung FROM \"Adressen\" "
            "ORDER BY Firma, Name");
  EXPECT_EQ(pCursor->GetColumnCount(), 18);

  AddressRecord aSearch;
  // A star makes the condition a LIKE with %, while a text without wildcards is compared with =.
  // The filled fields are joined by AND.
  aSearch.SetText(ADDRESS_NAME, "M*");
  aSearch.SetText(ADDRESS_ORT, "Berlin");
  String aFilter;
  BuildAddressFilter(aFilter, aSearch, *pCursor);
  // The cursor's column names, as the dBase file spells them.
  EXPECT_EQ(Str(aFilter), "NAME LIKE 'M%' AND ORT='Berlin'");

  // A fresh record drops the two earlier conditions. The quote is doubled for SQL, and ? becomes
  // the one-character wildcard _.
  aSearch = AddressRecord();
  aSearch.SetText(ADDRESS_FIRMA, "O'Br?en");
  BuildAddressFilter(aFilter, aSearch, *pCursor);
  EXPECT_EQ(Str(aFilter), "FIRMA LIKE 'O''Br_en'");
  // aFilter still holds the previous condition, so this shows that a search without texts clears
  // it.
  BuildAddressFilter(aFilter, AddressRecord(), *pCursor);
  EXPECT_TRUE(aFilter.IsEmpty());

  pCursor->SetFilter("Ort='Berlin'", false);
  EXPECT_EQ(pCursor->GetCount(), 2u);
  EXPECT_TRUE(pCursor->First());
  EXPECT_EQ(NameAt(*pCursor), "Adler") << "ordered by company, then name";
}

TEST_F(AddressCursorTest, MovesStopAtTheEdges) {
  auto pCursor = CursorWith(kThree);
  ASSERT_EQ(pCursor->GetCount(), 3u);
  // A step beyond an edge answers false and leaves the cursor on a readable record. Goto instead
  // clamps its index and answers true: 7 becomes 2, and -1 becomes 0.
  EXPECT_TRUE(pCursor->First());
  EXPECT_FALSE(pCursor->Previous());
  EXPECT_EQ(pCursor->GetIndex(), 0);
  EXPECT_EQ(NameAt(*pCursor), "Adler");
  EXPECT_TRUE(pCursor->Goto(7)) << "past the end goes to the last";
  EXPECT_EQ(pCursor->GetIndex(), 2);
  EXPECT_EQ(NameAt(*pCursor), "Berg");
  EXPECT_FALSE(pCursor->Next());
  EXPECT_EQ(pCursor->GetIndex(), 2);
  EXPECT_EQ(NameAt(*pCursor), "Berg");
  EXPECT_TRUE(pCursor->Goto(-1)) << "below 0 goes to the first";
  EXPECT_EQ(pCursor->GetIndex(), 0);
  EXPECT_EQ(NameAt(*pCursor), "Adler");
  EXPECT_TRUE(pCursor->Next());
  EXPECT_EQ(NameAt(*pCursor), "Meyer");
  EXPECT_TRUE(pCursor->Last());
  EXPECT_EQ(pCursor->GetIndex(), 2);
  EXPECT_TRUE(pCursor->Previous());
  EXPECT_EQ(NameAt(*pCursor), "Meyer");
}

TEST_F(AddressCursorTest, AnInsertDropsTheFilterAndStandsOnTheNewRecord) {
  auto pCursor = CursorWith(kThree);
  // Only Meyer is left. The record inserted next is from Kiel and would not pass this filter, so
  // the cursor can stand on it only once the filter is gone.
  pCursor->SetFilter("Ort='Hamburg'", true);
  ASSERT_EQ(pCursor->GetCount(), 1u);
  AddressRecord aNew = RecordOf({"Alpha", "Ole", "Bauer", "Kiel", "ole@alpha.example", ""});
  // RecordOf leaves these two fields empty; filling them makes the comparison below cover more
  // than the row's six columns.
  aNew.SetText(ADDRESS_ABTEILUNG, "Sales");
  aNew.SetText(ADDRESS_ANREDE, "Dear Sir");
  ASSERT_TRUE(pCursor->InsertRecord(aNew));
  EXPECT_TRUE(pCursor->GetFilter().IsEmpty());
  EXPECT_EQ(pCursor->GetCount(), 4u);
  EXPECT_EQ(pCursor->GetIndex(), 1) << "Alpha Adler, Alpha Bauer, Alpha Meyer, Beta Berg";
  AddressRecord aRead;
  pCursor->ReadRecord(aRead);
  EXPECT_TRUE(aRead == aNew);

  // The update goes to the record the cursor stands on, the one just inserted. The new name
  // changes its place in the order: Adler 0, Meyer 1, Zander 2, Berg 3.
  aNew.SetText(ADDRESS_NAME, "Zander");
  ASSERT_TRUE(pCursor->UpdateRecord(aNew));
  EXPECT_EQ(pCursor->GetIndex(), 2) << "the changed record moved after Meyer";
  EXPECT_EQ(NameAt(*pCursor), "Zander");
  ASSERT_TRUE(pCursor->DeleteRecord());
  pCursor->SetFilter(String(), true);
  EXPECT_EQ(pCursor->GetCount(), 3u);
  // The two boxes are the questions answered while the source was made; an error box would be a
  // third.
  EXPECT_TRUE(win16::modal::Asked().size() == 2u) << "no error was shown";
}

TEST_F(AddressCursorTest, EqualRecordsAreFoundFirstInSelectOrder) {
  auto pCursor = CursorWith({{"Same", "A", "Twin", "X", "", ""},
                             {"Aaa", "B", "First", "Y", "", ""},
                             {"Same", "A", "Twin", "X", "", ""}});
  // In select order Aaa comes first, so the equal pair has the indexes 1 and 2, and 1 is expected.
  // Starting at -1 shows that the index is written.
  int32_t nIndex = -1;
  EXPECT_TRUE(pCursor->FindRecord(RecordOf({"Same", "A", "Twin", "X", "", ""}), nIndex));
  EXPECT_EQ(nIndex, 1);
  // A miss sets the index to 0, which is also a valid position, so callers must go by the result
  // and not by the index.
  EXPECT_FALSE(pCursor->FindRecord(RecordOf({"Same", "A", "twin", "X", "", ""}), nIndex))
      << "letter case counts";
  EXPECT_EQ(nIndex, 0);
}

TEST_F(AddressCursorTest, SalutationsAreKeptOnceAndNeverEmpty) {
  auto pCursor = CursorWith({});
  EXPECT_EQ(pCursor->GetCount(), 0u);
  // With no records there is nothing to clamp to, so even index 0 fails.
  EXPECT_FALSE(pCursor->Goto(0));
  EXPECT_TRUE(pCursor->AddSalutation("Hi"));
  EXPECT_FALSE(pCursor->AddSalutation("Hi"));
  EXPECT_FALSE(pCursor->AddSalutation(String()));
  // Salutations are compared by exact letters: "Hi" and "hi" are two entries, which gives the
  // count of 2.
  EXPECT_TRUE(pCursor->AddSalutation("hi"));
  EXPECT_EQ(pCursor->GetSalutations().size(), 2u);
}

TEST_F(AddressCursorTest, WithoutTheTableTheCursorIsInvalid) {
  CreateSourceWith({});
  // The setting is "document;table". It is rewritten after the source was made, because making the
  // source writes it too.
  Config().WriteKey(TBX_KEY_ADDRESS_SOURCE, String(kDocument) + String(";Missing"));
  TbeDatabase* pDatabase = pModule->GetDatabase(kDocument, false);
  ASSERT_NE(pDatabase, nullptr);
  AddressCursor aCursor(pDatabase, pModule);
  pDatabase->Release();
  EXPECT_FALSE(aCursor.IsValid());
  EXPECT_EQ(aCursor.GetCount(), 0u);
  EXPECT_FALSE(aCursor.First());
  EXPECT_FALSE(aCursor.Next());
  // A null database is accepted and gives an invalid cursor, just as a missing table does.
  AddressCursor aNone(nullptr, pModule);
  EXPECT_FALSE(aNone.IsValid());
}

}  // namespace
