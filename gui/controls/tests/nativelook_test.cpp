// The native look of buttons, frames and symbols, pixel by pixel on colour and monochrome
// bitmaps, in the old look (Windows 3.1) and the new one (3.95 on).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/nativelook.h"
#include "libraryfixture.h"
#include "output/virtualdevice.h"
#include "pixelmask.h"
#include "win16.h"

namespace {

using Rows = std::vector<std::string>;

win16::MachineConfig Version(win16::BYTE nMinor) {
  win16::MachineConfig aConfig;
  aConfig.winMinor = nMinor;
  return aConfig;
}

// '#' black, '.' white, 'o' the button shadow, '-' the button face, 'b' the blue the bitmap
// starts with, '?' anything else.
char ColourChar(win16::COLORREF n) {
  switch (n) {
    case 0: return '#';
    case 0xFFFFFF: return '.';
    case 0x808080: return 'o';
    case 0xC0C0C0: return '-';
    case 0xFF0000: return 'b';
    default: return '?';
  }
}

// A bitmap of 12 x 10 pixels in a memory DC: 24 bits starting blue, or 1 bit starting black.
class Canvas {
 public:
  Canvas(bool bMono, win16::INT nWidth = 12, win16::INT nHeight = 10)
      : nW(nWidth), nH(nHeight), bMonochrome(bMono) {
    const win16::HDC hScreen = win16::GetDC(0);
    hDC = win16::CreateCompatibleDC(hScreen);
    hBitmap = bMono ? win16::CreateBitmap(nW, nH, 1, 1, nullptr)
                    : win16::CreateCompatibleBitmap(hScreen, nW, nH);
    win16::ReleaseDC(0, hScreen);
    hOld = win16::SelectObject(hDC, hBitmap);
    const win16::HBRUSH hBlue = win16::CreateSolidBrush(win16::RGB(0, 0, 255));
    const win16::RECT aAll{0, 0, nW, nH};
    win16::FillRect(hDC, &aAll, bMono ? win16::GetStockObject(win16::BLACK_BRUSH) : hBlue);
    win16::DeleteObject(hBlue);
  }
  ~Canvas() {
    win16::SelectObject(hDC, hOld);
    win16::DeleteObject(hBitmap);
    win16::DeleteDC(hDC);
  }
  Rows Pixels() const { return PixelMask(hDC, nW, nH, bMonochrome ? BlackAsHash : ColourChar); }

