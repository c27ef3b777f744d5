// Black-and-white pages halftone their colours: a colour prints as an ordered-dither pattern
// with as much white as the colour has brightness, whatever draws it (brush, pen, text,
// picture), and only black and white print solid.
#include "printfixture.h"

namespace {

using namespace win16;
using printing::Jobs;
using printing::PrintedPage;

class HalftoneTest : public PrintTest {
 protected:
  HalftoneTest() : settings_(PostScriptSettings(75)), dc_(PostScriptDC(settings_)) {
    DOCINFO info;
    info.lpszDocName = "Halftone";
    EXPECT_GT(StartDoc(dc_, &info), 0);
    EXPECT_GT(StartPage(dc_), 0);
  }
  ~HalftoneTest() override {
    if (dc_ != 0) DeleteDC(dc_);
  }
  // Ends the document; the page it printed.
  const PrintedPage& Print() {
    EXPECT_GT(EndPage(dc_), 0);
    EXPECT_GT(EndDoc(dc_), 0);
    DeleteDC(dc_);
    dc_ = 0;
    return Jobs().back().pages.at(0);
  }
  void Box(INT x, INT y, INT w, INT h, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    const RECT r{x, y, static_cast<INT>(x + w), static_cast<INT>(y + h)};
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }
  // The black pixels of a box of the page.
  static int Ink(const PrintedPage& page, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += page.Pixel(i, j) == RGB(0, 0, 0) ? 1 : 0;
    return n;
  }

  std::vector<BYTE> settings_;
  HDC dc_ = 0;
};

// A box of each colour: as much ink as the colour lacks brightness (red 30, green 59, blue 11
// of a hundred), to the 64th of a cell; black and white alone are solid.
TEST_F(HalftoneTest, BrushesOfAColourPrintInItsBrightness) {
  struct Case {
    COLORREF color;
    double brightness;  // 0 to 1
  };
  const Case cases[] = {
      {RGB(0, 0, 0), 0.0},         {RGB(255, 255, 255), 1.0},  {RGB(255, 0, 0), 0.30},
      {RGB(255, 255, 0), 0.89},    {RGB(0, 0, 128), 0.0553},   {RGB(128, 128, 128), 0.502},
      {RGB(192, 192, 192), 0.753}, {RGB(0, 128, 128), 0.3514}, {RGB(0, 255, 255), 0.70},
      {PALETTEINDEX(13), 0.30},  // the red of the default palette
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    Box(static_cast<INT>(10 + 40 * i), 20, 32, 32, cases[i].color);
  const PrintedPage& page = Print();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(testing::Message() << "colour " << std::hex << cases[i].color);
    const int ink = Ink(page, static_cast<int>(10 + 40 * i), 20, 32, 32);
    EXPECT_NEAR(1.0 - ink / 1024.0, cases[i].brightness, 1.0 / 64);
    if (cases[i].brightness > 0 && cases[i].brightness < 1) {
      EXPECT_GT(ink, 0);
      EXPECT_LT(ink, 1024);
    }
  }
}

// Half grey is the checkerboard of the matrix, laid from the page's corner; pens, text and
// pictures of that grey show the very same dots as its brush.
TEST_F(HalftoneTest, PensTextAndPicturesShareTheBrushesPattern) {
  const COLORREF grey = RGB(128, 128, 128);
  Box(16, 16, 8, 4, grey);
  // A wide pen.
  const HPEN pen = CreatePen(PS_SOLID, 12, grey);
  const HGDIOBJ oldPen = SelectObject(dc_, pen);
  MoveTo(dc_, 40, 30);
  LineTo(dc_, 100, 30);
  SelectObject(dc_, oldPen);
  DeleteObject(pen);
  // Large bold text.
  LOGFONT lf;
  lf.lfHeight = -60;
  lf.lfWeight = FW_BOLD;
  std::strcpy(lf.lfFaceName, "Arial");
  const HFONT font = CreateFontIndirect(&lf);
  const HGDIOBJ oldFont = SelectObject(dc_, font);
  SetTextColor(dc_, grey);
  SetBkMode(dc_, TRANSPARENT);
  TextOut(dc_, 120, 10, "M", 1);
  SelectObject(dc_, oldFont);
  DeleteObject(font);
  // A picture of two pixels, the grey and red, stretched over 32 x 16.
  struct {
    BITMAPINFOHEADER header;
    uint8_t pixels[8];
  } dib{};
  dib.header.biSize = sizeof(BITMAPINFOHEADER);
  dib.header.biWidth = 2;
  dib.header.biHeight = 1;
  dib.header.biPlanes = 1;
  dib.header.biBitCount = 24;
  const uint8_t pixels[8] = {128, 128, 128, 0, 0, 255, 0, 0};  // blue, green, red
  std::memcpy(dib.pixels, pixels, sizeof pixels);
  StretchDIBits(dc_, 200, 16, 32, 16, 0, 0, 2, 1, dib.pixels,
                reinterpret_cast<const BITMAPINFO*>(&dib.header), DIB_RGB_COLORS, SRCCOPY);
  Box(240, 16, 16, 16, RGB(255, 0, 0));
  const PrintedPage& page = Print();

  EXPECT_EQ(PageMask(page, 16, 16, 8, 4), (std::vector<std::string>{
                                              ".#.#.#.#",
                                              "#.#.#.#.",
                                              ".#.#.#.#",
                                              "#.#.#.#.",
                                          }));
  // Every pixel of the grey things is black exactly where the checkerboard is.
  auto onBoard = [&](int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const bool black = page.Pixel(x, y) == RGB(0, 0, 0);
        if (black && (x + y) % 2 == 0) return -1;
        ink += black ? 1 : 0;
      }
    return ink;
  };
  EXPECT_GT(onBoard(40, 24, 100, 37), 300);   // the line
  EXPECT_GT(onBoard(120, 10, 180, 80), 400);  // the letter
  EXPECT_EQ(onBoard(200, 16, 216, 32), 128);  // the grey half of the picture
  // The red half of the picture and a red box at the same cells: the same dots.
  EXPECT_EQ(PageMask(page, 216, 16, 16, 16), PageMask(page, 240, 16, 16, 16));
}

