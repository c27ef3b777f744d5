// The chart, formula and image document types while their libraries are not loaded, and with
// the suite's libraries loaded from the module folder: the filters in their order with their
// exchange formats, the class id and version mappings, the factory hand-over, the three
// detections over files of the machine, the forwarders, and the database module itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/clipboard.h"
#include "app/eqmodulestub.h"
#include "app/plwmodulestub.h"
#include "app/rstmodulestub.h"
#include "app/tbxmodulestub.h"
#include "app/tlvdocumenttype.h"
#include "app/tlvforwarders.h"
#include "jolib.h"
#include "kutils/countedobject.h"
#include "kutils/stream.h"
#include "officefixture.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/medium.h"
#include "win16/machine.h"

namespace {

// The four bits combine to 0x740. Both fixtures pass this same mask, so they differ in the machine
// configuration alone.
constexpr uint32_t kTypes = 0x40 | 0x100 | 0x200 | 0x400;
// The formula detection answers this for bytes it does not recognise, and both the formula and the
// image detection answer it for a medium that already carries an error. The chart detection
// differs: it answers 283 or the medium's own code.
constexpr uint32_t kCannotTell = 0xFFFFFFFF;

// One expected row for a filter. A null pFormat stands for a filter without an exchange format,
// whose format id must be 0. There is no field for the second text, because ExpectFilters wants it
// empty in each row.
struct FilterCase {
  const char* pName;
  const char* pWildcard;
  uint16_t nFlags;
  const char* pFormat;
  const char* pTypeName;
  const char* pUserText;
  uint16_t nNumber;
  const char* pText1;
};

// The position of a row in aCases is the expected position of the filter, so swapping two rows
// fails. The count is asserted before the loop, which keeps GetFilter within the registered
// filters. A failed ASSERT leaves this helper only; the calling test goes on with its next
// factory.
void ExpectFilters(DocumentFactory* pFactory, const std::vector<FilterCase>& aCases) {
  ASSERT_NE(pFactory, nullptr);
  ASSERT_EQ(pFactory->GetFilterCount(), aCases.size());
  for (uint16_t n = 0; n < aCases.size(); ++n) {
    const FilterCase& c = aCases[n];
    // Filters are numbered from 1 while the rows start at 0, so row 0 is compared with filter 1.
    const DocumentFilter* p = pFactory->GetFilter(static_cast<uint16_t>(n + 1));
    SCOPED_TRACE(c.pName);
    EXPECT_EQ(p->GetName(), String(c.pName));
    EXPECT_EQ(p->GetWildcard(), String(c.pWildcard));
    EXPECT_EQ(p->GetFlags(), c.nFlags);
    EXPECT_EQ(p->GetFormatId(), c.pFormat ? Clipboard::RegisterFormat(String(c.pFormat)) : 0u);
    // Without this check a registration that gave 0 on both sides of the comparison above would
    // pass as equal.
    if (c.pFormat) {
      EXPECT_NE(p->GetFormatId(), 0u);
    }
    EXPECT_EQ(p->GetTypeName(), String(c.pTypeName));
    EXPECT_EQ(p->GetUserText(), String(c.pUserText));
    EXPECT_EQ(p->GetNumber(), c.nNumber);
    EXPECT_EQ(p->GetText1(), String(c.pText1));
    EXPECT_TRUE(p->GetText2().IsEmpty());
  }
}

// The folder "c" below the machine's root is what the tests open as drive C:, so "PLAIN.PMS" is
// read back as C:\PLAIN.PMS. Binary mode keeps the bytes as given. The temporary stream closes at
// the end of the statement, so the file is complete when the caller opens it.
void WriteFile(win16::Machine& rMachine, const char* pName, const std::string& rBytes) {
  std::ofstream(rMachine.Root() / "c" / pName, std::ios::binary) << rBytes;
}

// A 1 x 1 BMP file of 24 bits a pixel.
std::string OnePixelBmp() {
  // 58 bytes are the 14 of the file header, the 40 of the info header and one pixel row, whose 3
  // bytes are padded to a multiple of 4.
  std::string a(58, '\0');
  // Writes the low byte first, as the BMP format wants it: 58 becomes 3A 00 00 00.
  auto Put32 = [&a](size_t n, uint32_t v) {
    for (int i = 0; i < 4; ++i) a[n + size_t(i)] = char(v >> (8 * i) & 0xFF);
  };
  a[0] = 'B';
  a[1] = 'M';
  Put32(2, 58);
  // The pixels start at 54, the sum of the two headers, 14 + 40.
  Put32(10, 54);
  Put32(14, 40);
  Put32(18, 1);
  Put32(22, 1);
  // Planes and bits per pixel are 16-bit fields. Their high bytes stay 0 from the construction of
  // the string, so setting the low byte is enough.
  a[26] = 1;
  a[28] = 24;
  // The one pixel in the order blue, green, red; byte 57 stays 0 as the row's padding.
  a[54] = '\x10';
  a[55] = '\x20';
  a[56] = '\x30';
  return a;
}

// Makes a storage file with one stream. With a null pStream the stream is called "Other", which
// gives a proper storage that lacks the name a detection looks for. The first step that fails and
// is checked ends it with false.
bool MakeStorage(const char* pFile, const char* pStream) {
  JoStorage aStorage(pFile, 0x0803);
  if (pStream) {
    CountedRef<JoStream> p = aStorage.OpenStream(pStream, 0x0803);
    if (!p) return false;
    // Four bytes without the terminating zero. They are no real document, so a detection that
    // accepts this file cannot depend on a valid content.
    p->Write("data", 4);
    if (!p->Commit()) return false;
  } else {
    CountedRef<JoStream> p = aStorage.OpenStream("Other", 0x0803);
    if (!p || !p->Commit()) return false;
  }
  // The stream is committed first, and its reference has ended with the block above. The storage's
  // own commit then comes last, taking in the finished stream.
  return aStorage.Commit();
}

// A reference handed to a forwarder; it tells when the last one went.
class Probe final : public CountedObject {
 public:
  // The flag belongs to the test and is held by reference, so it must outlive the probe.
  explicit Probe(bool& rGone) : rFlag(rGone) {}
  ~Probe() override { rFlag = true; }

