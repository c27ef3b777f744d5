#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostrun.h"

namespace {

using hosttest::RunHost;
using hosttest::TempFolder;

struct BadInput {
  const char* pName;
  // Written to the folder under pName; null makes a folder of that name, missing bytes make
  // nothing at all.
  const std::vector<uint8_t>* pBytes;
  bool bFolder;
};

const std::vector<uint8_t> kGarbage = {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<uint8_t> kEmpty = {};

// A BMP of 2 x 2 pixels at 24 bits, rows bottom up and padded to 4 bytes, pixels as blue,
// green, red: red and white on top, blue and green below.
const std::vector<uint8_t> kBmp2x2 = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,    // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,  // size, width, height,
                                                       // planes, bits
    0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0,
    0, 0,                                // bottom: blue, green
    0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0,  // top: red, white
};
// A BMP of 3 x 1 pixels at 1 bit with a two-colour table (black, yellow): yellow, black,
// yellow.
const std::vector<uint8_t> kBmp1Bit = {
    'B',        'M', 66, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0,    3,    0, 0,
    0,          1,   0,  0, 0, 1, 0, 1, 0, 0, 0,  0, 0, 4, 0,  0, 0, 0,    0,    0, 0,
    0,          0,   0,  0, 2, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0xFF, 0xFF, 0,  // colour table
    0b10100000, 0,   0,  0,                                                          // the one row
};

std::vector<uint8_t> Head(const std::vector<uint8_t>& r, size_t n) {
  return std::vector<uint8_t>(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n));
}
// A "KNGDI" stream: the magic, the 42-byte header (its length, version 200, preferred width
// and height, map unit, origin, the scales' numerators and denominators, the action count),
// then the records.
std::vector<uint8_t> MetaFileBytes(int32_t nWidth, int32_t nHeight, uint16_t nUnit, uint32_t nCount,
                                   const std::vector<uint8_t>& rRecords = {}) {
  std::vector<uint8_t> a = {'K', 'N', 'G', 'D', 'I'};
  auto Put16 = [&](uint32_t n) {
    a.push_back(static_cast<uint8_t>(n));
    a.push_back(static_cast<uint8_t>(n >> 8));
  };
  auto Put32 = [&](uint32_t n) {
    Put16(n & 0xFFFF);
    Put16(n >> 16);
  };
  Put16(42);
  Put16(200);
  Put32(static_cast<uint32_t>(nWidth));
  Put32(static_cast<uint32_t>(nHeight));
  Put16(nUnit);
  Put32(0);
  Put32(0);
  for (int i = 0; i < 4; ++i) Put32(1);
  Put32(nCount);
  a.insert(a.end(), rRecords.begin(), rRecords.end());
  return a;
}
constexpr uint16_t kMapPixel = 10;

// Records of a 6 x 4 picture: a null pen, a solid red fill brush, the rectangle (1, 1) to
// (3, 2) and a blue pixel at (5, 3). Each: type, length (itself included), fields; colours
// as three 16-bit components.
const std::vector<uint8_t> kRectAndPixel = {
    19, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,             // pen:
                                                                        // black,
                                                                        // 0,
                                                                        // null
    22, 0, 20, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0,                         // fill brush: red,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,                     //   white, solid, opaque
    4, 0, 28, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,  // rectangle,
    0, 0, 0, 0, 0, 0, 0, 0,                                             //   no rounding
    1, 0, 18, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0xFF,
    0xFF,  // pixel: blue
};
constexpr uint16_t kMapTenthInch = 6;

const std::vector<uint8_t> kMetaMagicOnly = {'K', 'N', 'G', 'D', 'I'};
const std::vector<uint8_t> kMetaCutInHeader = Head(MetaFileBytes(3, 2, kMapPixel, 0), 20);
const std::vector<uint8_t> kMetaRecordMissing = MetaFileBytes(3, 2, kMapPixel, 1);
const std::vector<uint8_t> kMetaHuge = MetaFileBytes(100000, 2, kMapPixel, 0);
const std::vector<uint8_t> kMetaNoArea = MetaFileBytes(0, 0, kMapPixel, 0);

const std::vector<uint8_t> kBmpMagicOnly = Head(kBmp2x2, 2);
const std::vector<uint8_t> kBmpCutInHeader = Head(kBmp2x2, 30);
const std::vector<uint8_t> kBmpCutInPixels = Head(kBmp2x2, 60);

