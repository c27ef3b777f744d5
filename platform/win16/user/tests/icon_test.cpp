#include <gtest/gtest.h>

#include <vector>

#include "win16.h"

namespace {

using namespace win16;

struct Target {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bm;
  HBITMAP old;
  Target(INT w, INT h, COLORREF fill) {
    bm = CreateBitmap(w, h, 1, 24, nullptr);
    old = SelectObject(dc, bm);
    std::vector<BYTE> bits(static_cast<size_t>((w * 3 + 1) / 2 * 2) * h);
    for (size_t i = 0; i + 2 < bits.size(); i += 3) {
      bits[i] = GetBValue(fill);
      bits[i + 1] = GetGValue(fill);
      bits[i + 2] = GetRValue(fill);
    }
    SetBitmapBits(bm, static_cast<DWORD>(bits.size()), bits.data());
  }
  ~Target() {
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) {
    BITMAP b;
    GetObject(bm, sizeof b, &b);
    std::vector<BYTE> bits(static_cast<size_t>(b.bmWidthBytes) * b.bmHeight);
    GetBitmapBits(bm, static_cast<LONG>(bits.size()), bits.data());
    const BYTE* p = bits.data() + y * b.bmWidthBytes + x * 3;
    return RGB(p[2], p[1], p[0]);
  }
};

TEST(Icon, DrawingClearsByTheMaskThenInverts) {
  Machine m;
  const BYTE andBits[] = {0xC0, 0x00};  // keep, keep, clear, clear
  const BYTE xorBits[] = {0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255};  // 0 W 0 W
  HICON icon = CreateIcon(0, 4, 1, 1, 24, andBits, xorBits);
  ASSERT_NE(icon, 0);
  Target t(4, 1, RGB(255, 0, 0));
  EXPECT_TRUE(DrawIcon(t.dc, 0, 0, icon));
  EXPECT_EQ(t.At(0, 0), RGB(255, 0, 0));    // kept
  EXPECT_EQ(t.At(1, 0), RGB(0, 255, 255));  // kept, then inverted
  EXPECT_EQ(t.At(2, 0), RGB(0, 0, 0));      // cleared
  EXPECT_EQ(t.At(3, 0), RGB(255, 255, 255));
  HICON copy = CopyIcon(0, icon);
  EXPECT_NE(copy, icon);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(t.dc, 0, 0, icon));
  EXPECT_TRUE(DrawIcon(t.dc, 0, 0, copy));  // a second time restores the red
  EXPECT_EQ(t.At(1, 0), RGB(255, 0, 0));
  EXPECT_TRUE(DestroyIcon(copy));
  EXPECT_FALSE(DestroyIcon(copy));
}

TEST(Icon, SystemIconsAreSharedRealImages) {
  Machine m;
  HICON hand = LoadIcon(0, IDI_HAND);
  ASSERT_NE(hand, 0);
  EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
  EXPECT_TRUE(DestroyIcon(hand));
  EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
  for (LPCSTR id : {IDI_APPLICATION, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
    EXPECT_NE(LoadIcon(0, id), 0);
    EXPECT_NE(LoadIcon(0, id), hand);
  }
  EXPECT_EQ(LoadIcon(0, reinterpret_cast<LPCSTR>(uintptr_t{1})), 0);
  Target t(32, 32, RGB(0, 255, 0));
  EXPECT_TRUE(DrawIcon(t.dc, 0, 0, hand));
  EXPECT_EQ(t.At(0, 0), RGB(0, 255, 0));    // outside the disc the screen shows
  EXPECT_EQ(t.At(15, 3), RGB(255, 0, 0));   // the red disc
  EXPECT_EQ(t.At(15, 15), RGB(255, 255, 255));  // the white cross
}

TEST(Icon, SystemCursorsDifferFromIcons) {
  Machine m;
  HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  ASSERT_NE(arrow, 0);
  EXPECT_NE(arrow, LoadIcon(0, IDI_APPLICATION));
  for (LPCSTR id : {IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON,
                    IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS}) {
    EXPECT_NE(LoadCursor(0, id), 0);
  }
  Target t(32, 32, RGB(0, 0, 255));
  DrawIcon(t.dc, 0, 0, arrow);
  EXPECT_EQ(t.At(0, 0), RGB(0, 0, 0));        // the black tip
  EXPECT_EQ(t.At(1, 0), RGB(255, 255, 255));  // ringed in white
  EXPECT_EQ(t.At(1, 5), RGB(0, 0, 0));
  EXPECT_EQ(t.At(31, 31), RGB(0, 0, 255));
  // A module's own cursors need its resources.
  EXPECT_EQ(LoadCursor(0x1234, IDC_ARROW), 0);
}

}  // namespace