  win16::INT nW, nH;
  bool bMonochrome;
  win16::HDC hDC = 0;
  win16::HBITMAP hBitmap = 0;
  win16::HGDIOBJ hOld = 0;
};

std::string Show(const Rows& r) { return "\n" + JoinRows(r); }

// The looks and screen depths that index the tables.
constexpr int kOldLook = 0, kNewLook = 1;
constexpr int kDepths = 2;  // 24 bits, 1 bit

// A button style: the content rectangle per look, the pixels per look and depth.
struct ButtonCase {
  uint16_t nStyle;
  Rectangle aInner[2];
  const char* pRows[2][kDepths];  // rows joined by '\n'
};

Rows Split(const char* p) {
  Rows a;
  std::string aRow;
  for (; *p; ++p) {
    if (*p == '\n') {
      a.push_back(aRow);
      aRow.clear();
    } else {
      aRow += *p;
    }
  }
  if (!aRow.empty()) a.push_back(aRow);
  return a;
}

class OldLookTest : public LibraryTest {
 protected:
  OldLookTest() : LibraryTest(Version(10)) {}
};
class NewLookTest : public LibraryTest {
 protected:
  NewLookTest() : LibraryTest(Version(95)) {}
};

// Pictures that several cases share.
// Nothing drawn; on 1 bit all black as well for the flat frame alone.
constexpr const char* kUntouched24 =
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n"
    "bbbbbbbbbbbb\n";
constexpr const char* kUntouched1 =
    "############\n"
    "############\n"
    "############\n"
    "############\n"
    "############\n"
    "############\n"
    "############\n"
    "############\n"
    "############\n"
    "############\n";
// The old look's buttons on 1 bit, and the flat frame filled white.
constexpr const char* kOldButton1 =
    "############\n"
    "############\n"
    "##........##\n"
    "##........##\n"
    "##........##\n"
    "##........##\n"
    "##........##\n"
    "##........##\n"
    "############\n"
    "############\n";
// White inside a black border: faces and fills on 1 bit.
constexpr const char* kWhite1 =
    "############\n"
    "#..........#\n"
    "#..........#\n"
    "#..........#\n"
    "#..........#\n"
    "#..........#\n"
    "#..........#\n"
    "#..........#\n"
    "#..........#\n"
    "############\n";
// The new look's raised buttons on 1 bit.
constexpr const char* kNewButton1 =
    "############\n"
    "#.........##\n"
    "#.........##\n"
    "#.........##\n"
    "#.........##\n"
    "#.........##\n"
    "#.........##\n"
    "#.........##\n"
    "############\n"
    "############\n";
// The new look's pressed buttons on 1 bit.
constexpr const char* kNewPressed1 =
    "############\n"
    "##########.#\n"
    "##.........#\n"
    "##.........#\n"
    "##.........#\n"
    "##.........#\n"
    "##.........#\n"
    "##.........#\n"
    "#..........#\n"
    "############\n";
// A white frame around black: the 3D frames without fill on 1 bit.
constexpr const char* kFrame1 =
    "############\n"
    "#..........#\n"
    "#.########.#\n"
    "#.########.#\n"
    "#.########.#\n"
    "#.########.#\n"
    "#.########.#\n"
    "#.########.#\n"
    "#..........#\n"
    "############\n";
// The new look's raised button.
constexpr const char* kNewRaised24 =
    "bbbbbbbbbbbb\n"
    "b.........#b\n"
    "b.-------o#b\n"
    "b.-------o#b\n"
    "b.-------o#b\n"
    "b.-------o#b\n"
    "b.-------o#b\n"
    "b.oooooooo#b\n"
    "b##########b\n"
    "bbbbbbbbbbbb\n";
// The old look's checked button, with and without pressed.
constexpr const char* kOldChecked24 =
    "bbbbbbbbbbbb\n"
    "bb########bb\n"
    "b#oooooooo#b\n"
    "b#o-.-.-.-#b\n"
    "b#o.-.-.-.#b\n"
    "b#o-.-.-.-#b\n"
    "b#o.-.-.-.#b\n"
    "b#o-.-.-.-#b\n"
    "bb########bb\n"
    "bbbbbbbbbbbb\n";
// The new look's checked button, with and without pressed.
constexpr const char* kNewChecked24 =
    "bbbbbbbbbbbb\n"
    "b#########.b\n"
    "b#oooooooo.b\n"
    "b#o........b\n"
    "b#o........b\n"
    "b#o........b\n"
    "b#o........b\n"
    "b#o........b\n"
    "b..........b\n"
    "bbbbbbbbbbbb\n";
// The raised frame, and a kind outside the table.
constexpr const char* kRaised24 =
    "bbbbbbbbbbbb\n"
    "b..........b\n"
    "b.bbbbbbbbob\n"
    "b.bbbbbbbbob\n"
    "b.bbbbbbbbob\n"
    "b.bbbbbbbbob\n"
    "b.bbbbbbbbob\n"
    "b.bbbbbbbbob\n"
    "boooooooooob\n"
    "bbbbbbbbbbbb\n";

// Normal, default, square corners, thin highlight, pressed, checked, third state, pressed and
// checked, and a style that draws nothing: the content rectangle per look (old, new), the
// pixels per look and screen depth (24 bits, 1 bit). The old look's content rectangle is the
// frame's less four pixels (three at the top left with the thin highlight); the new look
// ignores square corners and the thin highlight, and its content rectangle is the same for a
// default button, whose face shrinks by the outline.
const ButtonCase kButtonCases[] = {
    {0x0,
     {Rectangle(5, 5, 6, 4), Rectangle(3, 3, 7, 5)},
     {{"bbbbbbbbbbbb\n"
       "bb########bb\n"
       "b#.......o#b\n"
       "b#......oo#b\n"
       "b#..----oo#b\n"
       "b#..----oo#b\n"
       "b#.ooooooo#b\n"
       "b#oooooooo#b\n"
       "bb########bb\n"
       "bbbbbbbbbbbb\n",
       kOldButton1},
      {kNewRaised24, kNewButton1}}},
    {0x1,
     {Rectangle(5, 5, 6, 4), Rectangle(3, 3, 7, 5)},
     {{"bbbbbbbbbbbb\n"
       "bb########bb\n"
       "b#b######b#b\n"
       "b##.....o##b\n"
       "b##....oo##b\n"
       "b##.ooooo##b\n"
       "b##oooooo##b\n"
       "b#b######b#b\n"
       "bb########bb\n"
       "bbbbbbbbbbbb\n",
       "############\n"
       "############\n"
       "############\n"
       "###......###\n"
       "###......###\n"
       "###......###\n"
       "###......###\n"
       "############\n"
       "############\n"
       "############\n"},
      {"bbbbbbbbbbbb\n"
       "b##########b\n"
       "b#.......##b\n"
       "b#.-----o##b\n"
       "b#.-----o##b\n"
       "b#.-----o##b\n"
       "b#.oooooo##b\n"
       "b##########b\n"
       "b##########b\n"
       "bbbbbbbbbbbb\n",
       "############\n"
       "############\n"
       "##.......###\n"
       "##.......###\n"
       "##.......###\n"
       "##.......###\n"
       "##.......###\n"
       "############\n"
       "############\n"
       "############\n"}}},
    {0x2,
     {Rectangle(5, 5, 6, 4), Rectangle(3, 3, 7, 5)},
     {{"bbbbbbbbbbbb\n"
       "b##########b\n"
       "b#.......o#b\n"
       "b#......oo#b\n"
       "b#..----oo#b\n"
       "b#..----oo#b\n"
       "b#.ooooooo#b\n"
       "b#oooooooo#b\n"
       "b##########b\n"
       "bbbbbbbbbbbb\n",
       kOldButton1},
      {kNewRaised24, kNewButton1}}},
    {0x4,
     {Rectangle(4, 4, 6, 4), Rectangle(3, 3, 7, 5)},
     {{"bbbbbbbbbbbb\n"
       "bb########bb\n"
       "b#.......o#b\n"
       "b#.-----oo#b\n"
       "b#.-----oo#b\n"
       "b#.-----oo#b\n"
       "b#.ooooooo#b\n"
       "b#oooooooo#b\n"
       "bb########bb\n"
       "bbbbbbbbbbbb\n",
       kOldButton1},
      {kNewRaised24, kNewButton1}}},
    {0x8,
     {Rectangle(7, 7, 8, 6), Rectangle(5, 5, 9, 7)},
     {{"bbbbbbbbbbbb\n"
       "bb########bb\n"
       "b#oooooooo#b\n"
       "b#o-------#b\n"
       "b#o-------#b\n"
       "b#o-------#b\n"
       "b#o-------#b\n"
       "b#o-------#b\n"
       "bb########bb\n"
       "bbbbbbbbbbbb\n",
       kOldButton1},
      {"bbbbbbbbbbbb\n"
       "b#########.b\n"
       "b#oooooooo.b\n"
       "b#o-------.b\n"
       "b#o-------.b\n"
       "b#o-------.b\n"
       "b#o-------.b\n"
       "b#o-------.b\n"
       "b..........b\n"
       "bbbbbbbbbbbb\n",
       kNewPressed1}}},
    {0x10,
     {Rectangle(6, 6, 7, 5), Rectangle(4, 4, 8, 6)},
     {{kOldChecked24, kOldButton1}, {kNewChecked24, kNewPressed1}}},
    {0x20,
     {Rectangle(5, 5, 6, 4), Rectangle(3, 3, 7, 5)},
     {{"bbbbbbbbbbbb\n"
       "bb########bb\n"
       "b#.......o#b\n"
       "b#......oo#b\n"
       "b#..-.-.oo#b\n"
       "b#...-.-oo#b\n"
       "b#.ooooooo#b\n"
       "b#oooooooo#b\n"
       "bb########bb\n"
       "bbbbbbbbbbbb\n",
       kOldButton1},
      {"bbbbbbbbbbbb\n"
       "b.........#b\n"
       "b........o#b\n"
       "b........o#b\n"
       "b........o#b\n"
       "b........o#b\n"
       "b........o#b\n"
       "b.oooooooo#b\n"
       "b##########b\n"
       "bbbbbbbbbbbb\n",
       kNewButton1}}},
    {0x18,
     {Rectangle(7, 7, 8, 6), Rectangle(5, 5, 9, 7)},
     {{kOldChecked24, kOldButton1}, {kNewChecked24, kNewPressed1}}},
    {0x4000,
     {Rectangle(0, 0, -32767, -32767), Rectangle(0, 0, -32767, -32767)},
     {{kUntouched24, kUntouched1}, {kUntouched24, kUntouched1}}},
};

void CheckButtons(int nLook) {
  for (const ButtonCase& c : kButtonCases) {
    for (int nDepth = 0; nDepth < kDepths; ++nDepth) {
      Canvas aCanvas(nDepth == 1);
      const Rectangle aInner = DrawButtonFrame(aCanvas.hDC, Rectangle(1, 1, 10, 8), c.nStyle);
      EXPECT_EQ(aInner, c.aInner[nLook]) << "0x" << std::hex << c.nStyle;
      EXPECT_EQ(Show(aCanvas.Pixels()), Show(Split(c.pRows[nLook][nDepth])))
          << "0x" << std::hex << c.nStyle << (nDepth ? " on 1 bit" : " on 24 bits");
    }
  }
}

TEST_F(OldLookTest, ButtonStates) { CheckButtons(kOldLook); }
TEST_F(NewLookTest, ButtonStates) { CheckButtons(kNewLook); }

}  // namespace