 private:
  bool& rFlag;
};

class DocumentTypeTest : public OfficeTest {
 protected:
  DocumentTypeTest() : OfficeTest(kTypes) {}
};

// Names a folder that is not there, so a stub that tries to load its library finds none.
win16::MachineConfig WithoutModules() {
  win16::MachineConfig aConfig;
  aConfig.moduleDir = "/nonexistent/knsuite-modules";
  return aConfig;
}

// The same document types are installed as in the other fixture, and their factories exist here
// too. What fails is the loading of the libraries behind them.
class MissingTypeTest : public OfficeTest {
 protected:
  MissingTypeTest() : OfficeTest(kTypes, WithoutModules()) {}
};

}  // namespace

// The body runs inside the application's main, while the factories are registered. An ASSERT that
// fails in the lambda leaves the lambda, not the whole test.
TEST_F(DocumentTypeTest, TheFiltersAreRegisteredInOrderWithTheirExchangeFormats) {
  RunMain([](TestOfficeApplication& rApp) {
    // Both chart filters share wildcard, flags and type name, so the name and the exchange format
    // are what tells them apart. Version 4.0 comes first, and the chart detection answers with it
    // when it is given no filter.
    ExpectFilters(rApp.GetRegistry().FindDocumentFactory("plotwell4"),
                  {{"Plotwell 4.0", "*.pms", 0x23, "PlotwellDocument 4.0", "KNpw0.pms", "Plotwell 4.0", 20020, ""},
                   {"Plotwell 3.0", "*.pms", 0x23, "PlotwellDocument", "KNpw0.pms", "Plotwell 3.0", 20020, ""}});
    // This factory is looked up as "EqDocShell", though the short name checked further down is
    // "equorn4". The two oldest formats have no exchange format and carry the flags 0x43 instead
    // of 0x23.
    ExpectFilters(rApp.GetRegistry().FindDocumentFactory("EqDocShell"),
                  {{"Equorn 4.0", "*.eqf", 0x23, "EquornDocument 4.0", "KNeq0.eqf", "OS2", 20602, "0"},
                   {"Equorn 3.0", "*.eqf", 0x23, "EquornDocument", "KNeq0.eqf", "OS2", 20602, "0"},
                   {"Equorn 2.0", "*.eqf", 0x43, nullptr, "PMmf0.eqf", "OS2", 20602, "1"},
                   {"Formeleditor DOS", "*.frm", 0x43, nullptr, "TEXT0.frm", "OS2", 20602, "2"}});
    // Version 3.0 comes first here, the reverse of the chart. The image detection takes its answer
    // from filter 1, which is why a recognised BMP comes back under the name "Rastova 3.0".
    ExpectFilters(rApp.GetRegistry().FindDocumentFactory("rastova4"),
                  {{"Rastova 3.0", "*.rst", 0x28, "RastovaDocument", "PMrs.rst", "Rastova 3.0", 20032, ""},
                   {"Rastova 4.0", "*.rst", 0x28, "RastovaDocument 4.0", "PMrs.rst", "Rastova 4.0", 20032, ""}});
    // The database filters have neither a wildcard nor an exchange format, so their format id must
    // be 0.
    ExpectFilters(rApp.GetRegistry().FindDocumentFactory("Query"),
                  {{"DBQuery", "", 0xB00B, nullptr, "0", "", 0, ""}});
    ExpectFilters(rApp.GetRegistry().FindDocumentFactory("Table"),
                  {{"DBTable", "", 0xB00B, nullptr, "0", "", 0, ""}});

    struct Factory {
      DocumentFactory* p;
      const char* pShort;
      uint32_t nValue;
      uint16_t nNumber;
      const char* pTypeFile;
    };
    // The stubs are asked directly here, not through the registry, so this also shows that each
    // stub holds a factory of its own kind.
    for (const Factory& f :
         {Factory{PlwModuleStub::GetDocumentType().GetFactory(), "plotwell4", 5, 50, ""},
          Factory{EqModuleStub::GetDocumentType().GetFactory(), "equorn4", 5, 60, "equorn4.knh"},
          Factory{RstModuleStub::GetDocumentType().GetFactory(), "rastova4", 5, 70, ""},
          Factory{TbxModuleStub::GetQueryFactory(), "Query", 1, 0, ""},
          Factory{TbxModuleStub::GetTableFactory(), "Table", 1, 1, ""}}) {
      SCOPED_TRACE(f.pShort);
      EXPECT_EQ(f.p->GetShortName(), String(f.pShort));
      EXPECT_EQ(f.p->GetFlags(), f.nValue);
      EXPECT_EQ(f.p->GetNumber(), f.nNumber);
      EXPECT_EQ(f.p->GetTypeFile(), String(f.pTypeFile));
    }
    DocumentFactory* pQuery = TbxModuleStub::GetQueryFactory();
    EXPECT_EQ(pQuery->GetFilter(1)->GetFilterData().GetUrlPattern(),
              String("private:explorer/database/*.pmb#Query:*"));
    EXPECT_EQ(pQuery->GetApplicationName(), String("tolvane4"));
    EXPECT_EQ(pQuery->GetFactoryId(), 3202);
    EXPECT_EQ(TbxModuleStub::GetTableFactory()->GetFactoryId(), 3188);
    // The compound-object class of each document type, below the library's document base.
    const GlobalName aChart(0x02B3B7E0, 0x4225, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1);
    // The lookup goes by class id, so a null result means that the chart's class was not attached
    // under this id.
    const JoFactory* pClass = JoFactory::Find(aChart);
    ASSERT_NE(pClass, nullptr);
    EXPECT_EQ(pClass->GetClassName(), String("PlwChartDocShell"));
    EXPECT_TRUE(pClass->Is(JoPersist::ClassFactory()));
  });
}

