#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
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

// The records of the same 6 x 4 picture as a Windows metafile: a null pen and a red brush made
// and selected, the rectangle (1, 1) to (5, 4), which a null pen fills one pixel short, a blue
// pixel at (5, 3) and the end.
const std::vector<uint16_t> kRectAndPixelRecords = {
    8, 0, 0x02FA, 5, 0,      0, 0,      0,  // CreatePenIndirect: null
    7, 0, 0x02FC, 0, 0x00FF, 0, 0,          // CreateBrushIndirect: solid red
    4, 0, 0x012D, 0, 4,      0, 0x012D, 1,  // SelectObject 0 and 1
    7, 0, 0x041B, 4, 5,      1, 1,          // Rectangle: bottom, right, top, left
    7, 0, 0x041F, 0, 0x00FF, 3, 5,          // SetPixel: blue, y, x
    3, 0, 0};

std::vector<uint8_t> Bytes(const std::vector<uint16_t>& rWords) {
  std::vector<uint8_t> a;
  for (uint16_t w : rWords)
    a.insert(a.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
  return a;
}

// A plain Windows metafile: its 9-word header (memory metafile, version 3, the size in words,
// two objects, the largest record), then the records.
std::vector<uint16_t> PlainWords(const std::vector<uint16_t>& rRecords, uint32_t nSizeWords = 0) {
  if (nSizeWords == 0) nSizeWords = static_cast<uint32_t>(9 + rRecords.size());
  std::vector<uint16_t> aWords = {
      1, 9, 0x300, static_cast<uint16_t>(nSizeWords), static_cast<uint16_t>(nSizeWords >> 16), 2,
      8, 0, 0};
  aWords.insert(aWords.end(), rRecords.begin(), rRecords.end());
  return aWords;
}

// The placeable form: the 22-byte header (key, handle, bounding box 0, 0, 6, 4, 96 units to the
// inch, reserved, checksum) in front.
std::vector<uint8_t> PlaceableBytes(uint32_t nSizeWords) {
  std::vector<uint16_t> aWords = {0xCDD7, 0x9AC6, 0, 0, 0, 6, 4, 96, 0, 0};
  uint16_t nSum = 0;
  for (uint16_t w : aWords) nSum ^= w;
  aWords.push_back(nSum);
  const std::vector<uint16_t> aPlain = PlainWords(kRectAndPixelRecords, nSizeWords);
  aWords.insert(aWords.end(), aPlain.begin(), aPlain.end());
  return Bytes(aWords);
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
  ASSERT_EQ(aPicture.nWidth, 400u);
  ASSERT_EQ(aPicture.nHeight, 300u);
  EXPECT_FALSE(std::filesystem::exists(aFolder.path / "sample.png"));
  // The whole sample at half its size, though it sets map modes of its own: the red square of
  // its second panel, (215, 30) to (290, 90), lies at half those coordinates, and the blue box
  // of the brush styles at the bottom right, (610, 430) to (652, 474), too.
  EXPECT_EQ(aPicture.At(126, 30), 0xFF0000u);
  EXPECT_EQ(aPicture.At(315, 225), 0x000080u);
}

// A picture of width W and height H tenths of an inch, all black: a null pen, a black fill
// brush, the rectangle.
std::vector<uint8_t> BlackSheet(int32_t nWidth, int32_t nHeight) {
  std::vector<uint8_t> aRecords = {
      19,   0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,    0,    0,  // pen: null
      22,   0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,     // brush: black,
      0xFF, 1, 0,  0, 0,                                                        //   solid
      4,    0, 28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    0};  // rectangle from (0, 0) to
  // one beyond the picture, which a null pen fills to its edge; no rounding.
  for (int32_t n : {nWidth + 1, nHeight + 1, 0, 0})
    for (int i = 0; i < 4; ++i) aRecords.push_back(static_cast<uint8_t>(n >> (8 * i)));
  return MetaFileBytes(nWidth, nHeight, kMapTenthInch, 3, aRecords);
}

struct PrintRun {
  int nExit = -1;
  std::string aOut;
  std::vector<hosttest::Picture> aPages;
};

PrintRun Print(const TempFolder& rFolder, const std::vector<std::string>& rArgs) {
  std::vector<std::string> aArgs = {"print"};
  aArgs.insert(aArgs.end(), rArgs.begin(), rArgs.end());
  aArgs.insert(aArgs.end(), {"-o", "out"});
  const auto aRun = RunHost(rFolder, aArgs);
  PrintRun aPrint{aRun.nExit, aRun.aOut + aRun.aErr, {}};
  for (int n = 1;
       std::filesystem::exists(rFolder.path / "out" / ("page-" + std::to_string(n) + ".png")); ++n)
    aPrint.aPages.push_back(
        hosttest::ReadPng(rFolder.path / "out" / ("page-" + std::to_string(n) + ".png")));
  return aPrint;
}

// By default a picture fills the width of one page, or its height when that bounds it. At its
// actual size it goes over as many pages as it needs, on either printer, unless the last of
// them would hold only a sliver of it (less than 5 mm): then it is shrunk by that much.
// The PostScript printer's A4 page at 300 dpi is 2480 x 3508 pixels with margins of 50.
TEST(KnHost, PrintsFittedToThePageOrAtItsActualSize) {
  struct Case {
    int32_t nWidth;  // tenths of an inch
    int32_t nHeight;
    bool bActual;
    const char* pPrinter;
    size_t nPages;
  };
  const Case aCases[] = {
      {90, 120, false, "ps", 1}, {90, 120, true, "ps", 4}, {90, 120, true, "dot", 4},
      {10, 5, false, "ps", 1},   {5, 400, false, "ps", 1}, {81, 50, true, "ps", 1},
      {90, 50, true, "ps", 2},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(testing::Message() << r.nWidth << " x " << r.nHeight
                                    << (r.bActual ? " actual " : " fitted ") << r.pPrinter);
    TempFolder aFolder;
    hosttest::WriteBytes(aFolder.path / "in.knm", BlackSheet(r.nWidth, r.nHeight));
    std::vector<std::string> aArgs = {"in.knm", "--printer", r.pPrinter};
    if (r.bActual) aArgs.push_back("--actual-size");
    const PrintRun aRun = Print(aFolder, aArgs);
    ASSERT_EQ(aRun.nExit, 0) << aRun.aOut;
    ASSERT_EQ(aRun.aPages.size(), r.nPages);
    const hosttest::Picture& rFirst = aRun.aPages[0];
    ASSERT_GT(rFirst.nWidth, 500u);
    // The sheet's corner is margin; the first page's printable area starts with picture.
    EXPECT_EQ(rFirst.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(rFirst.At(60, 60), 0u);
  }
  TempFolder aFolder;
  hosttest::WriteBytes(aFolder.path / "in.knm", BlackSheet(10, 5));
  // Fitted, the small picture fills the width between the margins: 2380 x 1190 pixels.
  const hosttest::Picture aPage = Print(aFolder, {"in.knm"}).aPages.at(0);
  EXPECT_EQ(aPage.At(50, 50), 0u);
  EXPECT_EQ(aPage.At(2429, 1239), 0u);
  EXPECT_EQ(aPage.At(2431, 600), 0xFFFFFFu);
  EXPECT_EQ(aPage.At(1000, 1241), 0xFFFFFFu);
  // A tall one fills the height: 5 x 400 tenths on 3408 rows are 43 pixels across.
  hosttest::WriteBytes(aFolder.path / "tall.knm", BlackSheet(5, 400));
  const hosttest::Picture aTall = Print(aFolder, {"tall.knm"}).aPages.at(0);
  EXPECT_EQ(aTall.At(70, 3450), 0u);
  EXPECT_EQ(aTall.At(100, 1000), 0xFFFFFFu);
  // At its actual size, 8.1 inches are 2430 pixels: 50 more than a page holds, 4.2 mm, so
  // the picture is shrunk to the page's width.
  hosttest::WriteBytes(aFolder.path / "wide.knm", BlackSheet(81, 50));
  const hosttest::Picture aWide = Print(aFolder, {"wide.knm", "--actual-size"}).aPages.at(0);
  EXPECT_EQ(aWide.At(2429, 100), 0u);
  EXPECT_EQ(aWide.At(1000, 1520), 0xFFFFFFu);  // 5 inches shrunk by 2380 / 2430
  EXPECT_EQ(aWide.At(1000, 1510), 0u);
}

// The sample printed: every panel halftoned to the brightness the screen shows it in (the
// picture drawn at the printed size, 2380 x 1785, and weighed in grey), so that no colour
// prints as pure black or white.
TEST(KnHost, PrintsTheSampleInTheGreysOfItsColours) {
  TempFolder aFolder;
  const PrintRun aRun = Print(aFolder, {});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aOut;
  ASSERT_EQ(aRun.aPages.size(), 1u);
  const hosttest::Picture& rPage = aRun.aPages[0];
  ASSERT_EQ(RunHost(aFolder, {"render", "--size", "2380,1785", "-o", "screen.png"}).nExit, 0);
  const hosttest::Picture aScreen = hosttest::ReadPng(aFolder.path / "screen.png");
  ASSERT_EQ(aScreen.nWidth, 2380u);
  auto Grey = [](uint32_t n) {
    return (((n >> 16) & 0xFF) * 30 + ((n >> 8) & 0xFF) * 59 + (n & 0xFF) * 11) / 100 / 255.0;
  };
  // The mean brightness of a box of the screen's picture and the share of white of the same
  // box on the page.
  auto Means = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    double fScreen = 0, fPage = 0;
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x) {
        fScreen += Grey(aScreen.At(x, y));
        fPage += rPage.At(x + 50, y + 50) == 0xFFFFFF ? 1 : 0;
      }
    const double n = double(x1 - x0) * (y1 - y0);
    return std::pair{fScreen / n, fPage / n};
  };
  for (uint32_t nRow = 0; nRow < 3; ++nRow)
    for (uint32_t nColumn = 0; nColumn < 4; ++nColumn) {
      SCOPED_TRACE(testing::Message() << "panel " << nColumn << ", " << nRow);
      const auto [fScreen, fPage] =
          Means(nColumn * 595, nRow * 595, nColumn * 595 + 595, nRow * 595 + 595);
      EXPECT_NEAR(fPage, fScreen, 0.02);
    }
  // The red square of "shapes and brushes" (its middle) and the yellow ellipse, the first
  // gradient's dark top and light bottom: each prints as its grey.
  struct Spot {
    const char* pWhat;
    uint32_t x, y;
    double fGrey;
  };
  const Spot aSpots[] = {{"red", 700, 120, 0.30}, {"yellow", 740, 400, 0.89}};
  for (const Spot& r : aSpots) {
    SCOPED_TRACE(r.pWhat);
    const auto [fScreen, fPage] = Means(r.x, r.y, r.x + 64, r.y + 64);
    EXPECT_NEAR(fScreen, r.fGrey, 0.01);
    EXPECT_NEAR(fPage, r.fGrey, 0.02);
  }
  // The first gradient runs from blue at the top of (412, 228) to (466, 306) to yellow.
  const auto aTop = Means(1250, 690, 1314, 720);
  const auto aBottom = Means(1250, 870, 1314, 900);
  EXPECT_LT(aTop.second, aBottom.second - 0.2) << "the gradient keeps its steps";
}

