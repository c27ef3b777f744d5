// Playback: a scene recorded into a metafile and played onto a bitmap gives the pixels that
// drawing it directly gives; records of other writers, unknown records and the object table
// of EnumMetaFile.
#include <string>

#include "metafilefixture.h"

namespace {

using namespace win16;

constexpr INT kWidth = 40;
constexpr INT kHeight = 30;

// A white 24-bit bitmap in a memory DC.
class Canvas {
 public:
  // The members are built in declaration order, so the DC and the bitmap exist before the body
  // selects one into the other. CreateBitmap gets no bits, which leaves the pixels undefined; the
  // WHITENESS fill gives two canvases the same start, without which their pixels could not be
  // compared.
  Canvas() : dc_(CreateCompatibleDC(0)), bm_(CreateBitmap(kWidth, kHeight, 1, 24, nullptr)) {
    old_ = SelectObject(dc_, bm_);
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
  }
  ~Canvas() {
    // The bitmap has to leave the DC first: GDI does not delete a bitmap that is still selected,
    // and the handle would leak.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bm_);
  }
  // A copy would hold the same DC and bitmap, and both destructors would try to free them.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  std::vector<BYTE> Bits() const {
    // Two spare bytes a row leave room for word alignment: 40 * 3 * 30 + 30 * 2 = 3660. A row of
    // 120 bytes is already even, so 3600 are needed, and the resize cuts the vector to the count
    // GetBitmapBits reports, which keeps the spare bytes out of comparisons.
    std::vector<BYTE> bits(static_cast<size_t>(kWidth) * 3 * kHeight + kHeight * 2);
    bits.resize(
        static_cast<size_t>(GetBitmapBits(bm_, static_cast<LONG>(bits.size()), bits.data())));
    return bits;
  }
  bool IsBlank() const {
    // Compared with a freshly whitened canvas, so a scene that drew only white pixels counts as
    // blank too.
    Canvas blank;
    return Bits() == blank.Bits();
  }

 private:
  HDC dc_;
  HBITMAP bm_;
  HGDIOBJ old_;
};