// Runs without RunMain, so the mappings must work from the set-up of the fixture alone. The
// version 3450 belongs to the 3.0 class id and 3580 to the 4.0 class id, in both directions.
TEST_F(DocumentTypeTest, ClassIdsAndVersionsMapBothWays) {
  struct Case {
    TlvDocumentType& rType;
    GlobalName a40;
    GlobalName a30;
  };
  const Case aCases[] = {
      {PlwModuleStub::GetDocumentType(),
       GlobalName(0x02B3B7E0, 0x4225, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1),
       GlobalName(0xFB9C99E0, 0x2C6D, 0x101C, 0x8E, 0x2C, 0x00, 0x00, 0x1B, 0x4C, 0xC7, 0x11)},
      {EqModuleStub::GetDocumentType(),
       GlobalName(0x02B3B7E1, 0x4225, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1),
       GlobalName(0xD4590460, 0x35FD, 0x101C, 0xB1, 0x2A, 0x04, 0x02, 0x1C, 0x00, 0x70, 0x02)},
      {RstModuleStub::GetDocumentType(),
       GlobalName(0x447BB8A0, 0x41FB, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1),
       GlobalName(0xEA60C941, 0x2C6C, 0x101C, 0x8E, 0x2C, 0x00, 0x00, 0x1B, 0x4C, 0xC7, 0x11)},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.rType.GetInfo().pShortName);
    EXPECT_EQ(c.rType.GetClassId(3450), c.a30);
    EXPECT_EQ(c.rType.GetClassId(3580), c.a40);
    // The version 0 falls back to the 4.0 class id. The way back does not return it: the version
    // of that id is 3580.
    EXPECT_EQ(c.rType.GetClassId(0), c.a40);
    EXPECT_EQ(c.rType.GetVersion(c.a40), 3580);
    EXPECT_EQ(c.rType.GetVersion(c.a30), 3450);
    // An empty class id belongs to no version and gives 0.
    EXPECT_EQ(c.rType.GetVersion(GlobalName()), 0);
  }
  // The 4.0 ids of formula and chart differ in one digit, 02B3B7E1 against 02B3B7E0. The chart
  // must still answer 0 for the formula's id, so the comparison has to take in the whole first
  // part.
  EXPECT_EQ(PlwModuleStub::GetDocumentType().GetVersion(aCases[1].a40), 0);
}