namespace {

// A virtual device of 12 x 10 pixels starting blue; monochrome with a 1-bit bitmap in its DC.
class Device {
 public:
  explicit Device(bool bMono, win16::INT nWidth = 12, win16::INT nHeight = 10)
      : nW(nWidth), nH(nHeight), bMonochrome(bMono) {
    EXPECT_TRUE(aDev.SetOutputSizePixel(Size(nW, nH)));
    EXPECT_TRUE(aDev.AcquireDC());
    hDC = aDev.GetDC();
    if (bMono) {
      hMono = win16::CreateBitmap(nW, nH, 1, 1, nullptr);
      hOld = win16::SelectObject(hDC, hMono);
    }
    const win16::HBRUSH hBlue = win16::CreateSolidBrush(win16::RGB(0, 0, 255));
    const win16::RECT aAll{0, 0, nW, nH};
    win16::FillRect(hDC, &aAll, bMono ? win16::GetStockObject(win16::BLACK_BRUSH) : hBlue);
    win16::DeleteObject(hBlue);
  }
  ~Device() {
    if (hMono) {
      win16::SelectObject(hDC, hOld);
      win16::DeleteObject(hMono);
    }
  }
  Rows Pixels() const { return PixelMask(hDC, nW, nH, bMonochrome ? BlackAsHash : ColourChar); }