// Selects an object for the length of a scope and deletes it afterwards.
class Use {
 public:
  // The members are set in declaration order, and old_ keeps what SelectObject returns. Two pens
  // used in one scope therefore nest: the later is destroyed first and puts the earlier back,
  // which then puts back the pen the DC had at the start.
  Use(HDC dc, HGDIOBJ h) : dc_(dc), h_(h), old_(SelectObject(dc, h)) {}
  ~Use() {
    // Deselecting comes before deleting, since GDI keeps an object that a DC still has selected.
    SelectObject(dc_, old_);
    DeleteObject(h_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  HDC dc_;
  HGDIOBJ h_;
  HGDIOBJ old_;
};

struct Scene {
  const char* name;
  // Runs on a bitmap's DC and again on a metafile DC, so a scene has to create and release its own
  // objects on each call and keep no state between calls.
  std::function<void(HDC)> draw;
};

// Goes through the bitmap calls with a colour source, a one-bit source and DIBs of 4 and 24 bits.
// The sources are gone when it returns, so a recording has to carry their pixels and not their
// handles.
void DrawBitmaps(HDC dc) {
  const HDC mem = CreateCompatibleDC(0);
  const HBITMAP colour = CreateBitmap(4, 3, 1, 24, nullptr);
  HGDIOBJ old = SelectObject(mem, colour);
  for (INT x = 0; x < 4; ++x) {
    for (INT y = 0; y < 3; ++y) {
      // Each of the 12 pixels gets its own colour, for example (3, 2) gets RGB(180, 200, 80), so
      // that a shifted, mirrored or wrongly scaled copy changes the picture.
      SetPixel(mem, x, y, RGB(BYTE(x * 60), BYTE(y * 100), BYTE(200 - x * 40)));
    }
  }
  BitBlt(dc, 1, 1, 4, 3, mem, 0, 0, SRCCOPY);
  StretchBlt(dc, 6, 1, 8, 6, mem, 1, 0, 3, 3, SRCCOPY);
  // SRCINVERT combines the source with what is there already, and this blit overlaps the stretched
  // copy before it, so the order of the two calls matters.
  StretchBlt(dc, 16, 1, -4, 3, mem, 0, 0, 4, 3, SRCINVERT);  // mirrored
  SelectObject(mem, old);
  // Rows of a one-bit bitmap are padded to two bytes. The three pixels of each row are the top
  // bits: 0xA0 is 101, 0x40 is 010 and 0xE0 is 111.
  const BYTE rows[6] = {0xA0, 0, 0x40, 0, 0xE0, 0};
  const HBITMAP mono = CreateBitmap(3, 3, 1, 1, rows);
  old = SelectObject(mem, mono);
  // A one-bit source on a colour DC takes the DC's text colour for 0 bits and its background
  // colour for 1 bits: the first row comes out blue, red, blue. Both colours must be set before
  // the blit.
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkColor(dc, RGB(0, 0, 255));
  StretchBlt(dc, 18, 1, 9, 9, mem, 0, 0, 3, 3, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(colour);
  DeleteObject(mono);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[16];
    BYTE bits[2][4];
  } dib{};
  dib.header.biWidth = 4;
  dib.header.biHeight = 2;
  dib.header.biBitCount = 4;
  // An RGBQUAD is blue, green, red, reserved. Entry 9 is blue 144, green 111, red 128.
  for (BYTE i = 0; i < 16; ++i) dib.colors[i] = {BYTE(i * 16), BYTE(255 - i * 16), 128, 0};
  // Two pixels to the byte, the high half first, and rows padded to four bytes. A DIB is stored
  // bottom up, so bits[0], the entries 1 2 3 4, is the lower row and 9 A B C the upper one.
  dib.bits[0][0] = 0x12;
  dib.bits[0][1] = 0x34;
  dib.bits[1][0] = 0x9A;
  dib.bits[1][1] = 0xBC;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(&dib);
  StretchDIBits(dc, 1, 12, 8, 4, 0, 0, 4, 2, dib.bits, info, DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(dc, 12, 12, 4, 2, 0, 0, 0, 2, dib.bits, info, DIB_RGB_COLORS);
  // A 24-bit DIB may carry a table of the colours it uses; its bits come after it.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD used[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // Two pixels take six bytes and the padding two more. The first row is the lower one, red then
    // blue in blue-green-red order; the upper one is green then white.
    BYTE bits[2][8] = {{0, 0, 255, 255, 0, 0}, {0, 255, 0, 255, 255, 255}};
  } deep;
  deep.header.biWidth = 2;
  deep.header.biHeight = 2;
  deep.header.biBitCount = 24;
  // Makes the two table entries part of the header's data. A player that passed over them would
  // look for the pixels eight bytes too early and draw the table.
  deep.header.biClrUsed = 2;
  StretchDIBits(dc, 20, 12, 6, 6, 0, 0, 2, 2, deep.bits, reinterpret_cast<const BITMAPINFO*>(&deep),
                DIB_RGB_COLORS, SRCCOPY);
}

const Scene kScenes[] = {
    {"LinesAndPens",
     [](HDC dc) {
       MoveToEx(dc, 1, 1, nullptr);
       LineTo(dc, 30, 20);
       Use red(dc, CreatePen(PS_DASH, 1, RGB(255, 0, 0)));
       const POINT p[4] = {{2, 25}, {10, 5}, {20, 25}, {38, 3}};
       Polyline(dc, p, 4);
       Use wide(dc, CreatePen(PS_SOLID, 3, RGB(0, 128, 0)));
       // Polyline neither uses nor moves the current position, so this line starts at (30, 20),
       // where the first LineTo ended.
       LineTo(dc, 5, 28);
     }},
    {"ShapesAndBrushes",
     [](HDC dc) {
       Use hatch(dc, CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255)));
       Rectangle(dc, 1, 1, 12, 10);
       // In the default opaque mode the gaps of the hatch are filled with the background colour;
       // from here on the ellipse's gaps leave the canvas as it is.
       SetBkMode(dc, TRANSPARENT);
       Ellipse(dc, 14, 1, 30, 12);
       Use solid(dc, CreateSolidBrush(RGB(255, 200, 0)));
       RoundRect(dc, 1, 13, 15, 28, 6, 4);
       Pie(dc, 16, 13, 30, 28, 30, 13, 16, 20);
       Chord(dc, 28, 1, 39, 14, 39, 1, 28, 14);
       Arc(dc, 26, 15, 39, 29, 26, 15, 39, 29);
     }},
    {"Polygons",
     [](HDC dc) {
       Use brush(dc, CreateSolidBrush(RGB(0, 160, 0)));
       // The star crosses itself, so the default alternate fill mode leaves its middle unpainted.
       // That separates this call from the winding mode set after it.
       const POINT star[5] = {{10, 1}, {16, 20}, {1, 8}, {19, 8}, {4, 20}};
       Polygon(dc, star, 5);
       SetPolyFillMode(dc, WINDING);
       const POINT two[8] = {{22, 2},  {38, 2},  {38, 14}, {22, 14},
                             {25, 16}, {35, 16}, {30, 28}, {25, 16}};
       const INT counts[2] = {4, 4};
       PolyPolygon(dc, two, counts, 2);
     }},
    {"Text",
     [](HDC dc) {
       TextOut(dc, 1, 1, "Ab", 2);
       SetTextColor(dc, RGB(255, 0, 0));
       SetBkColor(dc, RGB(200, 200, 255));
       const RECT box{1, 14, 30, 26};
       // The advances replace the font's own widths: from x = 3 the letters start at 3, 12 and 19.
       const INT dx[3] = {9, 7, 5};
       ExtTextOut(dc, 3, 15, ETO_OPAQUE | ETO_CLIPPED, &box, "xyz", 3, dx);
       // The reference point becomes the lower right corner of the text, so the Q drawn at (39,
       // 13) lies to the left of that point and above it.
       SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
       SetBkMode(dc, TRANSPARENT);
       LOGFONT lf;
       lf.lfHeight = 10;
       Use font(dc, CreateFontIndirect(&lf));
       TextOut(dc, 39, 13, "Q", 1);
     }},
    {"Bitmaps", DrawBitmaps},
    {"Clipping",
     [](HDC dc) {
       SaveDC(dc);
       IntersectClipRect(dc, 2, 2, 30, 25);
       ExcludeClipRect(dc, 10, 10, 20, 15);
       // Covers the whole canvas, yet only the clip region turns black: 2..30 by 2..25 without the
       // hole 10..20 by 10..15.
       PatBlt(dc, 0, 0, kWidth, kHeight, BLACKNESS);
       RestoreDC(dc, -1);
       const HRGN ellipse = CreateEllipticRgn(20, 5, 39, 29);
       SelectClipRgn(dc, ellipse);
       // SelectClipRgn takes a copy, so the region may go at once. The OffsetClipRgn that follows
       // moves the DC's copy.
       DeleteObject(ellipse);
       OffsetClipRgn(dc, -2, 0);
       Use brush(dc, CreateSolidBrush(RGB(0, 0, 255)));
       Rectangle(dc, 15, 0, 40, 30);
       // Without this the last line would be cut off by the shifted ellipse; with no clip region
       // it runs along the whole top edge.
       SelectClipRgn(dc, 0);
       LineTo(dc, 39, 0);
     }},
    {"MapModes",
     [](HDC dc) {
       // Must come first, because the extents can be set freely only in this mode and MM_TEXT
       // ignores them.
       SetMapMode(dc, MM_ANISOTROPIC);
       SetWindowExtEx(dc, 100, 100, nullptr);
       // The negative extent turns the y axis upwards, and the origin at 30 puts logical 0 at the
       // bottom. The rectangle's y = 60 lands at 30 - 60 * 30 / 100 = 12.
       SetViewportExtEx(dc, 40, -30, nullptr);
       SetViewportOrgEx(dc, 0, 30, nullptr);
       Use brush(dc, CreateSolidBrush(RGB(255, 0, 0)));
       Rectangle(dc, 5, 5, 50, 60);
       SetWindowOrgEx(dc, -10, 0, nullptr);
       // Doubles the window to 200 x 200, so shapes shrink by half. With the window origin at -10
       // and the viewport origin moved to (2, 28), the ellipse's x runs from 10 * 40 / 200 + 2 = 4
       // to 70 * 40 / 200 + 2 = 16.
       ScaleWindowExtEx(dc, 2, 1, 2, 1, nullptr);
       OffsetViewportOrgEx(dc, 2, -2, nullptr);
       Ellipse(dc, 0, 0, 60, 40);
       TextOut(dc, 10, 90, "M", 1);
     }},
    {"PatternBrushes",
     [](HDC dc) {
       // The upper and lower halves differ and the last row is different again, so a pattern
       // played upside down or with its bits inverted does not match.
       const BYTE rows[16] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0,
                              0x0F, 0, 0x0F, 0, 0x0F, 0, 0xCC, 0};
       const HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
       SetTextColor(dc, RGB(0, 128, 0));
       SetBkColor(dc, RGB(255, 255, 0));
       {
         // The inner scope deselects and deletes this brush before the bitmap goes and before the
         // next brush is selected.
         Use brush(dc, CreatePatternBrush(mono));
         Rectangle(dc, 1, 1, 20, 20);
       }
       DeleteObject(mono);
       struct {
         BITMAPINFOHEADER header;
         RGBQUAD colors[2] = {{255, 0, 0, 0}, {0, 0, 255, 0}};
         BYTE rows[8][4] = {{0x81}, {0x42}, {0x24}, {0x18}, {0x18}, {0x24}, {0x42}, {0x81}};
       } dib;
       dib.header.biWidth = 8;
       dib.header.biHeight = 8;
       dib.header.biBitCount = 1;
       HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof dib);
       std::memcpy(GlobalLock(block), &dib, sizeof dib);
       GlobalUnlock(block);
       Use brush(dc, CreateDIBPatternBrush(block, DIB_RGB_COLORS));
       // The block goes while the brush is still selected and before it paints, so neither the
       // brush nor the recording may depend on it.
       GlobalFree(block);
       Ellipse(dc, 18, 2, 39, 28);
     }},
    {"RegionsAndRectangles",
     [](HDC dc) {
       const HRGN rgn = CreateRoundRectRgn(2, 2, 20, 16, 8, 8);
       const HBRUSH brush = CreateSolidBrush(RGB(0, 128, 255));
       FillRgn(dc, rgn, brush);
       FrameRgn(dc, rgn, GetStockObject(BLACK_BRUSH), 2, 1);
       // The region changes after it was drawn. The records of the two calls above have to keep
       // the shape it had then, and those below the shape moved by (18, 12).
       OffsetRgn(rgn, 18, 12);
       // The default brush is white on a white canvas; the InvertRgn that follows turns the area
       // black and makes it visible.
       PaintRgn(dc, rgn);
       InvertRgn(dc, rgn);
       DeleteObject(rgn);
       const RECT r{22, 2, 38, 10};
       FillRect(dc, &r, brush);
       const RECT f{1, 20, 12, 29};
       FrameRect(dc, &f, brush);
       // Inverts the fill just made: RGB(0, 128, 255) becomes RGB(255, 127, 0).
       InvertRect(dc, &r);
       DeleteObject(brush);
       SetPixel(dc, 39, 29, RGB(255, 0, 255));
       PatBlt(dc, 13, 20, 6, 6, DSTINVERT);
     }},
    {"FloodFillAndRop2",
     [](HDC dc) {
       Use pen(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
       Rectangle(dc, 2, 2, 20, 20);
       Use brush(dc, CreateSolidBrush(RGB(255, 0, 0)));
       // Spreads from (10, 10) until it meets black, so the black outline drawn above keeps it
       // inside the rectangle.
       FloodFill(dc, 10, 10, RGB(0, 0, 0));
       // The red brush is now combined by exclusive or: over the red fill it gives black, over
       // white it gives cyan, while the black pen changes nothing.
       SetROP2(dc, R2_XORPEN);
       Rectangle(dc, 10, 10, 30, 28);
       // Unlike FloodFill, this spreads as long as it finds the given colour, here the white
       // around the shapes.
       ExtFloodFill(dc, 35, 5, RGB(255, 255, 255), FLOODFILLSURFACE);
     }},
};