// HandOver takes the field by reference and returns what the field holds afterwards. A null field
// receives the type's factory; a field that is already set keeps its own.
TEST_F(DocumentTypeTest, TheHandOverFillsAnEmptyFieldOnly) {
  RunMain([](TestOfficeApplication&) {
    TlvDocumentType& rType = PlwModuleStub::GetDocumentType();
    DocumentFactory* pField = nullptr;
    EXPECT_EQ(rType.HandOver(pField), rType.GetFactory());
    EXPECT_EQ(pField, rType.GetFactory());
    // A plain factory of the test, distinct from the type's, so that an overwritten field would
    // show.
    DocumentFactory aOwn;
    DocumentFactory* pOwn = &aOwn;
    EXPECT_EQ(rType.HandOver(pOwn), &aOwn);
    EXPECT_EQ(pOwn, &aOwn);
  });
}

// The machine is captured by reference because the files are written to its C: drive inside the
// lambda. Each row opens its own medium, so an error set for one row does not reach the next.
TEST_F(DocumentTypeTest, TheChartIsToldByItsStorageStream) {
  win16::Machine& rMachine = Machine();
  RunMain([&rMachine](TestOfficeApplication&) {
    ASSERT_TRUE(MakeStorage("C:\\CHART.PMS", "PlotwellDocument"));
    ASSERT_TRUE(MakeStorage("C:\\OTHER.PMS", nullptr));
    WriteFile(rMachine, "PLAIN.PMS", "not a storage at all");
    DocumentFactory* pChart = PlwModuleStub::GetDocumentType().GetFactory();
    struct Case {
      const char* pFile;
      uint32_t nSetError;
      // The filter handed in. With "Plotwell 3.0" given, the detection keeps it instead of putting
      // 4.0 in its place.
      const DocumentFilter* pGiven;
      uint16_t nMode;
      uint32_t nCode;
      const char* pFilter;
    };
    // The first three rows read the same chart file. The mode 1 alone turns its result into 283,
    // which is also the answer for a storage without the chart stream and for a file that is no
    // storage. Of the medium errors, 0x80000123 has the top bit set and lets the detection go on
    // to 0, while 0x4000000F stops it and comes back as 0x0F, without its high bits.
    const Case aCases[] = {
        {"C:\\CHART.PMS", 0, nullptr, 0, 0, "Plotwell 4.0"},
        {"C:\\CHART.PMS", 0, pChart->FindFilter("Plotwell 3.0"), 0, 0, "Plotwell 3.0"},
        {"C:\\CHART.PMS", 0, nullptr, 1, 283, nullptr},
        {"C:\\CHART.PMS", 0x80000123, nullptr, 0, 0, "Plotwell 4.0"},  // a warning only
        {"C:\\CHART.PMS", 0x4000000F, nullptr, 0, 0x0F, nullptr},
        {"C:\\OTHER.PMS", 0, nullptr, 0, 283, nullptr},
        {"C:\\PLAIN.PMS", 0, nullptr, 0, 283, nullptr},
    };
    for (const Case& c : aCases) {
      SCOPED_TRACE(std::string(c.pFile) + " " + std::to_string(c.nSetError));
      Medium aMedium(c.pFile, MEDIUM_MODE_READ);
      // The error is set after the medium was opened and before the detection asks for it; 0
      // leaves the medium as it is.
      if (c.nSetError) aMedium.SetError(c.nSetError);
      // A copy for each row, since DetectFilter takes the filter by reference and may replace it.
      const DocumentFilter* pFilter = c.pGiven;
      EXPECT_EQ(PlwModuleStub::DetectFilter(aMedium, pFilter, 0, c.nMode), c.nCode);
      if (c.pFilter) {
        ASSERT_NE(pFilter, nullptr);
        EXPECT_EQ(pFilter->GetName(), String(c.pFilter));
      }
    }
    // A file that does not exist must give some error, whichever it is, and must leave the filter
    // null.
    Medium aMissing("C:\\NONE.PMS", MEDIUM_MODE_READ);
    const DocumentFilter* pNone = nullptr;
    EXPECT_NE(PlwModuleStub::DetectFilter(aMissing, pNone, 0, 0), 0u);
    EXPECT_EQ(pNone, nullptr);
  });
}