// Hatches keep their lines in the colour's dots and their gaps in the background's; a light
// colour does not vanish into the white page.
TEST_F(HalftoneTest, HatchesAndLightColoursStayVisible) {
  const HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 255, 255));
  const RECT r{8, 8, 72, 72};
  SetBkColor(dc_, RGB(255, 255, 255));
  FillRect(dc_, &r, hatch);
  DeleteObject(hatch);
  Box(80, 8, 64, 64, RGB(255, 255, 192));  // light yellow
  const PrintedPage& page = Print();
  // The hatch's lines run through row 3 and column 4 of each cell; the rest is white.
  int linesInk = 0;
  int gapsInk = 0;
  for (int y = 8; y < 72; ++y)
    for (int x = 8; x < 72; ++x) {
      const bool black = page.Pixel(x, y) == RGB(0, 0, 0);
      ((y & 7) == 3 || (x & 7) == 4 ? linesInk : gapsInk) += black ? 1 : 0;
    }
  EXPECT_GT(linesInk, 100);
  EXPECT_EQ(gapsInk, 0);
  EXPECT_GT(Ink(page, 80, 8, 64, 64), 100);
}

// A colour page is not halftoned, and a black-and-white device bitmap is copied as it is.
TEST_F(HalftoneTest, MonochromeBitmapsCopyAsTheyAre) {
  const uint8_t rows[8] = {0xF0, 0, 0x0F, 0, 0xF0, 0, 0x0F, 0};  // 8 x 4, word rows
  const HBITMAP bm = CreateBitmap(8, 4, 1, 1, rows);
  const HDC mem = CreateCompatibleDC(dc_);
  const HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(dc_, 8, 8, 8, 4, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
  const PrintedPage& page = Print();
  EXPECT_EQ(PageMask(page, 8, 8, 8, 4), (std::vector<std::string>{
                                            "....####",
                                            "####....",
                                            "....####",
                                            "####....",
                                        }));
}

}  // namespace