// googletest finds this by the parameter's type and prints the name; otherwise it would print the
// bytes of the structure.
void PrintTo(const Scene& s, std::ostream* os) { *os << s.name; }

class MetaFilePlayback : public GdiTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(MetaFilePlayback, EqualsDrawingDirectly) {
  const Scene& scene = GetParam();
  Canvas direct;
  scene.draw(direct.dc());
  const HMETAFILE hmf = RecordMetaFile(scene.draw);
  ASSERT_NE(hmf, 0);
  Canvas played;
  EXPECT_TRUE(PlayMetaFile(played.dc(), hmf));
  // Guards the comparisons: a scene that drew nothing would match any playback that draws nothing.
  EXPECT_FALSE(direct.IsBlank());
  EXPECT_EQ(played.Bits(), direct.Bits());
  // The same through EnumMetaFile and PlayMetaFileRecord.
  Canvas enumerated;
  EXPECT_TRUE(EnumMetaFile(
      enumerated.dc(), hmf,
      [](HDC hdc, HANDLETABLE* ht, METARECORD* mr, INT n, LPARAM) -> INT {
        PlayMetaFileRecord(hdc, ht, mr, static_cast<UINT>(n));
        // A nonzero answer asks for the next record; 0 would end the enumeration.
        return 1;
      },
      0));
  EXPECT_EQ(enumerated.Bits(), direct.Bits());
  DeleteMetaFile(hmf);
}