  VirtualDevice aDev;
  win16::INT nW, nH;
  bool bMonochrome;
  win16::HDC hDC = 0;
  win16::HBITMAP hMono = 0;
  win16::HGDIOBJ hOld = 0;
};

struct FrameCase {
  uint16_t nStyle;
  Rectangle aInner;
  const char* pRows[kDepths];
};

void CheckFrames(const std::vector<FrameCase>& rCases) {
  for (const FrameCase& c : rCases) {
    for (int nDepth = 0; nDepth < kDepths; ++nDepth) {
      Device aDevice(nDepth == 1);
      const Rectangle aInner = DrawFrame(aDevice.aDev, Rectangle(1, 1, 10, 8), c.nStyle);
      EXPECT_EQ(aInner, c.aInner) << "0x" << std::hex << c.nStyle;
      EXPECT_EQ(Show(aDevice.Pixels()), Show(Split(c.pRows[nDepth])))
          << "0x" << std::hex << c.nStyle << (nDepth ? " on 1 bit" : " on 24 bits");
    }
  }
}

}  // namespace

// Sunken, raised, none, etched group and sunken double, in 3D without and with the face fill;
// a kind outside the table is raised, and bits the table does not name (0x40) change nothing;
// the flat look is a black rectangle, filled white with the fill flag.
TEST_F(OldLookTest, FrameKinds) {
  CheckFrames({
      {0x2001,
       Rectangle(2, 2, 9, 7),
       {"bbbbbbbbbbbb\n"
        "boooooooooob\n"
        "bobbbbbbbb.b\n"
        "bobbbbbbbb.b\n"
        "bobbbbbbbb.b\n"
        "bobbbbbbbb.b\n"
        "bobbbbbbbb.b\n"
        "bobbbbbbbb.b\n"
        "b..........b\n"
        "bbbbbbbbbbbb\n",
        kFrame1}},
      {0x2002, Rectangle(2, 2, 9, 7), {kRaised24, kFrame1}},
      {0x2003, Rectangle(1, 1, 10, 8), {kUntouched24, kUntouched1}},
      {0x2004,
       Rectangle(3, 3, 8, 6),
       {"bbbbbbbbbbbb\n"
        "booooooooobb\n"
        "bo.........b\n"
        "bo.bbbbbbo.b\n"
        "bo.bbbbbbo.b\n"
        "bo.bbbbbbo.b\n"
        "bo.bbbbbbo.b\n"
        "bo.ooooooo.b\n"
        "bb.........b\n"
        "bbbbbbbbbbbb\n",
        "############\n"
        "#.........##\n"
        "#..........#\n"
        "#..######..#\n"
        "#..######..#\n"
        "#..######..#\n"
        "#..######..#\n"
        "#..........#\n"
        "##.........#\n"
        "############\n"}},
      {0x2005,
       Rectangle(3, 3, 8, 6),
       {"bbbbbbbbbbbb\n"
        "boooooooooob\n"
        "bo########.b\n"
        "bo#bbbbbb#.b\n"
        "bo#bbbbbb#.b\n"
        "bo#bbbbbb#.b\n"
        "bo#bbbbbb#.b\n"
        "bo########.b\n"
        "b..........b\n"
        "bbbbbbbbbbbb\n",
        kFrame1}},
      {0x3001,
       Rectangle(2, 2, 9, 7),
       {"bbbbbbbbbbbb\n"
        "boooooooooob\n"
        "bo--------.b\n"
        "bo--------.b\n"
        "bo--------.b\n"
        "bo--------.b\n"
        "bo--------.b\n"
        "bo--------.b\n"
        "b..........b\n"
        "bbbbbbbbbbbb\n",
        kWhite1}},
      {0x3002,
       Rectangle(2, 2, 9, 7),
       {"bbbbbbbbbbbb\n"
        "b..........b\n"
        "b.--------ob\n"
        "b.--------ob\n"
        "b.--------ob\n"
        "b.--------ob\n"
        "b.--------ob\n"
        "b.--------ob\n"
        "boooooooooob\n"
        "bbbbbbbbbbbb\n",
        kWhite1}},
      {0x3003,
       Rectangle(1, 1, 10, 8),
       {"bbbbbbbbbbbb\n"
        "b----------b\n"
        "b----------b\n"
        "b----------b\n"
        "b----------b\n"
        "b----------b\n"
        "b----------b\n"
        "b----------b\n"
        "b----------b\n"
        "bbbbbbbbbbbb\n",
        kWhite1}},
      {0x3004,
       Rectangle(3, 3, 8, 6),
       {"bbbbbbbbbbbb\n"
        "booooooooo-b\n"
        "bo.........b\n"
        "bo.------o.b\n"
        "bo.------o.b\n"
        "bo.------o.b\n"
        "bo.------o.b\n"
        "bo.ooooooo.b\n"
        "b-.........b\n"
        "bbbbbbbbbbbb\n",
        kWhite1}},
      {0x3005,
       Rectangle(3, 3, 8, 6),
       {"bbbbbbbbbbbb\n"
        "boooooooooob\n"
        "bo########.b\n"
        "bo#------#.b\n"
        "bo#------#.b\n"
        "bo#------#.b\n"
        "bo#------#.b\n"
        "bo########.b\n"
        "b..........b\n"
        "bbbbbbbbbbbb\n",
        "############\n"
        "#..........#\n"
        "#.########.#\n"
        "#.#......#.#\n"
        "#.#......#.#\n"
        "#.#......#.#\n"
        "#.#......#.#\n"
        "#.########.#\n"
        "#..........#\n"
        "############\n"}},
      {0x2007, Rectangle(2, 2, 9, 7), {kRaised24, kFrame1}},
      {0x1,
       Rectangle(2, 2, 9, 7),
       {"bbbbbbbbbbbb\n"
        "b##########b\n"
        "b#bbbbbbbb#b\n"
        "b#bbbbbbbb#b\n"
        "b#bbbbbbbb#b\n"
        "b#bbbbbbbb#b\n"
        "b#bbbbbbbb#b\n"
        "b#bbbbbbbb#b\n"
        "b##########b\n"
        "bbbbbbbbbbbb\n",
        kUntouched1}},
      {0x3, Rectangle(1, 1, 10, 8), {kUntouched24, kUntouched1}},
      {0x1001,
       Rectangle(2, 2, 9, 7),
       {"bbbbbbbbbbbb\n"
        "b##########b\n"
        "b#........#b\n"
        "b#........#b\n"
        "b#........#b\n"
        "b#........#b\n"
        "b#........#b\n"
        "b#........#b\n"
        "b##########b\n"
        "bbbbbbbbbbbb\n",
        kOldButton1}},
      {0x1003,
       Rectangle(1, 1, 10, 8),
       {"bbbbbbbbbbbb\n"
        "b..........b\n"
        "b..........b\n"
        "b..........b\n"
        "b..........b\n"
        "b..........b\n"
        "b..........b\n"
        "b..........b\n"
        "b..........b\n"
        "bbbbbbbbbbbb\n",
        kWhite1}},
  });
  Device aPlain(false), aExtra(false);
  EXPECT_EQ(DrawFrame(aExtra.aDev, Rectangle(1, 1, 10, 8), 0x3044),
            DrawFrame(aPlain.aDev, Rectangle(1, 1, 10, 8), 0x3004));
  EXPECT_EQ(aExtra.Pixels(), aPlain.Pixels());
}