// The dot-matrix printer prints 120 dots to the inch across and 144 down; its page is written
// with square pixels at 144, and says so: a square inch of the picture is square on it.
TEST(KnHost, TheDotMatrixPageIsWrittenWithSquarePixels) {
  TempFolder aFolder;
  hosttest::WriteBytes(aFolder.path / "in.knm", BlackSheet(10, 10));
  const PrintRun aRun = Print(aFolder, {"in.knm", "--printer", "dot", "--actual-size"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aOut;
  const hosttest::Picture& rPage = aRun.aPages.at(0);
  // US Letter: 1020 x 1584 of the printer's dots, 1224 x 1584 square pixels.
  EXPECT_EQ(rPage.nWidth, 1224u);
  EXPECT_EQ(rPage.nHeight, 1584u);
  EXPECT_EQ(hosttest::PngDotsPerMetre(aFolder.path / "out" / "page-1.png"),
            std::pair(5669u, 5669u));
  uint32_t nLeft = UINT32_MAX, nRight = 0, nTop = UINT32_MAX, nBottom = 0;
  for (uint32_t y = 0; y < rPage.nHeight; ++y)
    for (uint32_t x = 0; x < rPage.nWidth; ++x)
      if (rPage.At(x, y) == 0) {
        nLeft = std::min(nLeft, x);
        nRight = std::max(nRight, x + 1);
        nTop = std::min(nTop, y);
        nBottom = std::max(nBottom, y + 1);
      }
  EXPECT_NEAR(double(nRight - nLeft), 144.0, 2.0);
  EXPECT_NEAR(double(nBottom - nTop), 144.0, 2.0);
}

// A plain Windows metafile says nothing of its size: it is drawn at the bounds of what it
// draws, or of the window it sets for itself, or at the size asked for.
TEST(KnHost, RendersPlainWindowsMetaFilesAtTheirDrawingBounds) {
  // The picture drawn from (1, 1): a 5 x 3 box, its rectangle to (5, 4) and the pixel at (5, 3).
  // Stretched, the pixel stays one pixel of the device.
  const std::vector<uint16_t> aWindowed = {5, 0, 0x020B, 0, 0,   // SetWindowOrg 0, 0
                                           5, 0, 0x020C, 4, 6};  // SetWindowExt 6, 4
  std::vector<uint16_t> aRecords = aWindowed;
  aRecords.insert(aRecords.end(), kRectAndPixelRecords.begin(), kRectAndPixelRecords.end());
  struct Case {
    const char* pName;
    std::vector<uint8_t> aBytes;
    std::vector<std::string> aOptions;
    const char* pMask;
  };
  const Case aCases[] = {
      {"drawn.wmf", Bytes(PlainWords(kRectAndPixelRecords)), {}, "RRRWW/RRRWW/WWWWB"},
      {"window.wmf", Bytes(PlainWords(aRecords)), {}, "WWWWWW/WRRRWW/WRRRWW/WWWWWB"},
      {"window.wmf",
       Bytes(PlainWords(aRecords)),
       {"--size", "12,4"},
       "WWWWWWWWWWWW/WWRRRRRRRWWW/WWRRRRRRRWWW/WWWWWWWWWWBW"},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pMask);
    TempFolder aFolder;
    hosttest::WriteBytes(aFolder.path / r.pName, r.aBytes);
    std::vector<std::string> aArgs = {"render", (aFolder.path / r.pName).string(), "-o", "out.png"};
    aArgs.insert(aArgs.end(), r.aOptions.begin(), r.aOptions.end());
    const auto aRun = RunHost(aFolder, aArgs);
    ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
    EXPECT_EQ(Mask(hosttest::ReadPng(aFolder.path / "out.png")), r.pMask);
  }
}

// Text counts with the extent the font it is drawn in gives it.
TEST(KnHost, APlainMetaFilesTextIsWithinItsBounds) {
  // TextOut "Hi" at (10, 20) in the system font: count 2, the characters, y, x.
  const std::vector<uint16_t> aText = {7, 0, 0x0521, 2, 'H' | 'i' << 8, 20, 10, 3, 0, 0};
  TempFolder aFolder;
  hosttest::WriteBytes(aFolder.path / "text.wmf", Bytes(PlainWords(aText)));
  const auto aRun = RunHost(aFolder, {"render", "text.wmf", "-o", "out.png"});
  ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
  const auto aPicture = hosttest::ReadPng(aFolder.path / "out.png");
  // Wider than it is high, as two letters of a cell 16 pixels high are, and inked.
  EXPECT_EQ(aPicture.nHeight, 16u);
  EXPECT_GT(aPicture.nWidth, 8u);
  EXPECT_LT(aPicture.nWidth, 40u);
  EXPECT_NE(std::count(aPicture.aPixels.begin(), aPicture.aPixels.end(), 0u), 0);
}

TEST(KnHost, PicturesItCannotTakeSayWhy) {
  const std::vector<uint16_t> aNothing = {5, 0, 0x0201, 0, 0, 3, 0, 0};  // SetBkColor, end
  struct Case {
    const char* pName;
    std::vector<uint8_t> aBytes;
    const char* pWhy;
  };
  const Case aCases[] = {
      {"empty.wmf", {}, "empty file"},
      {"cut.wmf", Bytes(PlainWords(kRectAndPixelRecords, 99)),
       "not a readable plain Windows metafile"},
      {"nothing.wmf", Bytes(PlainWords(aNothing)), "a plain Windows metafile that draws nothing"},
      {"garbage.gif", kGarbage, "a placeable or a plain Windows metafile"},
  };
  for (const Case& r : aCases) {
    for (const char* pJob : {"render", "print"}) {
      SCOPED_TRACE(std::string(pJob) + " " + r.pName);
      TempFolder aFolder;
      hosttest::WriteBytes(aFolder.path / r.pName, r.aBytes);
      const auto aRun = RunHost(aFolder, {pJob, r.pName, "-o", "out"});
      EXPECT_EQ(aRun.nExit, 1);
      EXPECT_NE(aRun.aErr.find(r.pWhy), std::string::npos) << aRun.aErr;
      EXPECT_NE(aRun.aErr.find(r.pName), std::string::npos) << aRun.aErr;
      EXPECT_FALSE(std::filesystem::exists(aFolder.path / "out"));
    }
  }
}

// Printed, a BMP file and a plain metafile fill the page's width as any picture does: the BMP
// (red, white over blue, green) from margin to margin, the plain metafile's red box over the
// first four fifths of its width (its blue pixel stays one pixel).
TEST(KnHost, PrintsBmpFilesAndPlainMetaFiles) {
  struct Case {
    const char* pName;
    std::vector<uint8_t> aBytes;
    std::vector<std::pair<uint32_t, uint32_t>> aInk;  // boxes of 64 x 64 pixels with ink
    std::vector<std::pair<uint32_t, uint32_t>> aBlank;
  };
  const Case aCases[] = {
      {"rgbw.bmp", kBmp2x2, {{55, 55}, {2360, 2360}, {55, 2360}}, {{0, 55}, {2360, 55}}},
      {"plain.wmf",
       Bytes(PlainWords(kRectAndPixelRecords)),
       {{55, 55}, {1350, 800}, {55, 1400}},
       {{0, 55}, {2000, 55}, {2000, 1100}, {55, 1500}}},
  };
  for (const Case& r : aCases) {
    SCOPED_TRACE(r.pName);
    TempFolder aFolder;
    hosttest::WriteBytes(aFolder.path / r.pName, r.aBytes);
    const auto aRun = RunHost(aFolder, {"print", r.pName, "-o", "out"});
    ASSERT_EQ(aRun.nExit, 0) << aRun.aErr;
    EXPECT_NE(aRun.aOut.find("wrote 1 page"), std::string::npos) << aRun.aOut;
    const auto aPage = hosttest::ReadPng(aFolder.path / "out" / "page-1.png");
    ASSERT_EQ(aPage.nWidth, 2480u);
    auto Ink = [&aPage](const std::pair<uint32_t, uint32_t>& rAt) {
      int n = 0;
      for (uint32_t y = rAt.second; y < rAt.second + 45; ++y)
        for (uint32_t x = rAt.first; x < rAt.first + 45; ++x) n += aPage.At(x, y) == 0 ? 1 : 0;
      return n;
    };
    for (const auto& rAt : r.aInk) EXPECT_GT(Ink(rAt), 300) << rAt.first << ", " << rAt.second;
    for (const auto& rAt : r.aBlank) EXPECT_EQ(Ink(rAt), 0) << rAt.first << ", " << rAt.second;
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
      {"help", "paint"},
      {"help", "run", "print"},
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

// The version, and the usage of each job alone, asked for in either way.
TEST(KnHost, SaysItsVersionAndHowEachJobIsUsed) {
  TempFolder aFolder;
  const auto aVersion = RunHost(aFolder, {"--version"});
  EXPECT_EQ(aVersion.nExit, 0);
  EXPECT_EQ(aVersion.aOut.rfind("knhost ", 0), 0u) << aVersion.aOut;
  EXPECT_NE(aVersion.aOut.find_first_of("0123456789"), std::string::npos) << aVersion.aOut;
  for (const char* pJob : {"render", "print", "run"}) {
    SCOPED_TRACE(pJob);
    const auto aHelp = RunHost(aFolder, {"help", pJob});
    EXPECT_EQ(aHelp.nExit, 0);
    EXPECT_EQ(aHelp.aOut.rfind(std::string("usage: knhost ") + pJob + " ", 0), 0u) << aHelp.aOut;
    EXPECT_EQ(aHelp.aOut.find("usage:", 1), std::string::npos) << "one job's usage only";
    EXPECT_EQ(RunHost(aFolder, {pJob, "--help"}).aOut, aHelp.aOut);
  }
  const auto aAll = RunHost(aFolder, {"help"});
  EXPECT_EQ(aAll.nExit, 0);
  EXPECT_NE(aAll.aOut.find("usage: knhost print"), std::string::npos);
  EXPECT_NE(aAll.aOut.find("usage: knhost run"), std::string::npos);
}

}  // namespace