TEST(KnHost, MissingOrUnreadableFilesFailWithAMessage) {
  const BadInput aCases[] = {
      {"missing.knm", nullptr, false},
      {"garbage.gif", &kGarbage, false},
      {"empty.bmp", &kEmpty, false},
      {"folder.bmp", nullptr, true},
      {"magic.bmp", &kBmpMagicOnly, false},
      {"cut-header.bmp", &kBmpCutInHeader, false},
      {"cut-pixels.bmp", &kBmpCutInPixels, false},
      {"magic.knm", &kMetaMagicOnly, false},
      {"cut-header.knm", &kMetaCutInHeader, false},
      {"no-record.knm", &kMetaRecordMissing, false},
      {"huge.knm", &kMetaHuge, false},
      {"no-area.knm", &kMetaNoArea, false},
  };
  for (const BadInput& r : aCases) {
    SCOPED_TRACE(r.pName);
    TempFolder aFolder;
    auto aInput = aFolder.path / r.pName;
    if (r.bFolder) std::filesystem::create_directory(aInput);
    if (r.pBytes) hosttest::WriteBytes(aInput, *r.pBytes);
    auto aOutput = aFolder.path / "out.png";
    auto aRun = RunHost(aFolder, {"render", aInput.string(), "-o", aOutput.string()});
    EXPECT_EQ(aRun.nExit, 1);
    EXPECT_NE(aRun.aErr.find(r.pName), std::string::npos) << aRun.aErr;
    EXPECT_FALSE(std::filesystem::exists(aOutput));
  }
}

// Pixels of the written picture as text, one letter per pixel, rows joined by '/'.
std::string Mask(const hosttest::Picture& r) {
  std::string aMask;
  for (uint32_t y = 0; y < r.nHeight; ++y) {
    if (y) aMask += '/';
    for (uint32_t x = 0; x < r.nWidth; ++x) {
      switch (r.At(x, y)) {
        case 0xFF0000: aMask += 'R'; break;
        case 0x00FF00: aMask += 'G'; break;
        case 0x0000FF: aMask += 'B'; break;
        case 0xFFFFFF: aMask += 'W'; break;
        case 0xFFFF00: aMask += 'Y'; break;
        case 0x000000: aMask += 'K'; break;
        default: aMask += '?'; break;
      }
    }
  }
  return aMask;
}

TEST(KnHost, RendersBmpFilesAtTheirSizeOrScaled) {
  struct Case {
    const char* pName;
    const std::vector<uint8_t>* pBytes;
    std::vector<std::string> aOptions;
    const char* pMask;
  };
  const Case aCases[] = {
      {"rgbw.bmp", &kBmp2x2, {}, "RW/BG"},
      {"rgbw.bmp", &kBmp2x2, {"--size", "4,2"}, "RRWW/BBGG"},
      {"rgbw.bmp", &kBmp2x2, {"--size=4,4"}, "RRWW/RRWW/BBGG/BBGG"},
      {"mono.bmp", &kBmp1Bit, {}, "YKY"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pMask);
    TempFolder aFolder;
    hosttest::WriteBytes(aFolder.path / r.pName, *r.pBytes);
    auto aOutput = aFolder.path / "out.png";
    std::vector<std::string> aArgs = {"render", (aFolder.path / r.pName).string(), "-o",
                                      aOutput.string()};
    aArgs.insert(aArgs.end(), r.aOptions.begin(), r.aOptions.end());
    auto aRun = RunHost(aFolder, aArgs);
    ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
    EXPECT_EQ(Mask(hosttest::ReadPng(aOutput)), r.pMask);
  }
}

TEST(KnHost, RendersMetaFilesAtTheirPreferredSizeOrScaled) {
  struct Case {
    std::vector<uint8_t> aBytes;
    std::vector<std::string> aOptions;
    uint32_t nWidth;
    uint32_t nHeight;
  };
  // The screen has 96 pixels to the inch.
  const Case aCases[] = {
      {MetaFileBytes(3, 2, kMapPixel, 0), {}, 3, 2},
      {MetaFileBytes(10, 5, kMapTenthInch, 0), {}, 96, 48},
      {MetaFileBytes(3, 2, kMapPixel, 0), {"--size", "6,4"}, 6, 4},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(testing::Message() << r.nWidth << " x " << r.nHeight);
    TempFolder aFolder;
    hosttest::WriteBytes(aFolder.path / "in.knm", r.aBytes);
    auto aOutput = aFolder.path / "out.png";
    std::vector<std::string> aArgs = {"render", (aFolder.path / "in.knm").string(), "-o",
                                      aOutput.string()};
    aArgs.insert(aArgs.end(), r.aOptions.begin(), r.aOptions.end());
    auto aRun = RunHost(aFolder, aArgs);
    ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
    auto aPicture = hosttest::ReadPng(aOutput);
    EXPECT_EQ(aPicture.nWidth, r.nWidth);
    EXPECT_EQ(aPicture.nHeight, r.nHeight);
    std::string aWhite;
    for (uint32_t y = 0; y < r.nHeight; ++y) aWhite += (y ? "/" : "") + std::string(r.nWidth, 'W');
    EXPECT_EQ(Mask(aPicture), aWhite) << "an empty metafile leaves the picture white";
  }
}