// Symbols in a 10 x 7 rectangle (n = 6, s = 3, q = 1): arrows, full, flat and small
// triangles with their bars, double triangles, the square and the pause bars; plain in the
// window text colour, in 3D in the button text colour, disabled in 3D twice (light one pixel
// down and right, shadow in place), disabled flat in the checkerboard.
TEST_F(OldLookTest, Symbols) {
  struct SymbolCase {
    uint32_t nValue;
    const char* pColour;
  };
  const SymbolCase aCases[] = {
      {0x2,
       "bbbbbbbbbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbb###bbbbb\n"
       "bbb#####bbbb\n"
       "bb#######bbb\n"
       "bbbb###bbbbb\n"
       "bbbb###bbbbb\n"
       "bbbb###bbbbb\n"
       "bbbbbbbbbbbb\n"},
      {0x5,
       "bbbbbbbbbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbbb##bbbbb\n"
       "bb######bbbb\n"
       "bb#######bbb\n"
       "bb######bbbb\n"
       "bbbbb##bbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbbbbbbbbbb\n"},
      {0x6,
       "bbbbbbbbbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbb###bbbbb\n"
       "bbbb###bbbbb\n"
       "bbb#####bbbb\n"
       "bbb#####bbbb\n"
       "bb#######bbb\n"
       "bbbbbbbbbbbb\n"},
      {0x10007,
       "bbbbbbbbbbbb\n"
       "bbbbbbbbbbbb\n"
       "bbbbbbbbbbbb\n"
       "bb#######bbb\n"
       "bbb#####bbbb\n"
       "bbbb###bbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbbbbbbbbbb\n"
       "bbbbbbbbbbbb\n"},
      {0xa,
       "bbbbbbbbbbbb\n"
       "bb#bbbb#bbbb\n"
       "bb#bbb##bbbb\n"
       "bb#bb###bbbb\n"
       "bb#b####bbbb\n"
       "bb#bb###bbbb\n"
       "bb#bbb##bbbb\n"
       "bb#bbbb#bbbb\n"
       "bbbbbbbbbbbb\n"},
      {0xe,
       "bbbbbbbbbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbb###bbbbb\n"
       "bbb#####bbbb\n"
       "bbbbbbbbbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbb###bbbbb\n"
       "bbb#####bbbb\n"
       "bbbbbbbbbbbb\n"},
      {0x12,
       "bbbbbbbbbbbb\n"
       "bb#######bbb\n"
       "bb#######bbb\n"
       "bb#######bbb\n"
       "bb#######bbb\n"
       "bb#######bbb\n"
       "bb#######bbb\n"
       "bb#######bbb\n"
       "bbbbbbbbbbbb\n"},
      {0x13,
       "bbbbbbbbbbbb\n"
       "bb##bb##bbbb\n"
       "bb##bb##bbbb\n"
       "bb##bb##bbbb\n"
       "bb##bb##bbbb\n"
       "bb##bb##bbbb\n"
       "bb##bb##bbbb\n"
       "bb##bb##bbbb\n"
       "bbbbbbbbbbbb\n"},
      {0x17,
       "bbbbbbbbbbbb\n"
       "bbbbbbbbbbbb\n"
       "bb#bb#bbbbbb\n"
       "bb##b##bbbbb\n"
       "bb######bbbb\n"
       "bb##b##bbbbb\n"
       "bb#bb#bbbbbb\n"
       "bbbbbbbbbbbb\n"
       "bbbbbbbbbbbb\n"},
      {0x20000002,
       "bbbbbbbbbbbb\n"
       "bbbbb#bbbbbb\n"
       "bbbb###bbbbb\n"
       "bbb#####bbbb\n"
       "bb#######bbb\n"
       "bbbb###bbbbb\n"
       "bbbb###bbbbb\n"
       "bbbb###bbbbb\n"
       "bbbbbbbbbbbb\n"},
      {0x30000002,
       "bbbbbbbbbbbb\n"
       "bbbbbobbbbbb\n"
       "bbbbooobbbbb\n"
       "bbbooooobbbb\n"
       "bbooooooobbb\n"
       "bbb.ooo...bb\n"
       "bbbbooo.bbbb\n"
       "bbbbooo.bbbb\n"
       "bbbbb...bbbb\n"},
      {0x10000002,
       "bbbbbbbbbbbb\n"
       "bbbbb.bbbbbb\n"
       "bbbb.#.bbbbb\n"
       "bbb.#.#.bbbb\n"
       "bb.#.#.#.bbb\n"
       "bbbb#.#bbbbb\n"
       "bbbb.#.bbbbb\n"
       "bbbb#.#bbbbb\n"
       "bbbbbbbbbbbb\n"},
  };
  for (const SymbolCase& c : aCases) {
    Device aDevice(false, 12, 9);
    DrawSymbol(aDevice.aDev, Rectangle(1, 1, 10, 7), c.nValue);
    EXPECT_EQ(Show(aDevice.Pixels()), Show(Split(c.pColour))) << std::hex << c.nValue;
  }
  // Nothing for the numbers without a shape nor for an empty rectangle.
  for (const uint32_t n : {0u, 1u, 24u, 0x20000000u}) {
    Device aDevice(false, 12, 9);
    const Rows aBefore = aDevice.Pixels();
    DrawSymbol(aDevice.aDev, Rectangle(1, 1, 10, 7), n);
    DrawSymbol(aDevice.aDev, Rectangle(1, 1, RECT_EMPTY, 7), 18);
    EXPECT_EQ(aDevice.Pixels(), aBefore) << n;
  }
}