// The detection reads from the stream's current position and puts the position back, so that a
// later reader finds the stream as it was. The files lie on both sides of the shortest length that
// is still recognised.
TEST_F(DocumentTypeTest, TheFormulaIsToldByItsFirstBytesWithoutMovingTheStream) {
  win16::Machine& rMachine = Machine();
  RunMain([&rMachine](TestOfficeApplication&) {
    // The smallest DOS formula that is recognised: 42 bytes with 4A 4A 01 at the start and the
    // name at offset 28. The row SHORTDOS cuts it to 41 bytes and is refused.
    std::string aDos(42, '\0');
    aDos[0] = aDos[1] = '\x4A';
    aDos[2] = 1;
    std::memcpy(aDos.data() + 28, "Formel", 7);
    ASSERT_TRUE(MakeStorage("C:\\STORED.EQF", "EquornDocument"));
    struct Case {
      const char* pFile;
      std::string aBytes;
      uint32_t nPos;
      uint32_t nCode;
      const char* pFilter;
    };
    // OLD holds the four bytes 63 19 03 03 at the start. OFFSET holds them at position 2 and is
    // read from there, and SHORT has just three of them. NOTNAMED swaps six letters for six
    // others, so its length stays 42 and the wrong name alone refuses it. The lengths are given
    // explicitly with the byte strings.
    const Case aCases[] = {
        {"STORED.EQF", "", 0, 0, "Equorn 4.0"},
        {"OLD.EQF", std::string("\x63\x19\x03\x03rest", 8), 0, 0, "Equorn 2.0"},
        {"OFFSET.EQF", std::string("xx\x63\x19\x03\x03", 6), 2, 0, "Equorn 2.0"},
        {"DOS.FRM", aDos, 0, 0, "Formeleditor DOS"},
        {"SHORT.EQF", std::string("\x63\x19\x03", 3), 0, kCannotTell, nullptr},
        {"SHORTDOS.FRM", aDos.substr(0, 41), 0, kCannotTell, nullptr},
        {"EMPTY.EQF", "", 0, kCannotTell, nullptr},
        {"GARBAGE.EQF", std::string(100, 'g'), 0, kCannotTell, nullptr},
        {"NOTNAMED.FRM", std::string(aDos).replace(28, 6, "Formal"), 0, kCannotTell, nullptr},
    };
    for (const Case& c : aCases) {
      SCOPED_TRACE(c.pFile);
      // The storage was made before the loop; writing the row's empty bytes would destroy it.
      if (std::string(c.pFile) != "STORED.EQF") WriteFile(rMachine, c.pFile, c.aBytes);
      Medium aMedium(String("C:\\") + c.pFile, MEDIUM_MODE_READ);
      // A storage is told by its stream name and gets no input stream here, so the seek and the
      // position check are skipped for it.
      Stream* pStream = aMedium.IsStorage() ? nullptr : aMedium.GetInStream();
      if (pStream) pStream->Seek(c.nPos);
      const DocumentFilter* pFilter = nullptr;
      EXPECT_EQ(EqModuleStub::DetectFilter(aMedium, pFilter, 0, 0), c.nCode);
      // The position must be back at the row's start whether or not the file was recognised.
      if (pStream) {
        EXPECT_EQ(pStream->Tell(), c.nPos);
      }
      // Checks both ways: a recognised file has a filter, and a refused one leaves the pointer
      // null.
      EXPECT_EQ(pFilter != nullptr, c.pFilter != nullptr);
      if (c.pFilter && pFilter) {
        EXPECT_EQ(pFilter->GetName(), String(c.pFilter));
      }
    }
    // The loop has just recognised this file, so the different answer comes from the error alone.
    Medium aFailed("C:\\OLD.EQF", MEDIUM_MODE_READ);
    aFailed.SetError(0x0F);
    const DocumentFilter* pFilter = nullptr;
    EXPECT_EQ(EqModuleStub::DetectFilter(aFailed, pFilter, 0, 0), kCannotTell);
  });
}

