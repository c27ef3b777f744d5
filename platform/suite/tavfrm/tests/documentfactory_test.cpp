// Document factories as the modules make them: the database's two factories with their one
// filter each, filter access by position, name and number, the URL patterns of the filters'
// data objects, and detection over the application's factories.
#include <memory>
#include <string>
#include <vector>

#include "frameworkfixture.h"
#include "jopersist.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/medium.h"
#include "testdocument.h"

namespace {

// Each kind has its own counter. The counters are template arguments by reference, which need
// static storage, so they cannot be locals of the test.
int nQueryRegistrations = 0;
int nTableRegistrations = 0;

// What differs between the two database factories. The objects are template arguments because the
// registration function receives only the factory and has no other way to learn its kind.
struct DatabaseKind {
  const char* pShortName;
  uint16_t nNumber;
  const char* pFilter;
  const char* pPattern;
  uint16_t nFactoryId;
};
constexpr DatabaseKind kQuery{"Query", 0, "DBQuery", "private:explorer/database/*.pmb#Query:*",
                              3202};
constexpr DatabaseKind kTable{"Table", 1, "DBTable", "private:explorer/database/*.pmb#Table:*",
                              3188};

template <const DatabaseKind& rKind, int& rCount>
void RegisterDatabaseFilter(DocumentFactory& rFactory) {
  // Counts the runs, so the test can show that the registration happens late and only once.
  ++rCount;
  (void)rFactory.AddFilter(rKind.pFilter, "", 0xB00B, 0, "0", "", 0, "", "");
  // Filters are counted from 1 but their data objects from 0. The filter has an empty wildcard, so
  // the URL pattern set here is what detection can find it by.
  rFactory.GetFilter(1)->GetData(0)->SetUrlPattern(rKind.pPattern);
  rFactory.SetApplicationName("tolvane4");
  rFactory.SetFactoryId(rKind.nFactoryId);
}

// As the database bridge makes its factories: no class id, no name, no function, then the
// short name, the factory value 1, the creation function and the number.
template <const DatabaseKind& rKind, int& rCount>
std::unique_ptr<DocumentFactory> MakeDatabaseFactory() {
  auto p = std::make_unique<DocumentFactory>(GlobalName(), String(), nullptr);
  p->Init(rKind.pShortName, 1, nullptr, rKind.nNumber);
  // Only stores the function; it runs when the filters are first needed.
  p->SetFilterRegistration(&RegisterDatabaseFilter<rKind, rCount>);
  return p;
}

using DocumentFactoryTest = FrameworkTest;

TEST_F(DocumentFactoryTest, TheDatabaseFactoriesFiltersAreReachedByPositionNameAndNumber) {
  // The counters live as long as the program, so they are set back in case the test runs more than
  // once in it.
  nQueryRegistrations = nTableRegistrations = 0;
  auto pQuery = MakeDatabaseFactory<kQuery, nQueryRegistrations>();
  auto pTable = MakeDatabaseFactory<kTable, nTableRegistrations>();
  EXPECT_EQ(nQueryRegistrations, 0) << "the filters are registered when first needed";
  // Factories are found by short name in any letter case: "query" finds the one named "Query".
  EXPECT_EQ(App().GetRegistry().FindDocumentFactory("query"), pQuery.get());
  EXPECT_EQ(App().GetRegistry().FindDocumentFactory("Table"), pTable.get());
  // Both factories were made with an empty name, and an empty search must not match it.
  EXPECT_EQ(App().GetRegistry().FindDocumentFactory(""), nullptr);

  struct Case {
    DocumentFactory* pFactory;
    const DatabaseKind& rKind;
  };
  for (const Case& r : {Case{pQuery.get(), kQuery}, Case{pTable.get(), kTable}}) {
    SCOPED_TRACE(r.rKind.pShortName);
    DocumentFactory& rFactory = *r.pFactory;
    EXPECT_EQ(rFactory.GetShortName(), String(r.rKind.pShortName));
    EXPECT_EQ(rFactory.GetFlags(), 1u);
    EXPECT_EQ(rFactory.GetNumber(), r.rKind.nNumber);
    // The first question about the filters sets off the registration. The factory already counts
    // its one filter in the answer.
    EXPECT_EQ(rFactory.GetFilterCount(), 1);
    DocumentFilter* pFilter = rFactory.GetFilter(1);
    ASSERT_NE(pFilter, nullptr);
    EXPECT_EQ(rFactory.GetFilter(0), nullptr) << "position 1 is the first";
    EXPECT_EQ(rFactory.GetFilter(2), nullptr);
    EXPECT_EQ(rFactory.FindFilter(String(r.rKind.pFilter).Lower()), pFilter);
    EXPECT_EQ(rFactory.FindFilter("DBForm"), nullptr);
    // The number of a filter is a value of its own and not its position: this one has number 0 and
    // stands at position 1.
    EXPECT_EQ(rFactory.GetFilterByNumber(0), pFilter);
    EXPECT_EQ(rFactory.GetFilterByNumber(1), nullptr);
    EXPECT_EQ(pFilter->GetName(), String(r.rKind.pFilter));
    EXPECT_EQ(pFilter->GetWildcard(), String());
    EXPECT_EQ(pFilter->GetFlags(), 0xB00B);
    EXPECT_EQ(pFilter->GetFormatId(), 0u);
    EXPECT_EQ(pFilter->GetTypeName(), String("0"));
    EXPECT_EQ(pFilter->GetNumber(), 0);
    EXPECT_EQ(pFilter->GetData(1), nullptr);
    EXPECT_EQ(pFilter->GetFilterData().GetUrlPattern(), String(r.rKind.pPattern));
    EXPECT_EQ(rFactory.GetApplicationName(), String("tolvane4"));
    EXPECT_EQ(rFactory.GetFactoryId(), r.rKind.nFactoryId);
    EXPECT_EQ(&pFilter->GetFactory(), r.pFactory);
  }
  // After all the look-ups above each registration has still run just once.
  EXPECT_EQ(nQueryRegistrations, 1);
  EXPECT_EQ(nTableRegistrations, 1);

  // A content URL finds its factory by the pattern; other marks find none.
  struct UrlCase {
    const char* pUrl;
    DocumentFactory* pFactory;
  };
  // The first URL fits although its ending is in capitals. In the third an s stands where the
  // pattern "#Table:" wants the colon, and the fourth has no mark at all.
  const UrlCase aUrls[] = {
      {"private:explorer/database/C:\\DATA\\DEMO.PMB#Query:Orders", pQuery.get()},
      {"private:explorer/database/C:\\DATA\\demo.pmb#Table:Customers", pTable.get()},
      {"private:explorer/database/C:\\DATA\\demo.pmb#Tables", nullptr},
      {"private:explorer/database/C:\\DATA\\demo.pmb", nullptr},
  };
  for (const UrlCase& r : aUrls) {
    SCOPED_TRACE(r.pUrl);
    Medium aMedium(r.pUrl, MEDIUM_MODE_READ);
    const DocumentFilter* pFound = nullptr;
    const uint32_t nCode = App().GetRegistry().DetectDocument(aMedium, pFound);
    // Code 0 means a filter was found. If no factory fits, the code is FILTER_WRONG_FORMAT and the
    // filter pointer stays null.
    EXPECT_EQ(nCode, r.pFactory ? 0u : FILTER_WRONG_FORMAT);
    EXPECT_EQ(pFound ? &pFound->GetFactory() : nullptr, r.pFactory);
  }
}

TEST_F(DocumentFactoryTest, DetectionPassesItsCodesThroughAndWildcardsServeFiltersWithoutOne) {
  TestDocumentType aType;
  ASSERT_TRUE(WriteMachineFile("C:\\GOOD.BIN", "TDOC body"));
  ASSERT_TRUE(WriteMachineFile("C:\\BAD.BIN", "TDO!"));
  ASSERT_TRUE(WriteMachineFile("C:\\OTHER.BIN", "no tag"));
  ASSERT_TRUE(WriteMachineFile("C:\\NOTE.TXT", "TDOC"));
  ASSERT_TRUE(WriteMachineFile("C:\\NOTE2.TXT", ""));
  struct Case {
    const char* pFile;
    uint32_t nCode;
    const char* pFilter;
  };
  // BAD.BIN has only the beginning of the tag, and the detection's own code reaches the caller.
  // NOTE2.TXT is empty, so its name decides by the wildcard. MISSING.TXT would fit the wildcard
  // too, but the error of the file comes first.
  const Case aCases[] = {
      {"C:\\GOOD.BIN", 0, "Test Document"},
      {"C:\\BAD.BIN", TEST_DETECT_UNREADABLE, nullptr},
      {"C:\\OTHER.BIN", FILTER_WRONG_FORMAT, nullptr},
      // The detection sees the content before any wildcard is asked.
      {"C:\\NOTE.TXT", 0, "Test Document"},
      {"C:\\NOTE2.TXT", 0, "Test Text"},
      {"C:\\MISSING.TXT", ERRCODE_IO_NOTEXISTS, nullptr},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pFile);
    Medium aMedium(r.pFile, MEDIUM_MODE_READ);
    const DocumentFilter* pFound = nullptr;
    EXPECT_EQ(App().GetRegistry().DetectDocument(aMedium, pFound), r.nCode);
    EXPECT_EQ(pFound ? pFound->GetName() : String(), String(r.pFilter ? r.pFilter : ""));
  }
  // Six detections went through the factory, yet its filters were registered once.
  EXPECT_EQ(TestDocumentType::Record().nFilterRegistrations, 1);
  // Variants are the filters' first further text.
  EXPECT_EQ(aType.Factory().GetFilterByNumber(1)->GetName(), String("Test Text"));
}