// On an output device the button is drawn in its pixels; a given colour wins over the button
// text colour.
TEST_F(NewLookTest, ButtonAndSymbolOnADevice) {
  Device aDevice(false);
  Canvas aCanvas(false);
  EXPECT_EQ(DrawButton(aDevice.aDev, Rectangle(1, 1, 10, 8), 1),
            DrawButtonFrame(aCanvas.hDC, Rectangle(1, 1, 10, 8), 1));
  EXPECT_EQ(aDevice.Pixels(), aCanvas.Pixels());
  const Color aWhite(COL_WHITE);
  DrawSymbol(aDevice.aDev, Rectangle(3, 3, 8, 6), 0x20000012, &aWhite);
  const Rows aRows = aDevice.Pixels();
  EXPECT_EQ(aRows[4].substr(2, 7), "......o");  // highlight, white square, shadow
}

namespace {

// The 3D look of native push buttons passes bit 0x40, which no button style names: it changes
// nothing, in either look.
void CheckUnnamedBitIgnored() {
  for (const uint16_t nStyle : std::vector<uint16_t>{0x00, 0x01, 0x08, 0x09}) {
    Canvas aPlain(false), aExtra(false);
    EXPECT_EQ(
        DrawButtonFrame(aExtra.hDC, Rectangle(1, 1, 10, 8), static_cast<uint16_t>(nStyle | 0x40)),
        DrawButtonFrame(aPlain.hDC, Rectangle(1, 1, 10, 8), nStyle));
    EXPECT_EQ(aExtra.Pixels(), aPlain.Pixels()) << nStyle;
  }
}
TEST_F(OldLookTest, UnnamedButtonBitIsIgnored) { CheckUnnamedBitIgnored(); }
TEST_F(NewLookTest, UnnamedButtonBitIsIgnored) { CheckUnnamedBitIgnored(); }

}  // namespace
