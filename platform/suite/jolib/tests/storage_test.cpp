// Opening storages: compound files in every mode, database documents, files of other kinds,
// missing files and missing streams, and the error fields.
#include <gtest/gtest.h>

#include "jotest.h"
#include "tbeengine.h"

namespace {

using jotest::Elements;
using jotest::PutStream;
using jotest::ReadHostFile;
using jotest::StreamBytes;
using jotest::WriteHostFile;

// Each test starts with DOC.CFB on the machine's disk, holding a stream "A" of 3 bytes and a
// storage "S" with a stream "B" of 2 bytes. Database documents and other files are made by the
// tests that need them.
class StorageTest : public jotest::MachineTest {
 protected:
  void SetUp() override {
    // A compound file of ours: a stream and a storage with a stream.
    JoStorage aNew("C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE | JO_MODE_CREATE);
    // A failed ASSERT in SetUp keeps the test's body from running, so no test works on a half-made
    // file.
    ASSERT_TRUE(PutStream(aNew, "A", "abc"));
    CountedRef<JoStorage> pInner = aNew.OpenStorage("S", JO_MODE_READ | JO_MODE_WRITE);
    ASSERT_TRUE(pInner && !pInner->HasError());
    ASSERT_TRUE(PutStream(*pInner, "B", "xy"));
    // This one commit writes "S" and its stream too; pInner needs none of its own.
    ASSERT_TRUE(aNew.Commit()) << aNew.GetError();
  }

  // A database document of the engine with a title.
  void MakeDatabase(const char* pFile, const char* pTitle) {
    TbeEnvironment aEngine;
    // A failed ASSERT leaves only this helper. The calling test goes on, and its own checks then
    // fail on the missing document.
    ASSERT_TRUE(aEngine.RegisterDatabase(pFile, pTitle, "typ=DBF;dsn=C:\\DATA;"))
        << aEngine.GetStatus().GetMessage();
  }

  // The one text of a storage's stream "TabrixDocument", or what went wrong.
  static std::string DocumentText(const char* pFile) {
    // Failures come back as text like the document's own, so one comparison in a test covers both
    // and shows which step failed, with its code.
    JoStorage aStorage(pFile, 0x0405, 4, true);
    if (aStorage.HasError()) return "storage error " + std::to_string(aStorage.GetError());
    CountedRef<JoStream> pStream = aStorage.OpenStream("TabrixDocument", 0x0105, false);
    if (pStream->HasError()) return "stream error " + std::to_string(pStream->GetError());
    String aText;
    if (!pStream->ReadText(aText)) return "text error " + std::to_string(pStream->GetError());
    aText.Convert(CHARSET_ANSI, CHARSET_SYSTEM);
    return std::string(aText.GetStr(), aText.Len());
  }
};

TEST_F(StorageTest, OpensEachKindOfFileAsItsModeSays) {
  // The document shows one stream of 15 bytes: a two-byte length and the 13 characters of
  // "DBF;Addresses".
  MakeDatabase("C:\\DATA\\BASE.PMB", "Addresses");
  // Made with a lower-case name on the host and opened as TEXT.TXT below, so finding it also shows
  // that case does not matter.
  WriteHostFile(Host("data/text.txt"), "plain text, no storage");
  std::filesystem::create_directories(Host("data/folder"));
  // pElements lists a stream as "name:size " and a storage as "name/ ", each with a blank after
  // it. An empty string stands for an empty storage as well as for one that failed to open, so
  // nError tells the two apart.
  struct Case {
    const char* pFile;
    uint16_t nMode;
    uint32_t nError;
    const char* pElements;
  } aCases[] = {
      {"C:\\DATA\\DOC.CFB", 0x0405, 0, "A:3 S/ "},
      {"C:\\DATA\\DOC.CFB", 0x0105, 0, "A:3 S/ "},
      {"C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE, 0, "A:3 S/ "},
      {"c:\\data\\doc.cfb", JO_MODE_READ, 0, "A:3 S/ "},
      // Create starts empty, whatever the file held.
      {"C:\\DATA\\DOC.CFB", 0x0803, 0, ""},
      {"C:\\DATA\\TEXT.TXT", 0x0803, 0, ""},
      {"C:\\DATA\\BASE.PMB", 0x0405, 0, "TabrixDocument:15 "},
      {"C:\\DATA\\BASE.PMB", 0x0105, 0, "TabrixDocument:15 "},
      // A database document is never written through this library.
      {"C:\\DATA\\BASE.PMB", 0x0803, ERRCODE_IO_ACCESSDENIED, ""},
      {"C:\\DATA\\BASE.PMB", JO_MODE_READ | JO_MODE_WRITE, ERRCODE_IO_ACCESSDENIED, ""},
      {"C:\\DATA\\BASE.PMB", JO_MODE_WRITE, ERRCODE_IO_ACCESSDENIED, ""},
      {"C:\\DATA\\BASE.PMB", JO_MODE_READ | JO_MODE_TRUNC, ERRCODE_IO_ACCESSDENIED, ""},
      {"C:\\DATA\\BASE.PMB", JO_MODE_CREATE, ERRCODE_IO_ACCESSDENIED, ""},
      {"C:\\DATA\\TEXT.TXT", 0x0405, ERRCODE_IO_WRONGFORMAT, ""},
      {"C:\\DATA\\TEXT.TXT", JO_MODE_READ | JO_MODE_WRITE, ERRCODE_IO_WRONGFORMAT, ""},
      {"C:\\DATA\\NONE.CFB", 0x0405, ERRCODE_IO_NOTEXISTS, ""},
      {"C:\\DATA\\NONE.CFB", JO_MODE_READ | JO_MODE_WRITE | JO_MODE_NOCREATE,
       ERRCODE_IO_NOTEXISTS, ""},
      {"C:\\DATA\\NONE.CFB", JO_MODE_READ | JO_MODE_WRITE, 0, ""},
      {"C:\\NOWHERE\\NONE.CFB", 0x0803, ERRCODE_IO_NOTEXISTS, ""},
      {"C:\\DATA\\FOLDER", 0x0405, ERRCODE_IO_ACCESSDENIED, ""},
      {"C:\\..\\..\\ETC\\PASSWD", 0x0405, ERRCODE_IO_NOTEXISTS, ""},
      {"", 0x0405, ERRCODE_IO_NOTEXISTS, ""},
  };
  // Taken before the first case, since every case is compared with these bytes. The cases share
  // the files, and the order of the rows matters only as long as none of them changes anything.
  const std::string aDoc = ReadHostFile(Host("data/DOC.CFB"));
  const std::string aBase = ReadHostFile(Host("data/BASE.PMB"));
  // An empty result here would let the comparisons in the loop pass with no file at all.
  ASSERT_FALSE(aDoc.empty());
  ASSERT_FALSE(aBase.empty());
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << c.pFile << " mode " << std::hex << c.nMode);
    {
      // Lives in a block of its own, so that the storage is closed before the files are compared
      // and a write at closing would be noticed.
      JoStorage aStorage(c.pFile, c.nMode);
      EXPECT_EQ(aStorage.GetError(), c.nError);
      EXPECT_EQ(aStorage.HasError(), c.nError != 0);
      EXPECT_EQ(Elements(aStorage), c.pElements);
    }
    // Nothing is written without a commit, and no file is made.
    EXPECT_EQ(ReadHostFile(Host("data/DOC.CFB")), aDoc);
    EXPECT_EQ(ReadHostFile(Host("data/BASE.PMB")), aBase);
    EXPECT_EQ(ReadHostFile(Host("data/text.txt")), "plain text, no storage");
    // Opening NONE.CFB for reading and writing succeeds without JO_MODE_NOCREATE, yet the file
    // would appear only with a commit.
    EXPECT_FALSE(std::filesystem::exists(Host("data/NONE.CFB")));
  }
}

TEST_F(StorageTest, ReadWriteKeepsWhatWasThereAndCreateReplacesIt) {
  {
    JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE);
    ASSERT_TRUE(PutStream(aStorage, "C", "new"));
    CountedRef<JoStorage> pInner = aStorage.OpenStorage("S", JO_MODE_READ | JO_MODE_WRITE);
    // The new bytes are longer than the old "xy"; the size 7 read back below shows that the stream
    // was replaced as a whole.
    ASSERT_TRUE(PutStream(*pInner, "B", "changed"));
    ASSERT_TRUE(aStorage.Commit());
  }
  {
    JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ);
    EXPECT_EQ(Elements(aStorage), "A:3 C:3 S/ ");
    EXPECT_EQ(StreamBytes(aStorage, "A"), "abc");
    EXPECT_EQ(StreamBytes(aStorage, "c"), "new") << "names are found whatever their case";
    CountedRef<JoStorage> pInner = aStorage.OpenStorage("S");
    EXPECT_EQ(Elements(*pInner), "B:7 ");
    EXPECT_EQ(StreamBytes(*pInner, "B"), "changed");
  }
  {
    JoStorage aStorage("C:\\DATA\\DOC.CFB", 0x0803);
    ASSERT_TRUE(PutStream(aStorage, "Only", "1"));
    ASSERT_TRUE(aStorage.Commit());
  }
  JoStorage aStorage("C:\\DATA\\DOC.CFB", 0x0105);
  EXPECT_EQ(Elements(aStorage), "Only:1 ");
  // The list must match exactly, so a temporary file left by either commit would fail here.
  EXPECT_EQ(DataFiles(), (std::vector<std::string>{"DOC.CFB"})) << "nothing left beside it";
}

