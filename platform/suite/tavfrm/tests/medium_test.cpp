// Media: URLs and DOS names, their kinds, the error word, storages and plain streams.
#include <string>

#include "frameworkfixture.h"
#include "jolib.h"
#include "kutils/stream.h"
#include "tavfrm/medium.h"
#include "testdocument.h"

namespace {

using MediumTest = FrameworkTest;

TEST_F(MediumTest, UrlsAndFileNamesTellTheirKindAndTheFile) {
  struct Case {
    const char* pText;
    uint16_t nKind;
    const char* pName;
  };
  const Case aCases[] = {
      {"file:///C:/DOCS/A%20B.TXT", MEDIUM_URL_FILE, "C:\\DOCS\\A B.TXT"},
      {"FILE:/C:/X.TXT", MEDIUM_URL_FILE, "C:\\X.TXT"},
      {"C:\\DOCS\\A.TXT", MEDIUM_URL_FILE, "C:\\DOCS\\A.TXT"},
      {"file:///C:/A.TXT#mark", MEDIUM_URL_FILE, "C:\\A.TXT"},
      // A file of another computer is none of this one's.
      {"file://server/share/A.TXT", MEDIUM_URL_FILE, ""},
      {"file:///relative.txt", MEDIUM_URL_FILE, ""},
      {"private:explorer/database/C:\\A.PMB", MEDIUM_URL_PRIVATE,
       "private:explorer/database/C:\\A.PMB"},
      {"http://www.example.com/", MEDIUM_URL_HTTP, "http://www.example.com/"},
      {"news://host/group", MEDIUM_URL_NONE, "news://host/group"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pText);
    EXPECT_EQ(Medium::UrlKindOf(r.pText), r.nKind);
    // The name column is compared for file URLs alone, so the names in the private, http and news
    // rows have no effect. An empty expected name means the text has a file URL's form but names
    // no file on this computer.
    if (r.nKind == MEDIUM_URL_FILE) {
      EXPECT_EQ(Medium::FileNameOf(r.pText), String(r.pName));
    }
  }
  // A DOS name's URL names the same file again.
  const String aName("C:\\MY DOCS\\100%#1.TXT");
  // Escaping keeps the round trip exact: the space becomes %20, the percent sign %25 and the hash
  // %23, so "100%#1" turns into "100%25%231". A bare hash would be taken for the start of a mark
  // and cut off, as in the "#mark" row above.
  EXPECT_EQ(Medium::FileUrlOf(aName), String("file:///C:/MY%20DOCS/100%25%231.TXT"));
  EXPECT_EQ(Medium::FileNameOf(Medium::FileUrlOf(aName)), aName);
  Medium aMedium(aName, MEDIUM_MODE_READWRITE);
  EXPECT_EQ(aMedium.GetUrl(), Medium::FileUrlOf(aName));
  EXPECT_EQ(aMedium.GetName(), aName);
}

TEST_F(MediumTest, TheErrorWordCountsAWarningAsNoError) {
  Medium aMissing("C:\\NONE.TXT", MEDIUM_MODE_READ);
  EXPECT_EQ(aMissing.GetErrorCode(), ERRCODE_IO_NOTEXISTS);
  EXPECT_EQ(aMissing.GetInStream(), nullptr);
  EXPECT_EQ(aMissing.GetStorage(), nullptr);
  // A medium that makes its file has no error for a missing one.
  Medium aNew("C:\\NEW.TXT", MEDIUM_MODE_READWRITE);
  EXPECT_FALSE(aNew.HasError());
  Medium aPrivate("private:mail/header", MEDIUM_MODE_READ);
  EXPECT_FALSE(aPrivate.HasError());
  EXPECT_EQ(aPrivate.GetInStream(), nullptr);
  // The top bit marks a warning. GetError returns the whole word, 0x80000000 + 0x11 = 0x80000011,
  // while GetErrorCode gives 0 for it.
  aPrivate.SetError(0x80000000 | 17);
  EXPECT_EQ(aPrivate.GetError(), 0x80000011u);
  EXPECT_EQ(aPrivate.GetErrorCode(), 0u);
  aPrivate.SetError(0x40000000 | 0x1005);
  EXPECT_EQ(aPrivate.GetErrorCode(), 0x1005u) << "a real error replaces a warning";
  aPrivate.SetError(0x1002);
  EXPECT_EQ(aPrivate.GetErrorCode(), 0x1005u) << "the first error stays";
}

TEST_F(MediumTest, AFileIsAStorageOrAPlainStream) {
  {
    // The block closes the storage before a medium opens the same file below.
    JoStorage aStorage("C:\\DOC.CFB", 0x0803);
    ASSERT_FALSE(aStorage.HasError());
    JoDocumentInfo aInfo;
    aInfo.SetTitle("Report");
    ASSERT_TRUE(aInfo.Save(aStorage));
    ASSERT_TRUE(aStorage.Commit());
  }
  ASSERT_TRUE(WriteMachineFile("C:\\PLAIN.TXT", "abc"));
  Medium aCompound("file:///C:/DOC.CFB", MEDIUM_MODE_READ);
  EXPECT_TRUE(aCompound.IsStorage());
  JoStorage* pStorage = aCompound.GetStorage();
  ASSERT_NE(pStorage, nullptr);
  EXPECT_EQ(pStorage->GetMode(), MEDIUM_MODE_READ);
  EXPECT_TRUE(aCompound.IsReadOnly());
  EXPECT_EQ(aCompound.GetOutStream(), nullptr) << "read-only";

  Medium aPlain("C:\\PLAIN.TXT", MEDIUM_MODE_READ);
  EXPECT_FALSE(aPlain.IsStorage());
  EXPECT_EQ(aPlain.GetStorage(), nullptr);
  EXPECT_FALSE(aPlain.HasError()) << "a plain file is no failure";
  EXPECT_EQ(aPlain.GetSize(), 3u);
  Stream* pIn = aPlain.GetInStream();
  ASSERT_NE(pIn, nullptr);
  char aBytes[8] = {};
  // Eight bytes are asked for and the file holds three, so the short count is the normal end of a
  // file and not an error.
  EXPECT_EQ(pIn->Read(aBytes, sizeof aBytes), 3u) << "reads stop at the file's end";
  EXPECT_TRUE(pIn->IsEof());

  // Writing needs a mode that writes; the file is emptied first.
  aPlain.SetOpenMode(MEDIUM_MODE_READWRITE);
  Stream* pOut = aPlain.GetOutStream();
  ASSERT_NE(pOut, nullptr);
  pOut->Write("xy", 2);
  // Closing comes before the file is read back by name. The result is "xy" and not "xyc", which
  // shows that the old three bytes were dropped before the two new ones were written.
  aPlain.Close();
  EXPECT_EQ(ReadMachineFile("C:\\PLAIN.TXT"), "xy");
  aPlain.SetReferrer("private:");
  EXPECT_EQ(aPlain.GetReferrer(), String("private:"));
}

}  // namespace
