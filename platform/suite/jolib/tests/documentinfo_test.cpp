// The title in the summary information: written and read by us, and read from a file of
// another producer (fixtures/foreign.cfb, made by fixtures/make-foreign.pl).
#include <gtest/gtest.h>

#include "jotest.h"

namespace {

using jotest::Elements;
using jotest::StreamBytes;

class DocumentInfoTest : public jotest::MachineTest {};

TEST_F(DocumentInfoTest, TitleGoesIntoTheFileAndComesBack) {
  const String aTitles[] = {"M\xFCller \x80 \x96 Quarterly", "", String(std::string(300, 'T').c_str())};
  for (const String& rTitle : aTitles) {
    SCOPED_TRACE(rTitle);
    {
      JoStorage aStorage("C:\\DATA\\T.CFB", 0x0803);
      JoDocumentInfo aInfo;
      aInfo.SetTitle(rTitle);
      ASSERT_TRUE(aInfo.Save(aStorage));
      ASSERT_TRUE(aStorage.Commit());
    }
    JoStorage aStorage("C:\\DATA\\T.CFB", 0x0105);
    EXPECT_TRUE(aStorage.IsStream(JO_SUMMARY_STREAM));
    JoDocumentInfo aInfo;
    ASSERT_TRUE(aInfo.Load(aStorage));
    EXPECT_EQ(aInfo.GetTitle(), rTitle);
  }
  // Without summary information there is no title, and a read-only storage takes none.
  JoStorage aPlain("C:\\DATA\\P.CFB", 0x0803);
  JoDocumentInfo aInfo;
  aInfo.SetTitle("x");
  EXPECT_FALSE(aInfo.Load(aPlain));
  EXPECT_TRUE(aInfo.GetTitle().IsEmpty());
  JoStorage aReadOnly("C:\\DATA\\T.CFB", JO_MODE_READ);
  EXPECT_FALSE(aInfo.Save(aReadOnly));
  EXPECT_EQ(aReadOnly.GetError(), ERRCODE_IO_ACCESSDENIED);
}

TEST_F(DocumentInfoTest, AFileOfAnotherProducerReadsWhole) {
  jotest::WriteHostFile(Host("data/foreign.cfb"), jotest::ReadHostFile(jotest::Fixture("foreign.cfb")));
  JoStorage aStorage("C:\\DATA\\FOREIGN.CFB", 0x0405, 4, true);
  ASSERT_FALSE(aStorage.HasError()) << aStorage.GetError();
  EXPECT_EQ(Elements(aStorage), "Data:5000 Contents:39 Pictures/ \x05SummaryInformation:116 ");
  EXPECT_EQ(StreamBytes(aStorage, "Contents"), "A small document of another producer.\r\n");
  std::string aData;
  for (int i = 0; i < 5000; ++i) aData += static_cast<char>(i % 251);
  EXPECT_EQ(StreamBytes(aStorage, "Data"), aData);
  CountedRef<JoStorage> pPictures = aStorage.OpenStorage("Pictures", 0x0105);
  EXPECT_EQ(Elements(*pPictures), "Picture 1:27 ");
  EXPECT_EQ(StreamBytes(*pPictures, "Picture 1"), "\x89PNG not really, just bytes");
  JoDocumentInfo aInfo;
  ASSERT_TRUE(aInfo.Load(aStorage));
  EXPECT_EQ(aInfo.GetTitle(), String("Quartalsbericht f\xFCr M\xFCller"));

  // Written again by us, it keeps every element and byte.
  {
    JoStorage aCopy("C:\\DATA\\FOREIGN.CFB", JO_MODE_READ | JO_MODE_WRITE);
    ASSERT_TRUE(jotest::PutStream(aCopy, "Added", "1"));
    ASSERT_TRUE(aCopy.Commit());
  }
  JoStorage aAgain("C:\\DATA\\FOREIGN.CFB", JO_MODE_READ);
  EXPECT_EQ(Elements(aAgain),
            "Data:5000 Added:1 Contents:39 Pictures/ \x05SummaryInformation:116 ");
  EXPECT_EQ(StreamBytes(aAgain, "Data"), aData);
  EXPECT_EQ(StreamBytes(*aAgain.OpenStorage("Pictures"), "Picture 1"),
            "\x89PNG not really, just bytes");
  ASSERT_TRUE(aInfo.Load(aAgain));
  EXPECT_EQ(aInfo.GetTitle(), String("Quartalsbericht f\xFCr M\xFCller"));
}

}  // namespace