// The storage is open for reading only, so anything that asks to write is denied, whether the
// element exists or not. An element of the wrong kind counts as missing.
TEST_F(StorageTest, ElementsOfTheWrongKindOrModeAreRefused) {
  JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ);
  struct Case {
    const char* pName;
    uint16_t nMode;
    bool bStorage;
    uint32_t nError;
  } aCases[] = {
      {"Missing", JO_MODE_READ, false, ERRCODE_IO_NOTEXISTS},
      {"Missing", JO_MODE_READ, true, ERRCODE_IO_NOTEXISTS},
      {"S", JO_MODE_READ, false, ERRCODE_IO_NOTEXISTS},  // a storage, no stream
      {"A", JO_MODE_READ, true, ERRCODE_IO_NOTEXISTS},   // a stream, no storage
      {"A", JO_MODE_READ | JO_MODE_WRITE, false, ERRCODE_IO_ACCESSDENIED},
      {"New", 0x0803, false, ERRCODE_IO_ACCESSDENIED},
      {"New", 0x0803, true, ERRCODE_IO_ACCESSDENIED},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.pName);
    // A refused open still answers an object, which carries the error; that is why the result is
    // used here without a null check.
    const uint32_t nError = c.bStorage ? aStorage.OpenStorage(c.pName, c.nMode)->GetError()
                                       : aStorage.OpenStream(c.pName, c.nMode)->GetError();
    EXPECT_EQ(nError, c.nError);
  }
  EXPECT_FALSE(aStorage.HasError()) << "the storage itself is fine";
  EXPECT_EQ(Elements(aStorage), "A:3 S/ ");

  // Names the format cannot hold are not made.
  JoStorage aWritable("C:\\DATA\\DOC.CFB", JO_MODE_READ | JO_MODE_WRITE);
  for (const char* pName : {"", "a/b", "a\\b", "a:b", "a!b", "12345678901234567890123456789012"})
    EXPECT_EQ(aWritable.OpenStream(pName, 0x0803)->GetError(), ERRCODE_IO_ACCESSDENIED) << pName;
  // Exactly 31 characters, the longest name that fits.
  EXPECT_FALSE(aWritable.OpenStream("1234567890123456789012345678901", 0x0803)->HasError());

  // What a storage with an error opens has that error too.
  JoStorage aMissing("C:\\DATA\\NONE.CFB", JO_MODE_READ);
  EXPECT_EQ(aMissing.OpenStream("A")->GetError(), ERRCODE_IO_NOTEXISTS);
  EXPECT_EQ(aMissing.OpenStorage("S")->GetError(), ERRCODE_IO_NOTEXISTS);
  // There is nothing to write here either, but the storage's error makes the commit fail, unlike
  // that of a sound read-only storage.
  EXPECT_FALSE(aMissing.Commit());
}