INSTANTIATE_TEST_SUITE_P(All, MetaFilePlayback, ::testing::ValuesIn(kScenes),
                         [](const auto& p) { return std::string(p.param.name); });

using MetaFilePlay = GdiTest;

// Records as other writers lay them out, and their direct equivalents.
TEST_F(MetaFilePlay, RecordsThisDcDoesNotWrite) {
  // An unknown record and a mode record without effect between two rectangles; a 16-bit
  // BITMAP blit (2 x 2, one bit); a brush from a 16-bit BITMAP pattern (8 x 8, rows 0xF0).
  Words records = {5, 0, 0x0999, 7, 7, 4, 0, 0x0105, 1, 7, 0, 0x041B, 10, 10, 1, 1};
  // The ROP comes first, low word 0x0020 and high word 0x00CC for SRCCOPY, then source y and x,
  // height, width, and destination y and x. The bitmap follows as 2 wide, 2 high, 2 bytes a row,
  // one plane and one bit, and its two rows.
  records.insert(records.end(), {18, 0, 0x0922, 0x0020, 0x00CC, 0, 0, 2, 2, 12, 12, 1, 2, 2, 2,
                                 0x0101, 0x0080, 0x0040});
  // Sixteen words stand before the pattern's eight rows. Each row is one word, its low byte first,
  // so 0x00F0 is the bytes 0xF0, 0.
  Words brush = {0, 8, 8, 2, 0x0101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) brush.push_back(0x00F0);
  // The size counts its own two words and the function word: 3 + 24 = 27, which is the largest
  // record given to MetaFileWords below.
  records.insert(records.end(), {static_cast<WORD>(3 + brush.size()), 0, 0x01F9});
  records.insert(records.end(), brush.begin(), brush.end());
  // Selects the brush from slot 0, then draws Rectangle(16, 16, 25, 25), its arguments written
  // last to first.
  records.insert(records.end(), {4, 0, 0x012D, 0, 7, 0, 0x041B, 25, 25, 16, 16});
  const HMETAFILE hmf = MetaFileOf(BytesOf(MetaFileWords(records, 1, 27)));
  ASSERT_NE(hmf, 0);
  Canvas played;
  EXPECT_TRUE(PlayMetaFile(played.dc(), hmf));
  DeleteMetaFile(hmf);

  Canvas direct;
  Rectangle(direct.dc(), 1, 1, 10, 10);
  const BYTE rows[4] = {0x80, 0, 0x40, 0};
  const HBITMAP bm = CreateBitmap(2, 2, 1, 1, rows);
  const HDC mem = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(direct.dc(), 12, 12, 2, 2, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
  const BYTE pattern[16] = {0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0, 0xF0, 0};
  const HBITMAP pbm = CreateBitmap(8, 8, 1, 1, pattern);
  {
    Use use(direct.dc(), CreatePatternBrush(pbm));
    Rectangle(direct.dc(), 16, 16, 25, 25);
  }
  DeleteObject(pbm);
  EXPECT_EQ(played.Bits(), direct.Bits());
}

TEST_F(MetaFilePlay, EnumerationSeesTheTableFillLowestSlotFirstAndCanStop) {
  const HMETAFILE hmf = RecordMetaFile([](HDC dc) {
    const HPEN a = CreatePen(PS_SOLID, 1, RGB(1, 0, 0));
    const HBRUSH b = CreateSolidBrush(RGB(0, 1, 0));
    SelectObject(dc, a);
    SelectObject(dc, b);
    // A stock object selected while recording gets a creation record and a slot like any other
    // object, here slot 2.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(a);
    const HPEN c = CreatePen(PS_DOT, 1, RGB(0, 0, 1));
    SelectObject(dc, c);
    Rectangle(dc, 0, 0, 5, 5);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(c);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(b);
  });
  struct Seen {
    std::vector<std::string> lines;
    // More than the 15 records of the metafile, so the first enumeration runs to its end.
    int stopAfter = 1000;
  } seen;
  Canvas canvas;
  const auto proc = [](HDC hdc, HANDLETABLE* ht, METARECORD* mr, INT n, LPARAM data) -> INT {
    auto& s = *reinterpret_cast<Seen*>(data);
    // Played before the table is looked at, so a line shows the slots after its record: a creation
    // already has its slot filled and a deletion has it empty.
    PlayMetaFileRecord(hdc, ht, mr, static_cast<UINT>(n));
    std::string line = std::to_string(mr->rdFunction) + ":";
    for (INT i = 0; i < n; ++i) line += ht->objectHandle[i] ? "o" : "-";
    s.lines.push_back(line);
    // With stopAfter 3 the comparison is true after one and two records and false after the third,
    // which is still played and noted.
    return static_cast<INT>(s.lines.size()) < s.stopAfter;
  };
  EXPECT_TRUE(EnumMetaFile(canvas.dc(), hmf, proc, reinterpret_cast<LPARAM>(&seen)));
  // The functions are 762 create pen, 764 create brush, 301 select, 496 delete and 1051 rectangle.
  // Slot 0 holds the first pen, then the dotted pen, then the white stock brush, as each deletion
  // frees the lowest slot for the next creation.
  const std::vector<std::string> expected = {"762:o--", "301:o--", "764:oo-", "301:oo-", "762:ooo",
                                             "301:ooo", "496:-oo", "762:ooo", "301:ooo", "1051:ooo",
                                             "301:ooo", "496:-oo", "764:ooo", "301:ooo", "496:o-o"};
  EXPECT_EQ(seen.lines, expected);
  seen.lines.clear();
  seen.stopAfter = 3;
  EXPECT_FALSE(EnumMetaFile(canvas.dc(), hmf, proc, reinterpret_cast<LPARAM>(&seen)));
  EXPECT_EQ(seen.lines.size(), 3u);
  DeleteMetaFile(hmf);
  // The fixture checks that the objects playback made are gone.
}

TEST_F(MetaFilePlay, PlaybackSelectsTheDcsObjectsAgainAndDeletesItsOwn) {
  HPEN pen = 0;
  HBRUSH brush = 0;
  const HMETAFILE hmf = RecordMetaFile([&](HDC dc) {
    SelectObject(dc, pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0)));
    SelectObject(dc, brush = CreateSolidBrush(RGB(0, 0, 255)));
    Rectangle(dc, 0, 0, 5, 5);
  });
  // The recorded objects go before playback, so the metafile must rebuild them from their
  // descriptions.
  DeleteObject(pen);
  DeleteObject(brush);
  Canvas canvas;
  const HPEN mine = CreatePen(PS_SOLID, 1, 0);
  const HGDIOBJ old = SelectObject(canvas.dc(), mine);
  // Taken with the caller's pen already selected, so a difference after playback can come only
  // from objects the playback left or took.
  const GdiCensus before = GetGdiCensus();
  EXPECT_TRUE(PlayMetaFile(canvas.dc(), hmf));
  EXPECT_EQ(GetGdiCensus(), before);
  EXPECT_EQ(SelectObject(canvas.dc(), old), mine);
  DeleteObject(mine);
  DeleteMetaFile(hmf);
}

}  // namespace