// Every panel of the sample's 4 x 3 grid of 200-pixel panels has a drawing in it: more than a
// few pixels that are not white inside its frame, below its caption.
TEST(KnHost, PlaysTheActionsOfAMetaFile) {
  TempFolder aFolder;
  hosttest::WriteBytes(aFolder.path / "in.knm", MetaFileBytes(6, 4, kMapPixel, 4, kRectAndPixel));
  auto aOutput = aFolder.path / "out.png";
  auto aRun =
      RunHost(aFolder, {"render", (aFolder.path / "in.knm").string(), "-o", aOutput.string()});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(Mask(hosttest::ReadPng(aOutput)), "WWWWWW/WRRRWW/WRRRWW/WWWWWB");
}

// A placeable Windows metafile of the same 6 x 4 picture: the 22-byte header (key, handle,
// bounding box 0, 0, 6, 4, 96 units to the inch, reserved, checksum), the metafile header,
// then the records: a null pen and a red brush made and selected, the rectangle (1, 1) to
// (5, 4), which a null pen fills one pixel short, a blue pixel at (5, 3) and the end.
std::vector<uint8_t> PlaceableBytes(uint32_t nSizeWords) {
  const std::vector<uint16_t> aRecords = {
      8, 0, 0x02FA, 5, 0,      0, 0,      0,  // CreatePenIndirect: null
      7, 0, 0x02FC, 0, 0x00FF, 0, 0,          // CreateBrushIndirect: solid red
      4, 0, 0x012D, 0, 4,      0, 0x012D, 1,  // SelectObject 0 and 1
      7, 0, 0x041B, 4, 5,      1, 1,          // Rectangle: bottom, right, top, left
      7, 0, 0x041F, 0, 0x00FF, 3, 5,          // SetPixel: blue, y, x
      3, 0, 0};
  std::vector<uint16_t> aWords = {0xCDD7, 0x9AC6, 0, 0, 0, 6, 4, 96, 0, 0};
  uint16_t nSum = 0;
  for (uint16_t w : aWords) nSum ^= w;
  aWords.push_back(nSum);
  aWords.insert(aWords.end(), {1, 9, 0x300, static_cast<uint16_t>(nSizeWords),
                               static_cast<uint16_t>(nSizeWords >> 16), 2, 8, 0, 0});
  aWords.insert(aWords.end(), aRecords.begin(), aRecords.end());
  std::vector<uint8_t> a;
  for (uint16_t w : aWords)
    a.insert(a.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
  return a;
}

TEST(KnHost, RendersPlaceableWindowsMetaFiles) {
  const uint32_t nWords = 9 + 40;
  TempFolder aFolder;
  hosttest::WriteBytes(aFolder.path / "in.wmf", PlaceableBytes(nWords));
  auto aOutput = aFolder.path / "out.png";
  auto aRun =
      RunHost(aFolder, {"render", (aFolder.path / "in.wmf").string(), "-o", aOutput.string()});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  EXPECT_EQ(Mask(hosttest::ReadPng(aOutput)), "WWWWWW/WRRRWW/WRRRWW/WWWWWB");

  // A metafile that says it is longer than the file is refused.
  hosttest::WriteBytes(aFolder.path / "long.wmf", PlaceableBytes(nWords + 1));
  aRun = RunHost(aFolder, {"render", (aFolder.path / "long.wmf").string(), "-o", aOutput.string()});
  EXPECT_NE(aRun.nExit, 0);
  EXPECT_NE(aRun.aErr.find("not a readable metafile"), std::string::npos) << aRun.aErr;
}

TEST(KnHost, RendersTheSampleWithEveryPanelDrawn) {
  TempFolder aFolder;
  auto aRun = RunHost(aFolder, {"render"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  const auto aOutput = aFolder.path / "sample.png";
  EXPECT_NE(aRun.aOut.find("sample.png"), std::string::npos) << aRun.aOut;
  auto aPicture = hosttest::ReadPng(aOutput);
  ASSERT_EQ(aPicture.nWidth, 800u);
  ASSERT_EQ(aPicture.nHeight, 600u);
  for (uint32_t nRow = 0; nRow < 3; ++nRow) {
    for (uint32_t nColumn = 0; nColumn < 4; ++nColumn) {
      SCOPED_TRACE(testing::Message() << "panel " << nColumn << ", " << nRow);
      uint32_t nInk = 0;
      for (uint32_t y = nRow * 200 + 28; y < nRow * 200 + 195; ++y)
        for (uint32_t x = nColumn * 200 + 6; x < nColumn * 200 + 195; ++x)
          nInk += aPicture.At(x, y) != 0xFFFFFF;
      EXPECT_GT(nInk, 200u);
    }
  }
}

TEST(KnHost, RendersTheSampleScaledToTheOutputAskedFor) {
  TempFolder aFolder;
  auto aRun = RunHost(aFolder, {"render", "--size", "400,300", "-o", "small.png"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  auto aPicture = hosttest::ReadPng(aFolder.path / "small.png");
  EXPECT_EQ(aPicture.nWidth, 400u);
  EXPECT_EQ(aPicture.nHeight, 300u);
  EXPECT_FALSE(std::filesystem::exists(aFolder.path / "sample.png"));
}

// A picture of 9 x 12 inches, all black: a null pen, a black fill brush, the rectangle.
const std::vector<uint8_t> kBlackSheet = MetaFileBytes(
    90, 120, kMapTenthInch, 3,
    {19,   0,    16,   0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0,  // pen: null
     22,   0,    20,   0,    0,    0,    0, 0, 0, 0, 0, 0,                     // brush: black,
     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0,                           //   solid
     4,    0,    28,   0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 89, 0, 0, 0,
     119,  0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0});

// The picture is larger than a sheet: it goes over four pages, each black where it prints.
TEST(KnHost, PrintsAMetaFileOverAsManyPagesAsItNeedsOnEitherPrinter) {
  for (const char* pPrinter : {"ps", "dot"}) {
    SCOPED_TRACE(pPrinter);
    TempFolder aFolder;
    hosttest::WriteBytes(aFolder.path / "in.knm", kBlackSheet);
    auto aRun = RunHost(aFolder, {"print", (aFolder.path / "in.knm").string(), "--printer",
                                  pPrinter, "-o", (aFolder.path / "out").string()});
    ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
    EXPECT_NE(aRun.aOut.find("wrote 4 pages"), std::string::npos) << aRun.aOut;
    for (int n = 1; n <= 4; ++n) {
      auto aPage = hosttest::ReadPng(aFolder.path / "out" / ("page-" + std::to_string(n) + ".png"));
      ASSERT_GT(aPage.nWidth, 500u) << n;
      // The sheet's corner is margin; the first page's printable area is all picture.
      EXPECT_EQ(aPage.At(0, 0), 0xFFFFFFu) << n;
      if (n == 1) {
        EXPECT_EQ(aPage.At(aPage.nWidth / 2, aPage.nHeight / 2), 0u);
      }
    }
    EXPECT_FALSE(std::filesystem::exists(aFolder.path / "out" / "page-5.png"));
  }
}

TEST(KnHost, CommandLinesItDoesNotUnderstandAreUsageErrors) {
  const std::vector<std::vector<std::string>> aCases = {
      {},
      {"paint"},
      {"render", "--size", "0,10"},
      {"render", "--size", "640"},
      {"render", "--size", "99999,10"},
      {"render", "-o"},
      {"render", "--frobnicate"},
      {"render", "a.knm", "b.knm"},
      {"print", "--printer", "laser"},
      {"print", "-o"},
  };
  for (const auto& rArgs : aCases) {
    TempFolder aFolder;
    std::string aLine;
    for (const auto& r : rArgs) aLine += r + " ";
    SCOPED_TRACE(aLine);
    auto aRun = RunHost(aFolder, rArgs);
    EXPECT_EQ(aRun.nExit, 2);
    EXPECT_FALSE(aRun.aErr.empty());
  }
}

}  // namespace