TEST_F(DocumentTypeTest, AnImageIsToldByTheGraphicImport) {
  win16::Machine& rMachine = Machine();
  RunMain([&rMachine](TestOfficeApplication&) {
    WriteFile(rMachine, "PICTURE.BMP", OnePixelBmp());
    // 30 bytes end inside the info header, which runs up to byte 54. The file starts like a BMP
    // but holds neither its full header nor a pixel.
    WriteFile(rMachine, "BROKEN.BMP", OnePixelBmp().substr(0, 30));
    WriteFile(rMachine, "TEXT.RST", "no picture");
    DocumentFactory* pImage = RstModuleStub::GetDocumentType().GetFactory();
    {
      Medium aMedium("C:\\PICTURE.BMP", MEDIUM_MODE_READ);
      const DocumentFilter* pFilter = nullptr;
      EXPECT_EQ(RstModuleStub::DetectFilter(aMedium, pFilter, 0, 0), 0u);
      ASSERT_NE(pFilter, nullptr);
      EXPECT_EQ(pFilter->GetFormatName(), String("BMP"));
      // Compares pointers, so GetFormatFilter has to give the same filter object for "BMP" on each
      // call. That object bears the name of filter 1 and the format name "BMP".
      EXPECT_EQ(pFilter, pImage->GetFilter(1)->GetFormatFilter(String("BMP")));
      EXPECT_EQ(pFilter->GetName(), String("Rastova 3.0"));
    }
    for (const char* pFile : {"C:\\BROKEN.BMP", "C:\\TEXT.RST"}) {
      Medium aMedium(pFile, MEDIUM_MODE_READ);
      const DocumentFilter* pFilter = nullptr;
      EXPECT_EQ(RstModuleStub::DetectFilter(aMedium, pFilter, 0, 0), 3861u) << pFile;
      EXPECT_EQ(pFilter, nullptr);
    }
    // A private: name gets its own code 525, not the 3861 of a file that holds no picture.
    Medium aPrivate("private:factory/rastova4", MEDIUM_MODE_READ);
    const DocumentFilter* pFilter = nullptr;
    EXPECT_EQ(RstModuleStub::DetectFilter(aPrivate, pFilter, 0, 0), 525u);
    // The same file gave 0 above; with an error set beforehand the detection gives up on it.
    Medium aFailed("C:\\PICTURE.BMP", MEDIUM_MODE_READ);
    aFailed.SetError(0x0F);
    EXPECT_EQ(RstModuleStub::DetectFilter(aFailed, pFilter, 0, 0), kCannotTell);
    // Both image filters carry the detection; the framework finds a BMP through them.
    for (uint16_t n = 1; n <= 2; ++n)
      EXPECT_EQ(pImage->GetFilter(n)->GetDetectFunction(), &RstModuleStub::DetectFilter);
    // A fresh medium, since the error set above stays with aFailed. The framework is given the
    // image factory as its sole candidate.
    Medium aFound("C:\\PICTURE.BMP", MEDIUM_MODE_READ);
    DocumentFactory* aAll[] = {pImage};
    EXPECT_EQ(DocumentFactory::Detect(aAll, aFound, pFilter), 0u);
  });
}