namespace {

// The records of a metafile, without its header and META_EOF.
Words RecordsOf(const Words& w) { return Words(w.begin() + 9, w.end() - 3); }

// A metafile played into a metafile DC adds the played records and nothing of the playback's
// own: neither the DC's objects selected again nor the deletion of what the playback made.
TEST_F(MetaFilePlay, PlayedIntoAMetaFileDcItRecordsOnlyItsOwnRecords) {
  const HMETAFILE line = RecordMetaFile([](HDC dc) {
    MoveToEx(dc, 1, 2, nullptr);
    LineTo(dc, 3, 4);
  });
  // Leaves the stock pen it selects back as an object of its own, as every such metafile does.
  const HMETAFILE pen = RecordMetaFile([](HDC dc) {
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    LineTo(dc, 5, 6);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(red);
  });
  const HPEN mine = CreatePen(PS_DOT, 1, RGB(0, 0, 255));
  HGDIOBJ before = 0, after = 0;
  const HMETAFILE outer = RecordMetaFile([&](HDC dc) {
    // Gives the pen slot 0 in the outer metafile, so the objects of the metafile played into it
    // must move to other slots.
    before = SelectObject(dc, mine);
    // The metafile with its own pen is played between two plays of the plain line; the second
    // plain line must need no new selection record.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PlayMetaFile(dc, i == 1 ? pen : line));
    after = SelectObject(dc, before);
  });
  EXPECT_EQ(before, GetStockObject(BLACK_PEN));
  EXPECT_EQ(after, mine) << "the caller's pen is the DC's again after each play";
  // A pen's width is a point, so the unused y follows it as 0. The colour's low word is 0x0000 and
  // its high word 0x00FF, which is blue.
  const Words createMine = {8, 0, 0x02FA, PS_DOT, 1, 0, 0x0000, 0x00FF};
  const Words createRed = {8, 0, 0x02FA, PS_SOLID, 1, 0, 0x00FF, 0x0000};
  const Words createBlack = {8, 0, 0x02FA, PS_SOLID, 0, 0, 0x0000, 0x0000};
  const Words drawLine = {5, 0, 0x0214, 2, 1, 5, 0, 0x0213, 4, 3};
  Words expected;
  for (const Words& part : std::initializer_list<Words>{
           createMine, {4, 0, 0x012D, 0}, drawLine,
           // The pen metafile's records, its objects in the slots this metafile has free.
           createRed, {4, 0, 0x012D, 1}, {5, 0, 0x0213, 6, 5}, createBlack, {4, 0, 0x012D, 2},
           {4, 0, 0x01F0, 1}, drawLine,
           // The stock pen selected back takes the free slot 1; slot 2 keeps the black pen the
           // pen metafile left, as playback of these records keeps it.
           createBlack, {4, 0, 0x012D, 1}})
    expected.insert(expected.end(), part.begin(), part.end());
  const Words w = MetaWords(outer);
  EXPECT_EQ(RecordsOf(w), expected);
  // Slots 0, 1 and 2 are all in use at the end, and reusing slot 1 does not add to the count.
  EXPECT_EQ(w[5], 3) << "mtNoObjects";
  // Played in turn, the records find their objects where they put them.
  Canvas canvas;
  EXPECT_TRUE(PlayMetaFile(canvas.dc(), outer));
  EXPECT_FALSE(canvas.IsBlank());
  DeleteObject(mine);
  for (HMETAFILE h : {line, pen, outer}) DeleteMetaFile(h);
}

}  // namespace