TEST_F(DocumentFactoryTest, AFilterIsSpecialisedOncePerGraphicFormat) {
  DocumentFactory aFactory("images");
  DocumentFilter* pFilter = aFactory.AddFilter("Pictures", "*.rst", 0x28, 7, "PMrs.rst",
                                               "Pictures", 20032, "", "");
  ASSERT_NE(pFilter, nullptr);
  // Set on the general filter before any format is asked for; the filter for BMP is expected to
  // carry the same pattern.
  pFilter->GetData()->SetUrlPattern("private:pictures/*");
  const DocumentFilter* pBmp = pFilter->GetFormatFilter("BMP");
  ASSERT_NE(pBmp, nullptr);
  EXPECT_NE(pBmp, pFilter);
  // The first request makes the filter of a format and later ones return the same object, with the
  // format's name taken in any letter case.
  EXPECT_EQ(pFilter->GetFormatFilter("bmp"), pBmp);
  EXPECT_NE(pFilter->GetFormatFilter("GIF"), pBmp);
  EXPECT_EQ(pBmp->GetFormatName(), String("BMP"));
  // The special filter takes over name, format id, URL pattern and factory from the general one,
  // and only its format name is its own.
  EXPECT_EQ(pBmp->GetName(), String("Pictures"));
  EXPECT_EQ(pBmp->GetFormatId(), 7u);
  EXPECT_EQ(pBmp->GetFilterData().GetUrlPattern(), String("private:pictures/*"));
  EXPECT_EQ(&pBmp->GetFactory(), &aFactory);
  // Asking for formats leaves the general filter as it was, without a format name.
  EXPECT_EQ(pFilter->GetFormatName(), String());
}