// Each forwarder that takes a counted object owns the reference passed to it, even when there is
// no library to pass it on to. Keeping it would leak the object; here the answer must be 0 and the
// object must be gone.
TEST_F(MissingTypeTest, ForwardersWithoutTheirLibraryAnswer0AndLetTheirReferenceGo) {
  RunMain([](TestOfficeApplication&) {
    using Call = intptr_t (*)(CountedObject*);
    // Lambdas without captures convert to one function pointer type, so forwarders with different
    // parameters fit into one table.
    const Call aCounted[] = {
        [](CountedObject* p) { return PlwUpdateClipbrd(p, 1); },
        [](CountedObject* p) { return PlwUpdateStream(p, 1, 2); },
        [](CountedObject* p) { return PlwUpdate(p, 1, 2); },
        [](CountedObject* p) { return PlwUpdateAttr(p, 1, 2, 3); },
        [](CountedObject* p) { return PlwGetChartData(p); },
        [](CountedObject* p) { return PlwGetModel(p); },
        [](CountedObject* p) { return RstUpdateClipbrd(p, 1); },
        [](CountedObject* p) { return RstUpdate(p, 1, 2); },
        [](CountedObject* p) { return RstGetBitmap(p, 1); },
        [](CountedObject* p) { return RstUpdateGraphic(p, 1, 2); },
        [](CountedObject* p) { return RstGetGraphic(p, 1); },
    };
    for (const Call pCall : aCounted) {
      bool bGone = false;
      // Made on the heap because the last release deletes it. The AddRef makes the one reference
      // that the forwarder has to give back; if it did not, bGone would stay false.
      auto* pProbe = new Probe(bGone);
      pProbe->AddRef();
      EXPECT_EQ(pCall(pProbe), 0);
      EXPECT_TRUE(bGone);
    }
    // These forwarders take plain numbers, so there is no reference to let go and the answer 0 is
    // the whole check.
    EXPECT_EQ(PlwCreateDiagramAutoPilotDlg(1, 2, 3, 4, 5), 0);
    EXPECT_EQ(PlwChangeChartData(1, 2), 0);
    EXPECT_EQ(PlwCreateOptionsDlg(1, 2, 3), 0);
    EXPECT_EQ(PlwNewMemChartNone(), 0);
    EXPECT_EQ(PlwNewMemChartXY(1), 0);
    EXPECT_EQ(PlwNewMemChartCopy(1), 0);
    EXPECT_EQ(RstReplaceGraphic(1, 2), 0);
    EXPECT_EQ(PlwModuleStub::GetDocumentType().CreateDocument(), nullptr);
    JoObject* pObject = nullptr;
    // Creation through the class factory fails the same way: it returns null and leaves the out
    // pointer null.
    EXPECT_EQ(PlwModuleStub::GetDocumentType().GetFactory()->GetClassFactory().Create(&pObject),
              nullptr);
    EXPECT_EQ(pObject, nullptr);
  });
}