TEST_F(StorageTest, DatabaseDocumentsShowKindAndTitle) {
  MakeDatabase("C:\\DATA\\M.PMB", "M\xFCller");
  MakeDatabase("C:\\DATA\\SEMI.PMB", "Left;Right");
  MakeDatabase("C:\\DATA\\NOTITLE.PMB", "");
  EXPECT_EQ(DocumentText("C:\\DATA\\M.PMB"), "DBF;M\xFCller");
  // The engine allows ";" in titles; the readers fall back when the text has three parts.
  EXPECT_EQ(DocumentText("C:\\DATA\\SEMI.PMB"), "DBF;Left;Right");
  // Without a title the semicolon is left out too, so readers cannot count on finding one.
  EXPECT_EQ(DocumentText("C:\\DATA\\NOTITLE.PMB"), "DBF");

  // The view cannot be written, and an SQLite file of someone else's is no document.
  const std::string aBefore = ReadHostFile(Host("data/M.PMB"));
  // Guards the comparison below, which two empty results would pass.
  ASSERT_FALSE(aBefore.empty());
  {
    JoStorage aStorage("C:\\DATA\\M.PMB", JO_MODE_READ);
    EXPECT_EQ(aStorage.OpenStream("TabrixDocument", JO_MODE_READ | JO_MODE_WRITE)->GetError(),
              ERRCODE_IO_ACCESSDENIED);
    EXPECT_EQ(aStorage.OpenStream("Other", 0x0803)->GetError(), ERRCODE_IO_ACCESSDENIED);
    // Succeeds although both opens above were denied: their errors stay with the streams and do
    // not reach the storage.
    EXPECT_TRUE(aStorage.Commit()) << "nothing to write";
    JoDocumentInfo aInfo;
    EXPECT_FALSE(aInfo.Load(aStorage)) << "no summary information";
  }
  EXPECT_EQ(ReadHostFile(Host("data/M.PMB")), aBefore);
  // 100 bytes is just the header of an SQLite file: the signature is there, but no table can be
  // read. The signature alone must not make it a database document.
  WriteHostFile(Host("data/other.pmb"), ReadHostFile(Host("data/M.PMB")).substr(0, 100));
  EXPECT_EQ(DocumentText("C:\\DATA\\OTHER.PMB"),
            "storage error " + std::to_string(ERRCODE_IO_WRONGFORMAT));
}

