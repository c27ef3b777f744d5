// Framesets: the stream form written out byte by byte, the round trip of a message window's
// layout, what the reader refuses, and a frame divided into the frames of a set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frameworkfixture.h"
#include "kutils/memorystream.h"
#include "app/window.h"
#include "tavfrm/framesetdescriptor.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/viewframe.h"

namespace {

std::vector<uint8_t> Bytes(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

// The layout a message window gets: a band of two panes side by side above the body.
std::unique_ptr<FramesetDescriptor> MessageLayout() {
  auto pSet = std::make_unique<FramesetDescriptor>(FRAMESET_ROWS);
  FrameDescriptor* pBand = pSet->AppendNew();
  pBand->nSize = 120;
  auto pNested = std::make_unique<FramesetDescriptor>(0);
  FrameDescriptor* pHeader = pNested->AppendNew();
  pHeader->nSize = 400;
  pHeader->aUrl = "private:mail/header";
  pHeader->aName = "mail-header";
  FrameDescriptor* pAttach = pNested->AppendNew();
  pAttach->nSize = 100;
  pAttach->aUrl = "private:mail/attach";
  pAttach->aName = "mail-attach";
  pBand->SetNested(std::move(pNested));
  FrameDescriptor* pBody = pSet->AppendNew();
  pBody->nSize = 1;
  pBody->nSizeKind = FRAME_SIZE_SHARE;
  pBody->aName = "mail-body";
  pBody->nMarginWidth = 20;
  pBody->nMarginHeight = 20;
  return pSet;
}

TEST(FramesetDescriptorTest, TheStreamFormByteByByte) {
  FramesetDescriptor aSet(0);
  FrameDescriptor* p = aSet.AppendNew();
  p->nSize = 0x0102;
  p->nSizeKind = FRAME_SIZE_PERCENT;
  p->nSize = 50;
  p->nValue = 7;
  p->aUrl = "u:";
  p->aName = "n";
  p->nMarginWidth = 3;
  p->nMarginHeight = 4;
  MemoryStream aOut;
  ASSERT_TRUE(aSet.Store(aOut));
  const std::vector<uint8_t> aExpected = {
      'K', 'N', 'F', 'S', 1, 0,      // tag, version 1
      0,   1,   0,                   // flag 0 (side by side), one frame
      50,  0,   0,   0,   1, 0, 7, 0,  // size 50, kind 1 (percent), value 7
      2,   0,   'u', ':',              // the URL
      1,   0,   'n',                   // the name
      3,   0,   0,   0,   4, 0, 0, 0,  // margins
      0,                               // no nested set
  };
  EXPECT_EQ(Bytes(aOut), aExpected);
  FramesetDescriptor aBack;
  MemoryStream aIn(aExpected.data(), static_cast<uint32_t>(aExpected.size()));
  ASSERT_TRUE(aBack.Load(aIn));
  EXPECT_TRUE(aBack == aSet);
}

TEST(FramesetDescriptorTest, AMessageLayoutReadsBackAsItWasWritten) {
  std::unique_ptr<FramesetDescriptor> pSet = MessageLayout();
  MemoryStream aOut;
  ASSERT_TRUE(pSet->Store(aOut));
  FramesetDescriptor aBack;
  MemoryStream aIn(aOut.GetBuffer(), aOut.GetEnd());
  ASSERT_TRUE(aBack.Load(aIn));
  EXPECT_TRUE(aBack == *pSet);
  EXPECT_EQ(aBack.GetDepth(), 2);
  ASSERT_NE(aBack.FindFrame("MAIL-ATTACH"), nullptr);
  EXPECT_EQ(aBack.FindFrame("mail-attach")->aUrl, String("private:mail/attach"));
  std::unique_ptr<FramesetDescriptor> pCopy = aBack.Clone();
  ASSERT_NE(pCopy, nullptr);
  EXPECT_TRUE(*pCopy == aBack);
}

// Builds a set nested nDepth deep, each set with nFrames frames.
std::unique_ptr<FramesetDescriptor> Deep(uint16_t nDepth, uint16_t nFrames) {
  auto pSet = std::make_unique<FramesetDescriptor>();
  for (uint16_t n = 0; n < nFrames; ++n) pSet->AppendNew()->nSize = 10;
  if (nDepth > 1) pSet->GetFrame(0)->SetNested(Deep(static_cast<uint16_t>(nDepth - 1), 1));
  return pSet;
}

// The bytes a set would have if the writer took it (the writer refuses what the reader does).
std::vector<uint8_t> Unchecked(const FramesetDescriptor& rSet);

TEST(FramesetDescriptorTest, TheReaderRefusesWhatItWouldNotHaveWritten) {
  // Eight levels and sixteen frames are the most.
  for (const auto& p : {Deep(8, 1), Deep(1, 16)}) {
    MemoryStream aOut;
    ASSERT_TRUE(p->Store(aOut));
    FramesetDescriptor aBack;
    MemoryStream aIn(aOut.GetBuffer(), aOut.GetEnd());
    EXPECT_TRUE(aBack.Load(aIn));
  }
  MemoryStream aGood;
  ASSERT_TRUE(MessageLayout()->Store(aGood));
  const std::vector<uint8_t> aBytes = Bytes(aGood);

  std::vector<std::vector<uint8_t>> aBad;
  aBad.push_back(Unchecked(*Deep(9, 1)));   // too deep
  aBad.push_back(Unchecked(*Deep(1, 17)));  // too many frames
  // Cut short at every length, and one byte more.
  for (size_t n = 0; n < aBytes.size(); ++n)
    aBad.emplace_back(aBytes.begin(), aBytes.begin() + static_cast<long>(n));
  std::vector<uint8_t> aLonger = aBytes;
  aLonger.push_back(0);
  aBad.push_back(aLonger);
  // Fields the reader checks, changed in the good bytes: the tag, the version, the outer
  // set's flag, the first frame's kind, its nested byte.
  auto Changed = [&](size_t nAt, uint8_t nValue) {
    std::vector<uint8_t> a = aBytes;
    a[nAt] = nValue;
    return a;
  };
  aBad.push_back(Changed(0, 'X'));
  aBad.push_back(Changed(4, 2));
  aBad.push_back(Changed(6, 2));
  aBad.push_back(Changed(13, 3));
  for (const std::vector<uint8_t>& r : aBad) {
    FramesetDescriptor aSet;
    aSet.AppendNew()->aName = "kept";
    MemoryStream aIn(r.data(), static_cast<uint32_t>(r.size()));
    EXPECT_FALSE(aSet.Load(aIn)) << r.size() << " bytes";
    EXPECT_EQ(aIn.GetError(), ERRCODE_IO_WRONGFORMAT);
    ASSERT_EQ(aSet.GetFrameCount(), 1) << "a refused stream changes nothing";
    EXPECT_EQ(aSet.GetFrame(0)->aName, String("kept"));
  }
}

TEST(FramesetDescriptorTest, FramesWithBadFieldsAreNeitherWrittenNorRead) {
  struct Case {
    const char* pWhy;
    void (*pChange)(FrameDescriptor&);
  };
  const Case aCases[] = {
      {"a target's name", [](FrameDescriptor& r) { r.aName = "_top"; }},
      {"a blank in the name", [](FrameDescriptor& r) { r.aName = "a b"; }},
      {"a control character in the URL", [](FrameDescriptor& r) { r.aUrl = "x\ny"; }},
      {"a negative size", [](FrameDescriptor& r) { r.nSize = -1; }},
      {"a size too large", [](FrameDescriptor& r) { r.nSize = FRAMESET_MAX_SIZE + 1; }},
      {"more than all", [](FrameDescriptor& r) {
         r.nSizeKind = FRAME_SIZE_PERCENT;
         r.nSize = 101;
       }},
      {"an unknown kind", [](FrameDescriptor& r) { r.nSizeKind = 3; }},
      {"a margin too wide", [](FrameDescriptor& r) { r.nMarginWidth = FRAMESET_MAX_MARGIN + 1; }},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pWhy);
    FramesetDescriptor aSet;
    r.pChange(*aSet.AppendNew());
    MemoryStream aOut;
    EXPECT_FALSE(aSet.Store(aOut));
    FramesetDescriptor aBack;
    const std::vector<uint8_t> aBytes = Unchecked(aSet);
    MemoryStream aIn(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
    EXPECT_FALSE(aBack.Load(aIn));
  }
}

// The writer's form without its checks.
void WriteUnchecked(std::vector<uint8_t>& rOut, const FramesetDescriptor& rSet) {
  auto Put16 = [&](uint32_t n) {
    rOut.push_back(static_cast<uint8_t>(n));
    rOut.push_back(static_cast<uint8_t>(n >> 8));
  };
  auto Put32 = [&](int32_t n) {
    Put16(static_cast<uint32_t>(n) & 0xFFFF);
    Put16(static_cast<uint32_t>(n) >> 16);
  };
  auto PutText = [&](const String& r) {
    Put16(r.Len());
    rOut.insert(rOut.end(), r.GetStr(), r.GetStr() + r.Len());
  };
  rOut.push_back(rSet.nFlag);
  Put16(rSet.GetFrameCount());
  for (uint16_t n = 0; n < rSet.GetFrameCount(); ++n) {
    const FrameDescriptor& r = *rSet.GetFrame(n);
    Put32(r.nSize);
    Put16(r.nSizeKind);
    Put16(r.nValue);
    PutText(r.aUrl);
    PutText(r.aName);
    Put32(r.nMarginWidth);
    Put32(r.nMarginHeight);
    rOut.push_back(r.GetNested() ? 1 : 0);
    if (r.GetNested()) WriteUnchecked(rOut, *r.GetNested());
  }
}

std::vector<uint8_t> Unchecked(const FramesetDescriptor& rSet) {
  std::vector<uint8_t> a = {'K', 'N', 'F', 'S', 1, 0};
  WriteUnchecked(a, rSet);
  return a;
}

// Panes for "private:pane/*": each frame that loads one remembers its URL.
struct TestPane final : UrlPane {};
UrlPane* MakePane(ViewFrame*, const String&) { return new TestPane; }

using FramesetFrameTest = FrameworkTest;

TEST_F(FramesetFrameTest, AFrameIsDividedIntoTheFramesOfItsSet) {
  App().GetRegistry().RegisterUrlHandler(std::make_unique<UrlHandler>("private:pane/*", &MakePane));
  ViewFrame* pFrame = App().GetDesktop().MakeTopFrame("window");
  ASSERT_NE(pFrame, nullptr);
  pFrame->GetWindow()->SetOutputSize(Size(600, 400));
  std::unique_ptr<FramesetDescriptor> pSet = MessageLayout();
  pSet->GetFrame(0)->GetNested()->GetFrame(0)->aUrl = "private:pane/header";
  pSet->GetFrame(0)->GetNested()->GetFrame(1)->aUrl = "private:pane/attach";
  pSet->GetFrame(1)->aUrl = "private:pane/body";
  ASSERT_TRUE(pFrame->SetFrameset(*pSet));
  ASSERT_EQ(pFrame->GetChildCount(), 2);
  ViewFrame* pHeader = pFrame->FindChild("mail-header");
  ViewFrame* pAttach = pFrame->FindChild("mail-attach");
  ViewFrame* pBody = pFrame->FindChild("mail-body");
  ASSERT_TRUE(pHeader && pAttach && pBody);
  EXPECT_EQ(pFrame->FindChild("mail-header", false), nullptr) << "one level deeper";
  EXPECT_NE(pHeader->GetPane(), nullptr);
  EXPECT_NE(pBody->GetPane(), nullptr);
  EXPECT_EQ(pBody->GetUrl(), String("private:pane/body"));
  // Rows: the band 120 high, a border of 4, the body the rest within its margins; in the band
  // the panes side by side, 400 and 100 wide with a border between them.
  auto Place = [](ViewFrame* p) {
    return std::vector<int32_t>{p->GetWindow()->GetPosition().X(),
                                p->GetWindow()->GetPosition().Y(),
                                p->GetWindow()->GetOutputSizePixel().Width(),
                                p->GetWindow()->GetOutputSizePixel().Height()};
  };
  EXPECT_EQ(Place(pFrame->GetChild(0)), (std::vector<int32_t>{0, 0, 600, 120}));
  EXPECT_EQ(Place(pBody), (std::vector<int32_t>{20, 144, 560, 236}));
  EXPECT_EQ(Place(pHeader), (std::vector<int32_t>{0, 0, 400, 120}));
  EXPECT_EQ(Place(pAttach), (std::vector<int32_t>{404, 0, 100, 120}));
  EXPECT_EQ(pFrame->GetBorders(), std::vector<Rectangle>{Rectangle(Point(0, 120), Size(600, 4))});
  EXPECT_EQ(pFrame->GetChild(0)->GetBorders(),
            std::vector<Rectangle>{Rectangle(Point(400, 0), Size(4, 120))});
  EXPECT_TRUE(pHeader->GetBorders().empty()) << "no set, no borders";
  // The set brought up to date holds what the frames show now.
  std::unique_ptr<FramesetDescriptor> pCopy = MessageLayout();
  pFrame->UpdateFrameset(*pCopy);
  EXPECT_EQ(pCopy->GetFrame(1)->aUrl, String("private:pane/body"));
  EXPECT_EQ(pCopy->FindFrame("mail-attach")->aUrl, String("private:pane/attach"));
  std::vector<String> aNames;
  pBody->GetTargetNames(aNames);
  EXPECT_EQ(aNames, (std::vector<String>{"_self", "_top", "_parent", "_blank", "window",
                                         "mail-header", "mail-attach", "mail-body"}));
}

}  // namespace