TEST_F(DocumentTypeTest, TheSuitesLibrariesAreBoundFromTheModuleFolder) {
  RunMain([](TestOfficeApplication& rApp) {
    // The forwarders reach the libraries' entries, which take the new reference.
    bool bGone = false;
    auto* pProbe = new Probe(bGone);
    pProbe->AddRef();
    // The library's entry answers its argument plus one, 41 to 42, and 7 to 8 below. A forwarder
    // without its library would answer 0, so these results show that the call arrived.
    EXPECT_EQ(PlwUpdate(pProbe, 41, 0), 42);
    EXPECT_TRUE(bGone);
    EXPECT_EQ(RstReplaceGraphic(7, 0), 8);
    EXPECT_NE(PlwModuleStub::GetDocumentType().GetFactory(), nullptr);
    // The slot holds the stub. Loading it must give the library's own module, which is not of the
    // stub's type.
    for (const uint16_t nSlot : {uint16_t{25}, uint16_t{26}, uint16_t{27}}) {
      Module* pStub = TlvModuleStub::GetSlotModule(nSlot);
      ASSERT_NE(pStub, nullptr);
      Module* pLoaded = pStub->Load();
      EXPECT_NE(pLoaded, nullptr) << nSlot;
      // The null test is needed because the EXPECT above does not stop the loop when loading
      // fails.
      EXPECT_FALSE(pLoaded && pLoaded->IsA(TlvModuleStub::StaticType()));
    }
    // The chart library's document writes its stream; the chart detection tells it.
    DocumentShell* pChart = PlwModuleStub::GetDocumentType().CreateObject(0);
    ASSERT_NE(pChart, nullptr);
    {
      // Keeps the document alive through the block. Both references end with the block, before the
      // file is opened again for the detection.
      CountedRef<DocumentShell> aHold(pChart);
      CountedRef<JoStorage> pStorage(new JoStorage("C:\\SAVED.PMS", 0x0803));
      ASSERT_TRUE(pChart->InitNew(pStorage.Get()));
      // The order matters: the document writes into the storage it got from InitNew, the storage
      // then commits that to the file, and HandsOff makes the document let go of the storage
      // before the references end.
      ASSERT_TRUE(pChart->Save());
      ASSERT_TRUE(pStorage->Commit());
      pChart->HandsOff();
    }
    Medium aMedium("C:\\SAVED.PMS", MEDIUM_MODE_READ);
    const DocumentFilter* pFilter = nullptr;
    EXPECT_EQ(PlwModuleStub::DetectFilter(aMedium, pFilter, 0, 0), 0u);
    JoObject* pObject = nullptr;
    // The result comes as void*, and pObject receives the object part separately. The two
    // addresses need not be equal, so the release below goes through pMade, which must point to
    // the DocumentShell itself.
    void* pMade = PlwModuleStub::GetDocumentType().GetFactory()->GetClassFactory().Create(&pObject);
    ASSERT_NE(pMade, nullptr);
    EXPECT_NE(pObject, nullptr);
    static_cast<DocumentShell*>(pMade)->Release();
    const auto& aCalls = rApp.GetCallLog().GetCalls();
    // Finds the PlwUpdate call made above by its first argument, 41.
    EXPECT_NE(std::find_if(aCalls.begin(), aCalls.end(),
                           [](const LoggedCall& c) { return c.aStep == "plw.PlwUpdate" && c.nId == 41; }),
              aCalls.end());
  });
}

// While the application runs, the module shares the stub's two factories and its slot points to
// it. After RunMain the fixture's application still exists, so the checks behind it can show that
// interfaces, registration and slot were cleared.
TEST_F(DocumentTypeTest, TheDatabaseModuleTakesTheStubsFactoriesAndLeavesNothingBehind) {
  RunMain([](TestOfficeApplication& rApp) {
    DocumentFactory* pQuery = TbxModuleStub::GetQueryFactory();
    DocumentFactory* pTable = TbxModuleStub::GetTableFactory();
    Module* pModule = rApp.GetDatabaseModule();
    ASSERT_NE(pModule, nullptr);
    EXPECT_EQ(TbxModuleBase::GetSlotModule(), pModule);
    // An unchecked cast; the comparison with the slot just above is what shows the module to be
    // the expected one.
    auto* pBase = static_cast<TbxModuleBase*>(pModule);
    EXPECT_EQ(pBase->pQueryFactory, pQuery);
    EXPECT_EQ(pBase->pTableFactory, pTable);
    EXPECT_NE(rApp.FindInterface(360), nullptr);
    // What the library makes of a query, once it makes documents, is the framework's to end.
    if (DocumentShell* pDocument = TbxModuleStub::CreateObjTbxQueryDocShDll(0)) pDocument->Release();
  });
  EXPECT_EQ(App().FindInterface(360), nullptr);
  EXPECT_EQ(App().FindInterface(361), nullptr);
  EXPECT_EQ(App().GetRegistry().FindDocumentFactory("Query"), nullptr);
  EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
}

TEST_F(DocumentTypeTest, TheDatabaseStubsEndDropsTheApplicationsCachedModule) {
  RunMain([](TestOfficeApplication& rApp) {
    // This first request makes the application keep the module, without which the check after
    // Uninstall would show nothing.
    ASSERT_NE(rApp.GetDatabaseModule(), nullptr);
    TbxModuleStub::Uninstall();
    EXPECT_EQ(TbxModuleBase::GetSlotModule(), nullptr);
    // The application must drop its kept pointer, and must not make a second module when asked
    // again.
    EXPECT_EQ(rApp.GetDatabaseModule(), nullptr) << "nothing reaches the deleted module";
    EXPECT_EQ(TbxModuleStub::GetQueryFactory(), nullptr);
  });
}