TEST_F(StorageTest, ErrorValuesWithTheTopBitCountAsNone) {
  JoStorage aStorage("C:\\DATA\\DOC.CFB", JO_MODE_READ);
  // The top bit marks a warning. HasError passes over it, while GetError still answers the whole
  // value, bit included.
  aStorage.SetError(0x80000000 | ERRCODE_IO_NOTEXISTS);
  EXPECT_FALSE(aStorage.HasError());
  EXPECT_EQ(aStorage.GetError(), 0x80000000 | ERRCODE_IO_NOTEXISTS);
  EXPECT_EQ(StreamBytes(aStorage, "A"), "abc") << "a warning stops nothing";
  // A flag alone is no error either; a real one replaces both, and the first real one stays.
  aStorage.ResetError();
  aStorage.SetError(0x40000000);
  EXPECT_FALSE(aStorage.HasError());
  aStorage.SetError(ERRCODE_IO_CANTREAD);
  // Comes second and is dropped, so the code that remains names the first cause and not what
  // followed from it.
  aStorage.SetError(ERRCODE_IO_CANTWRITE);
  EXPECT_EQ(aStorage.GetError(), ERRCODE_IO_CANTREAD);
  EXPECT_TRUE(aStorage.HasError());

  // A fresh storage is needed, because aStorage now has a real error that any stream opened from
  // it would take over.
  JoStorage aFine("C:\\DATA\\DOC.CFB", JO_MODE_READ);
  CountedRef<JoStream> pStream = aFine.OpenStream("A");
  pStream->SetError(0x80000000 | ERRCODE_IO_CANTREAD);
  EXPECT_FALSE(pStream->HasError());
  String aText;
  // The first two bytes, 'a' and 'b', are read as the length 0x6261, or 25185, with only one byte
  // left after them.
  EXPECT_FALSE(pStream->ReadText(aText)) << "\"abc\" is no text: its length runs past the end";
  // The real error has taken the place of the warning set above, so a warning never hides a later
  // failure.
  EXPECT_EQ(pStream->GetError(), ERRCODE_IO_WRONGFORMAT);
}

}  // namespace