TEST_F(DocumentFactoryTest, TheClassFactoryOfTheDocumentsSitsBelowTheLibrarysFactoryOfDocuments) {
  GlobalName aId;
  ASSERT_TRUE(aId.MakeId("02B3B7E1-4225-11D0-89CA-008029E4B0B1"));
  DocumentFactory aFactory(aId, "EqDocShell", nullptr);
  aFactory.Init("equorn4", 5, nullptr, 60);
  aFactory.SetTypeFile("equorn4.knh");
  // Puts the library's class factory above this one, which is what the Is check below relies on.
  aFactory.PutSuperClass(JoPersist::ClassFactory());
  aFactory.RegisterClass();
  // The look-up by class id returns the very object inside aFactory and not a copy.
  EXPECT_EQ(JoFactory::Find(aId), &aFactory.GetClassFactory());
  EXPECT_TRUE(aFactory.GetClassFactory().Is(JoPersist::ClassFactory()));
  EXPECT_EQ(aFactory.GetClassFactory().GetClassName(), String("EqDocShell"));
  EXPECT_EQ(aFactory.GetTypeFile(), String("equorn4.knh"));
  // The factory answers to its short name as well as to its class name, both in any letter case.
  EXPECT_TRUE(aFactory.IsNamed("EQUORN4"));
  EXPECT_TRUE(aFactory.IsNamed("eqdocshell"));
  EXPECT_EQ(aFactory.CreateDocument(0), nullptr) << "no creation function";
}

}  // namespace
