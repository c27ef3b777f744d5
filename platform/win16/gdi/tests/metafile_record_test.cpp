// The records a metafile DC writes, word for word as the Windows 3.x metafile format lays
// them out: {size in words (a DWORD), function, parameters}, most parameters the call's
// arguments last to first, a COLORREF or ROP as its low word, then its high word.
#include <string>

#include "metafilefixture.h"

namespace {

using namespace win16;

struct RecordCase {
  const char* name;
  // Objects a case leaves alive go into made, and the test deletes them once the metafile is
  // closed. A case that deletes one itself has to take it out again.
  std::function<void(HDC, std::vector<HGDIOBJ>& made)> draw;
  Words records;  // between the header and META_EOF
  WORD objects;
};

// A packed 1 x 1 one-bit DIB with a black and white table, the pixel white.
struct TinyDib {
  BITMAPINFOHEADER header;
  RGBQUAD colors[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // One pixel takes a single bit, the highest, and the row is padded to four bytes. The bit is 1
  // and so picks the second, white entry.
  BYTE bits[4] = {0x80, 0, 0, 0};
  TinyDib() {
    header.biWidth = 1;
    header.biHeight = 1;
    header.biBitCount = 1;
  }
  // Header, table and bits lie one after another, so the structure's own address serves as that of
  // a packed DIB.
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};
// Its header, table and bits as the record holds them.
const Words kTinyDibWords = {40, 0, 1, 0, 1, 0, 1, 1,      0,      0,      0,      0,      0,
                             0,  0, 0, 0, 0, 0, 0, 0x0000, 0x0000, 0xFFFF, 0x00FF, 0x0080, 0};

Words Cat(std::initializer_list<Words> parts) {
  Words w;
  // Joins the parts in order without adding anything, so each part must bring its own size words,
  // and a record split over two parts has to count both.
  for (const Words& p : parts) w.insert(w.end(), p.begin(), p.end());
  return w;
}

// An 8 x 8 one-bit DIB whose rows alternate 0xAA and 0x55, packed in one global block.
HGLOBAL PatternBlock() {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    BYTE rows[8][4] = {};
  } dib;
  dib.header.biWidth = 8;
  dib.header.biHeight = 8;
  dib.header.biBitCount = 1;
  // Rows are stored bottom up: 0xAA is the bottom row and 0x55 the top one.
  for (int y = 0; y < 8; ++y) dib.rows[y][0] = y % 2 ? 0x55 : 0xAA;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof dib);
  // A movable block has an address only while it is locked, so it is filled between the lock and
  // the unlock.
  std::memcpy(GlobalLock(h), &dib, sizeof dib);
  GlobalUnlock(h);
  return h;
}

// The re-encoded pattern: header (with its image size), table, the rows bottom up.
const Words kPatternDibWords = {
    40, 0, 8,      0,      8,    0, 1,    1, 0,    0, 32,   0, 0,    0, 0,    0, 0,    0, 0,    0,
    0,  0, 0xFFFF, 0x00FF, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};

const RecordCase kRecordCases[] = {
    {"SetBkColor", [](HDC dc, auto&) { SetBkColor(dc, RGB(1, 2, 3)); },
     {5, 0, 0x0201, 0x0201, 0x0003}, 0},
    {"SetTextColor", [](HDC dc, auto&) { SetTextColor(dc, RGB(0x10, 0x20, 0x30)); },
     {5, 0, 0x0209, 0x2010, 0x0030}, 0},
    {"Modes",
     [](HDC dc, auto&) {
       SetBkMode(dc, TRANSPARENT);
       SetMapMode(dc, MM_ANISOTROPIC);
       SetROP2(dc, R2_XORPEN);
       SetPolyFillMode(dc, WINDING);
       SetStretchBltMode(dc, COLORONCOLOR);
       SetTextCharacterExtra(dc, 2);
       // The two flags join in one word: TA_CENTER 6 and TA_BASELINE 24 give the 30 in the record.
       SetTextAlign(dc, TA_BASELINE | TA_CENTER);
     },
     {4, 0, 0x0102, 1, 4, 0, 0x0103, 8, 4, 0, 0x0104, 7, 4, 0, 0x0106, 2, 4, 0, 0x0107, 3, 4, 0,
      0x0108, 2, 4, 0, 0x012E, 30},
     0},
    {"SetTextJustification", [](HDC dc, auto&) { SetTextJustification(dc, 5, 2); },
     {5, 0, 0x020A, 2, 5}, 0},
    {"Mapping",
     [](HDC dc, auto&) {
       SetMapMode(dc, MM_ANISOTROPIC);
       // The calls with and without the Ex ending are mixed on purpose of coverage: both must
       // write the same kind of record, without a trace of the extra pointer.
       SetWindowOrg(dc, 10, 20);
       SetWindowExtEx(dc, 100, 200, nullptr);
       SetViewportOrgEx(dc, 3, 4, nullptr);
       SetViewportExt(dc, 30, 40);
       OffsetWindowOrg(dc, 1, 2);
       OffsetViewportOrgEx(dc, 5, 6, nullptr);
       // The four factors are written last to first, as 4, 3, 2, 1, and not multiplied out, so
       // playback scales whatever extent it finds.
       ScaleWindowExt(dc, 1, 2, 3, 4);
       ScaleViewportExtEx(dc, 5, 6, 7, 8, nullptr);
     },
     {4, 0, 0x0103, 8,  5, 0, 0x020B, 20, 10, 5, 0, 0x020C, 200, 100, 5, 0, 0x020D, 4,
      3, 5, 0, 0x020E, 40, 30, 5, 0, 0x020F, 2,  1,   5, 0, 0x0211, 6,   5, 7, 0, 0x0410,
      4, 3, 2, 1,      7, 0, 0x0412, 8,  7, 6, 5},
     0},
    {"Lines",
     [](HDC dc, auto&) {
       MoveTo(dc, 1, 2);
       LineTo(dc, 3, 4);
     },
     {5, 0, 0x0214, 2, 1, 5, 0, 0x0213, 4, 3}, 0},
    {"Clipping",
     [](HDC dc, auto&) {
       ExcludeClipRect(dc, 1, 2, 3, 4);
       IntersectClipRect(dc, 5, 6, 7, 8);
       OffsetClipRgn(dc, 3, 4);
     },
     {7, 0, 0x0415, 4, 3, 2, 1, 7, 0, 0x0416, 8, 7, 6, 5, 5, 0, 0x0220, 4, 3}, 0},
    {"ArcPieChord",
     [](HDC dc, auto&) {
       Arc(dc, 1, 2, 3, 4, 5, 6, 7, 8);
       Pie(dc, 1, 2, 3, 4, 5, 6, 7, 8);
       Chord(dc, 1, 2, 3, 4, 5, 6, 7, 8);
     },
     {11, 0, 0x0817, 8, 7, 6, 5, 4, 3, 2, 1, 11, 0, 0x081A, 8, 7, 6, 5, 4, 3, 2, 1,
      11, 0, 0x0830, 8, 7, 6, 5, 4, 3, 2, 1},
     0},
    {"Shapes",
     [](HDC dc, auto&) {
       Ellipse(dc, 1, 2, 3, 4);
       // Coordinates are 16-bit words, so -1 and -2 appear as 0xFFFF and 0xFFFE.
       Rectangle(dc, -1, -2, 3, 4);
       RoundRect(dc, 1, 2, 3, 4, 5, 6);
     },
     {7, 0, 0x0418, 4, 3, 2, 1, 7, 0, 0x041B, 4, 3, 0xFFFE, 0xFFFF, 9, 0, 0x061C, 6, 5, 4, 3,
      2, 1},
     0},
    {"FloodFills",
     [](HDC dc, auto&) {
       FloodFill(dc, 5, 6, RGB(1, 2, 3));
       // The fill type is the last argument and therefore comes first, as the 1 before the colour;
       // FloodFill has no such word.
       ExtFloodFill(dc, 5, 6, RGB(1, 2, 3), FLOODFILLSURFACE);
     },
     {7, 0, 0x0419, 0x0201, 0x0003, 6, 5, 8, 0, 0x0548, 1, 0x0201, 0x0003, 6, 5}, 0},
    {"PatBltAndInvertRect",
     [](HDC dc, auto&) {
       PatBlt(dc, 1, 2, 3, 4, PATCOPY);
       // InvertRect has no record of its own. The corners become a PatBlt with DSTINVERT at (1,
       // 2), 4 - 1 = 3 wide and 6 - 2 = 4 high.
       const RECT r{1, 2, 4, 6};
       InvertRect(dc, &r);
     },
     {9, 0, 0x061D, 0x0021, 0x00F0, 4, 3, 2, 1, 9, 0, 0x061D, 0x0009, 0x0055, 4, 3, 2, 1}, 0},
    {"SaveAndRestore",
     [](HDC dc, auto&) {
       SaveDC(dc);
       RestoreDC(dc, -1);
     },
     {3, 0, 0x001E, 4, 0, 0x0127, 0xFFFF}, 0},
    {"SetPixel", [](HDC dc, auto&) { SetPixel(dc, 1, 2, RGB(1, 2, 3)); },
     {7, 0, 0x041F, 0x0201, 0x0003, 2, 1}, 0},
    {"TextOut", [](HDC dc, auto&) { TextOut(dc, 1, 2, "abc", 3); },
     {8, 0, 0x0521, 3, 0x6261, 0x0063, 2, 1}, 0},
    {"ExtTextOutPlain", [](HDC dc, auto&) { ExtTextOut(dc, 1, 2, 0, nullptr, "ab", 2, nullptr); },
     {8, 0, 0x0A32, 2, 1, 2, 0, 0x6261}, 0},
    {"ExtTextOutWithRectangleAndDistances",
     [](HDC dc, auto&) {
       // With an option that uses it, the rectangle is written left, top, right, bottom between
       // the options and the text, not reversed.
       const RECT r{3, 4, 5, 6};
       // The distances follow the text, which is padded to whole words first: 0x6261, 0x0063, then
       // 7, 0xFFF8 for -8, and 9.
       const INT dx[3] = {7, -8, 9};
       ExtTextOut(dc, 1, 2, ETO_OPAQUE, &r, "abc", 3, dx);
     },
     {16, 0, 0x0A32, 2, 1, 3, 2, 3, 4, 5, 6, 0x6261, 0x0063, 7, 0xFFF8, 9}, 0},
    {"ExtTextOutWithoutRectangleHasNoOptions",
     [](HDC dc, auto&) {
       // Clipping means nothing without a rectangle, so the option word is 0.
       ExtTextOut(dc, 1, 2, ETO_CLIPPED, nullptr, "a", 1, nullptr);
       const RECT r{3, 4, 5, 6};
       // Here a rectangle is given, but the option neither fills nor clips with it, so both are
       // left out and the record equals the one before.
       ExtTextOut(dc, 1, 2, ETO_GRAYED, &r, "a", 1, nullptr);
     },
     {8, 0, 0x0A32, 2, 1, 1, 0, 0x0061, 8, 0, 0x0A32, 2, 1, 1, 0, 0x0061}, 0},
    {"PolygonAndPolyline",
     [](HDC dc, auto&) {
       const POINT p[3] = {{1, 2}, {3, 4}, {5, 6}};
       Polygon(dc, p, 3);
       // Only two of the three points are written. Points keep their order, x before y, after
       // their count.
       Polyline(dc, p, 2);
     },
     {10, 0, 0x0324, 3, 1, 2, 3, 4, 5, 6, 8, 0, 0x0325, 2, 1, 2, 3, 4}, 0},
    {"PolyPolygon",
     [](HDC dc, auto&) {
       const POINT p[5] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
       // The record holds the number of polygons, the counts, then all points in one run: 3 + 1 +
       // 2 + 10 = 16 words.
       const INT counts[2] = {3, 2};
       PolyPolygon(dc, p, counts, 2);
     },
     {16, 0, 0x0538, 2, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
    {"Escape", [](HDC dc, auto&) { EXPECT_GT(Escape(dc, 15, 3, "xyz", nullptr), 0); },
     {7, 0, 0x0626, 15, 3, 0x7978, 0x007A}, 0},
    {"Pen",
     [](HDC dc, auto& made) { SelectObject(dc, made.emplace_back(CreatePen(PS_DASH, 3, RGB(1, 2, 3)))); },
     {8, 0, 0x02FA, 1, 3, 0, 0x0201, 0x0003, 4, 0, 0x012D, 0}, 1},
    {"SolidAndHatchedBrushes",
     [](HDC dc, auto& made) {
       SelectObject(dc, made.emplace_back(CreateSolidBrush(RGB(4, 5, 6))));
       SelectObject(dc, made.emplace_back(CreateHatchBrush(HS_CROSS, RGB(7, 8, 9))));
       // A stock brush is written as a creation record too, with style 1 and no colour, and takes
       // the third slot.
       SelectObject(dc, GetStockObject(NULL_BRUSH));
     },
     {7, 0, 0x02FC, 0, 0x0504, 0x0006, 0, 4, 0, 0x012D, 0, 7, 0, 0x02FC, 2, 0x0807, 0x0009, 4, 4,
      0, 0x012D, 1, 7, 0, 0x02FC, 1, 0, 0, 0, 4, 0, 0x012D, 2},
     3},
    {"Font",
     [](HDC dc, auto& made) {
       // The byte fields are packed in pairs, the first in the low byte: precisions 3 and 2 give
       // 0x0203, quality 1 and pitch 0x22 give 0x2201. The face name fills 32 bytes, so the record
       // has 3 + 5 + 4 + 16 = 28 words.
       SelectObject(dc, made.emplace_back(CreateFont(-12, 5, 10, 20, 700, 1, 1, 0, 0, 3, 2, 1,
                                                     0x22, "Arial")));
     },
     {28, 0, 0x02FB, 0xFFF4, 5, 10, 20, 700, 0x0101, 0x0000, 0x0203, 0x2201, 0x7241, 0x6169, 0x006C,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0x012D, 0},
     1},
    {"ObjectsTakeTheLowestFreeSlot",
     [](HDC dc, auto& made) {
       // The handle is copied out of the vector, so it stays good when later insertions move the
       // elements.
       const HGDIOBJ a = made.emplace_back(CreatePen(PS_SOLID, 1, RGB(1, 0, 0)));
       SelectObject(dc, a);
       SelectObject(dc, made.emplace_back(CreateSolidBrush(RGB(0, 1, 0))));
       SelectObject(dc, GetStockObject(BLACK_PEN));
       // The pen was replaced by the stock pen before, so it can be deleted. Since it is in the
       // table, this writes a delete record and frees slot 0.
       EXPECT_TRUE(DeleteObject(a));
       // Takes the deleted pen off the list; the test would otherwise delete it a second time and
       // fail.
       made.erase(made.begin());
       // Takes slot 0 again, though slots 1 and 2 were filled after it.
       SelectObject(dc, made.emplace_back(CreatePen(PS_DOT, 1, RGB(0, 0, 1))));
       SelectObject(dc, GetStockObject(BLACK_PEN));  // already in the table
     },
     {8, 0, 0x02FA, 0, 1, 0, 0x0001, 0x0000, 4, 0, 0x012D, 0,
      7, 0, 0x02FC, 0, 0x0100, 0x0000, 0, 4, 0, 0x012D, 1,
      8, 0, 0x02FA, 0, 0, 0, 0x0000, 0x0000, 4, 0, 0x012D, 2,
      4, 0, 0x01F0, 0,
      8, 0, 0x02FA, 2, 1, 0, 0x0000, 0x0001, 4, 0, 0x012D, 0,
      4, 0, 0x012D, 2},
     3},
    {"Palette",
     [](HDC dc, auto& made) {
       struct {
         // LOGPALETTE has room for one entry, and the member after it supplies the second, so the
         // two lie next to each other as palNumEntries = 2 demands.
         LOGPALETTE head;
         PALETTEENTRY more;
       } pal;
       pal.head.palNumEntries = 2;
       pal.head.palPalEntry[0] = {10, 20, 30, 0};
       // Entries are packed as red, green, blue, flags: 40 and 50 give 0x3228, 60 and PC_RESERVED
       // give 0x013C.
       pal.more = {40, 50, 60, PC_RESERVED};
       SelectPalette(dc, made.emplace_back(CreatePalette(&pal.head)), FALSE);
       RealizePalette(dc);
     },
     {9, 0, 0x00F7, 0x0300, 2, 0x140A, 0x001E, 0x3228, 0x013C, 4, 0, 0x0234, 0, 3, 0, 0x0035},
     1},
    {"SelectClipRgnGoesThroughATransientRegion",
     [](HDC dc, auto& made) {
       // One call gives three records: create the region in slot 0, select it as the clip, delete
       // it. Slot 0 is free again afterwards, which is why the table needs a single slot.
       SelectClipRgn(dc, made.emplace_back(CreateRectRgn(1, 2, 5, 6)));
       // No region is written as 0, the same word that named slot 0 before; by now the delete
       // record has emptied that slot.
       SelectClipRgn(dc, 0);
     },
     {20, 0, 0x06FF, 0, 6, 0, 0, 34, 1, 2, 1, 2, 5, 6, 2, 2, 6, 1, 5, 2,
      4, 0, 0x012C, 0, 4, 0, 0x01F0, 0, 4, 0, 0x012C, 0},
     1},
    {"RegionDrawing",
     [](HDC dc, auto& made) {
       const HRGN rgn = made.emplace_back(CreateRectRgn(1, 2, 5, 6));
       const HBRUSH brush = made.emplace_back(CreateSolidBrush(RGB(1, 2, 3)));
       // The brush is created once in slot 0 and stays, without a select record, since the call
       // names it by slot. The region is created in slot 1 and deleted again for each of the four
       // calls.
       FillRgn(dc, rgn, brush);
       // Written last to first: height 3, width 2, brush slot 0, region slot 1, which the record
       // shows as 1, 0, 3, 2 in reverse of the other order of handles.
       FrameRgn(dc, rgn, brush, 2, 3);
       PaintRgn(dc, rgn);
       InvertRgn(dc, rgn);
     },
     Cat({{7, 0, 0x02FC, 0, 0x0201, 0x0003, 0},
          {20, 0, 0x06FF, 0, 6, 0, 0, 34, 1, 2, 1, 2, 5, 6, 2, 2, 6, 1, 5, 2},
          {5, 0, 0x0228, 1, 0, 4, 0, 0x01F0, 1},
          {20, 0, 0x06FF, 0, 6, 0, 0, 34, 1, 2, 1, 2, 5, 6, 2, 2, 6, 1, 5, 2},
          {7, 0, 0x0429, 1, 0, 3, 2, 4, 0, 0x01F0, 1},
          {20, 0, 0x06FF, 0, 6, 0, 0, 34, 1, 2, 1, 2, 5, 6, 2, 2, 6, 1, 5, 2},
          {4, 0, 0x012B, 1, 4, 0, 0x01F0, 1},
          {20, 0, 0x06FF, 0, 6, 0, 0, 34, 1, 2, 1, 2, 5, 6, 2, 2, 6, 1, 5, 2},
          {4, 0, 0x012A, 1, 4, 0, 0x01F0, 1}}),
     2},
    {"FillRectSelectsItsBrushAroundAPatBlt",
     [](HDC dc, auto& made) {
       const RECT r{1, 2, 4, 6};
       // The previous brush has to be selected again after the PatBlt. It is the stock white
       // brush, which the table does not hold yet, so the record ends with its creation in slot 1
       // and its selection.
       FillRect(dc, &r, made.emplace_back(CreateSolidBrush(RGB(1, 2, 3))));
     },
     {7, 0, 0x02FC, 0, 0x0201, 0x0003, 0, 4, 0, 0x012D, 0, 9, 0, 0x061D, 0x0021, 0x00F0, 4, 3, 2,
      1, 7, 0, 0x02FC, 0, 0xFFFF, 0x00FF, 0, 4, 0, 0x012D, 1},
     2},
    {"BlitsWithoutSourceHaveNoBitmap",
     [](HDC dc, auto&) {
       // With no source DC a 0 word stands between the source position and the height, where a
       // record with a bitmap has nothing. The bitmap itself is left out.
       BitBlt(dc, 1, 2, 3, 4, 0, 5, 6, PATCOPY);
       StretchBlt(dc, 1, 2, 3, 4, 0, 5, 6, 7, 8, DSTINVERT);
     },
     {12, 0, 0x0940, 0x0021, 0x00F0, 6, 5, 0, 4, 3, 2, 1, 14, 0, 0x0B41, 0x0009, 0x0055, 8, 7, 6,
      5, 0, 4, 3, 2, 1},
     0},
    {"BitBltTakesTheSourceAsADib",
     [](HDC dc, auto& made) {
       const HDC mem = CreateCompatibleDC(0);
       // Two pixels of three bytes make six, padded to a row of 8, the image size in the record.
       // Red then blue is stored as 00 00 FF, FF 00 00 and the padding, hence the words 0x0000,
       // 0xFFFF, 0x0000, 0x0000.
       const HBITMAP bm = made.emplace_back(CreateBitmap(2, 1, 1, 24, nullptr));
       const HGDIOBJ old = SelectObject(mem, bm);
       SetPixel(mem, 0, 0, RGB(255, 0, 0));
       SetPixel(mem, 1, 0, RGB(0, 0, 255));
       BitBlt(dc, 5, 6, 2, 1, mem, 0, 0, SRCCOPY);
       // The bitmap has to leave the memory DC here, or the test's DeleteObject on it would find
       // it still selected. It takes no slot in the metafile, as its pixels are in the record.
       SelectObject(mem, old);
       DeleteDC(mem);
     },
     {35, 0, 0x0940, 0x0020, 0x00CC, 0, 0, 1, 2, 6, 5, 40, 0, 2, 0, 1, 0, 1, 24, 0, 0, 8, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0x0000, 0xFFFF, 0x0000, 0x0000},
     0},
    {"StretchBltOfAMonoSourceTakesTheTextAndBackgroundColours",
     [](HDC dc, auto& made) {
       // These two colours become the DIB's table: red for 0 bits in the first entry, blue for 1
       // bits in the second. The pixel itself stays the bit 0x80.
       SetTextColor(dc, RGB(255, 0, 0));
       SetBkColor(dc, RGB(0, 0, 255));
       const HDC mem = CreateCompatibleDC(0);
       const BYTE white[2] = {0x80, 0};
       const HBITMAP bm = made.emplace_back(CreateBitmap(1, 1, 1, 1, white));
       const HGDIOBJ old = SelectObject(mem, bm);
       StretchBlt(dc, 0, 0, 4, 4, mem, 0, 0, 1, 1, SRCCOPY);
       SelectObject(mem, old);
       DeleteDC(mem);
     },
     {5,      0,      0x0209, 0x00FF, 0x0000, 5, 0, 0x0201, 0x0000, 0x00FF, 39, 0, 0x0B41,
      0x0020, 0x00CC, 1,      1,      0,      0, 4, 4,      0,      0,      40, 0, 1,
      0,      1,      0,      1,      1,      0, 0, 4,      0,      0,      0,  0, 0,
      0,      0,      0,      0,      0x0000, 0x00FF, 0x00FF, 0x0000, 0x0080, 0},
     0},
    {"StretchDIBits",
     [](HDC dc, auto&) {
       const TinyDib dib;
       // Header and bits are passed as two pointers, and the record joins them: 14 words of size,
       // function and parameters plus the 26 of the DIB make 40.
       StretchDIBits(dc, 1, 2, 3, 4, 0, 0, 1, 1, dib.bits, dib.Info(), DIB_RGB_COLORS, SRCCOPY);
     },
     Cat({{40, 0, 0x0F43, 0x0020, 0x00CC, 0, 1, 1, 0, 0, 4, 3, 2, 1}, kTinyDibWords}), 0},
    {"SetDIBitsToDevice",
     [](HDC dc, auto&) {
       const TinyDib dib;
       SetDIBitsToDevice(dc, 1, 2, 1, 1, 0, 0, 0, 1, dib.bits, dib.Info(), DIB_RGB_COLORS);
     },
     Cat({{38, 0, 0x0D33, 0, 1, 0, 0, 0, 1, 1, 2, 1}, kTinyDibWords}), 0},
    {"DibPatternBrush",
     [](HDC dc, auto& made) {
       const HGLOBAL block = PatternBlock();
       SelectObject(dc, made.emplace_back(CreateDIBPatternBrush(block, DIB_RGB_COLORS)));
       // The block goes before the metafile is closed, so the pattern must be in the record by
       // then.
       GlobalFree(block);
     },
     Cat({{45, 0, 0x0142, 5, 0}, kPatternDibWords, {4, 0, 0x012D, 0}}), 1},
    {"MonoBitmapPatternBrushStaysAPattern",
     [](HDC dc, auto& made) {
       // Top row first: the DIB's bottom row is the last one here.
       const BYTE rows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
       const HBITMAP bm = made.emplace_back(CreateBitmap(8, 8, 1, 1, rows));
       // The 3 in the record marks a bitmap pattern where the DIB brush has 5, although the
       // pattern is stored as the same DIB words in both.
       SelectObject(dc, made.emplace_back(CreatePatternBrush(bm)));
     },
     Cat({{45, 0, 0x0142, 3, 0}, kPatternDibWords, {4, 0, 0x012D, 0}}), 1},
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class MetaFileRecords : public GdiTest, public ::testing::WithParamInterface<RecordCase> {};

// Compares the records first, then checks the header's counts against them, so a failure shows
// whether the records or the bookkeeping went wrong.
TEST_P(MetaFileRecords, WordForWord) {
  const RecordCase& c = GetParam();
  std::vector<HGDIOBJ> made;
  const HMETAFILE hmf = RecordMetaFile([&](HDC dc) { c.draw(dc, made); });
  ASSERT_NE(hmf, 0);
  const Words w = MetaWords(hmf);
  DeleteMetaFile(hmf);
  // Deletion must succeed for each object, which also shows that the closed metafile DC no longer
  // holds it.
  for (HGDIOBJ h : made) EXPECT_TRUE(DeleteObject(h));
  // Nine header words and the three of META_EOF are the least a metafile has. With fewer, the
  // ranges below would reach outside the vector, so the test stops here.
  ASSERT_GE(w.size(), 12u);
  const Words records(w.begin() + 9, w.end() - 3);
  EXPECT_EQ(records, c.records);
  EXPECT_EQ(w[5], c.objects) << "mtNoObjects";
  EXPECT_EQ(Words(w.end() - 3, w.end()), (Words{3, 0, 0})) << "META_EOF";
  // mtSize counts every word; mtMaxRecord is the largest record.
  EXPECT_EQ(MAKELONG(w[3], w[4]), w.size());
  // Starts at 3 because META_EOF counts as a record: a case of SaveDC alone would have this as its
  // largest.
  DWORD largest = 3;
  // Steps from record to record by the size each one states, low word first, so a wrong size in a
  // case's list would throw off the rest of the walk.
  for (size_t at = 0; at + 1 < c.records.size();) {
    const DWORD size = MAKELONG(c.records[at], c.records[at + 1]);
    largest = std::max(largest, size);
    at += size;
  }
  EXPECT_EQ(MAKELONG(w[6], w[7]), largest);
}

INSTANTIATE_TEST_SUITE_P(All, MetaFileRecords, ::testing::ValuesIn(kRecordCases),
                         [](const auto& p) { return std::string(p.param.name); });

using MetaFileDc = GdiTest;

TEST_F(MetaFileDc, HeaderOfAMemoryMetaFile) {
  const Words w = RecordedWords([](HDC dc) { Rectangle(dc, 1, 2, 3, 4); });
  // The size 19 is 9 header words, 7 for the rectangle and 3 for META_EOF. No objects are used,
  // and the largest record is 7 words.
  EXPECT_EQ(w, (Words{1, 9, 0x300, 19, 0, 0, 7, 0, 0,  //
                      7, 0, 0x041B, 4, 3, 2, 1,        //
                      3, 0, 0}));
}

TEST_F(MetaFileDc, DiskMetaFileHoldsTheSameRecordsAsDiskType) {
  const HDC dc = CreateMetaFile("C:\\PIC.WMF");
  ASSERT_NE(dc, 0);
  Rectangle(dc, 1, 2, 3, 4);
  const HMETAFILE disk = CloseMetaFile(dc);
  ASSERT_NE(disk, 0);
  const Words expected = {2, 9, 0x300, 19, 0, 0, 7, 0, 0, 7, 0, 0x041B, 4, 3, 2, 1, 3, 0, 0};
  // One word longer than expected, so a file that is too long shows: the read asks for 40 bytes
  // and must get 38.
  Words file(expected.size() + 1);
  const HFILE f = _lopen("C:\\PIC.WMF", READ);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lread(f, file.data(), static_cast<UINT>(file.size() * 2)), expected.size() * 2);
  _lclose(f);
  // Drops the spare word, which the read left alone, before the comparison.
  file.pop_back();
  EXPECT_EQ(file, expected);
  // Its bits are the file's; a memory copy is of memory type, a file copy of disk type.
  EXPECT_EQ(MetaWords(disk), expected);
  const HMETAFILE memory = CopyMetaFile(disk, nullptr);
  Words inMemory = expected;
  inMemory[0] = 1;
  EXPECT_EQ(MetaWords(memory), inMemory);
  const HMETAFILE copy = CopyMetaFile(memory, "C:\\COPY.WMF");
  // Opened in lower case though it was written in upper case, as DOS names ignore case.
  const HMETAFILE opened = GetMetaFile("C:\\copy.wmf");
  ASSERT_NE(opened, 0);
  EXPECT_EQ(MetaWords(opened), expected);
  for (HMETAFILE h : {disk, memory, copy, opened}) EXPECT_TRUE(DeleteMetaFile(h));
  // A second deletion must fail, since the handle is no longer a metafile.
  EXPECT_FALSE(DeleteMetaFile(disk));
  EXPECT_EQ(CreateMetaFile("Q:\\NO\\SUCH.WMF"), 0) << "a file that cannot be made";
  EXPECT_EQ(GetMetaFile("C:\\NONE.WMF"), 0);
}

TEST_F(MetaFileDc, BitsKeepTheHandleAndOnlyAWholeMetaFileComesBack) {
  // Counted before anything is recorded, so that the check at the end covers the metafile and the
  // block that was refused.
  const DWORD blocks = GlobalBlockCount();
  const HMETAFILE hmf = RecordMetaFile([](HDC dc) { LineTo(dc, 1, 1); });
  const HGLOBAL bits = GetMetaFileBits(hmf);
  EXPECT_EQ(bits, hmf);
  const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_FALSE(PlayMetaFile(screen, hmf)) << "no metafile while the caller holds its bits";
  // Gives the block back as a metafile under the same handle, after which it plays again.
  EXPECT_EQ(SetMetaFileBits(bits), hmf);
  EXPECT_TRUE(PlayMetaFile(screen, hmf));
  // A block whose mtSize runs past its end is no metafile.
  Words w = MetaWords(hmf);
  // Only the low word of mtSize is changed, to one word more than the block holds.
  w[3] = static_cast<WORD>(w.size() + 1);
  EXPECT_EQ(MetaFileOf(BytesOf(w)), 0);
  EXPECT_TRUE(DeleteMetaFile(hmf));
  EXPECT_EQ(GlobalBlockCount(), blocks);
  DeleteDC(screen);
}

TEST_F(MetaFileDc, MeasuringFailsAndTheDeviceIsAMetaFile) {
  const HDC dc = CreateMetaFile(nullptr);
  TEXTMETRIC tm;
  EXPECT_FALSE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(GetTextExtent(dc, "abc", 3), 0u);
  SIZE size;
  EXPECT_FALSE(GetTextExtentPoint(dc, "abc", 3, &size));
  INT widths[2];
  EXPECT_FALSE(GetCharWidth(dc, 'a', 'b', widths));
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_METAFILE);
  for (INT index : {HORZRES, VERTRES, LOGPIXELSX, BITSPIXEL, RASTERCAPS, NUMCOLORS}) {
    EXPECT_EQ(GetDeviceCaps(dc, index), 0) << index;
  }
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  // State calls keep the DC's state, so that a caller gets its previous values back.
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  // The colour set just before comes back, so the DC tracks its state while it records.
  EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
  const HPEN pen = CreatePen(PS_SOLID, 1, 0);
  const HGDIOBJ old = SelectObject(dc, pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, old), pen);
  const HMETAFILE hmf = CloseMetaFile(dc);
  EXPECT_NE(hmf, 0);
  EXPECT_EQ(CloseMetaFile(dc), 0) << "the DC is gone";
  DeleteMetaFile(hmf);
  DeleteObject(pen);
  // A DC that is no metafile DC does not close.
  const HDC mem = CreateCompatibleDC(0);
  EXPECT_EQ(CloseMetaFile(mem), 0);
  DeleteDC(mem);
}

TEST_F(MetaFileDc, MemoryThatCannotBeHadFailsCleanly) {
  const DWORD blocks = GlobalBlockCount();
  HDC dc = CreateMetaFile(nullptr);
  Rectangle(dc, 0, 0, 1, 1);
  // Set after the drawing, so the failure falls on an allocation made while closing.
  FailNextGlobalAllocs(1);
  EXPECT_EQ(CloseMetaFile(dc), 0);
  // The failed close must leave no block behind, although it returns no handle to delete.
  EXPECT_EQ(GlobalBlockCount(), blocks);
  // A disk metafile whose block cannot grow to the file's bytes stays a disk metafile.
  dc = CreateMetaFile("C:\\BIG.WMF");
  // Fifty records of 5 words and the 12 words around them make 262 words, or 524 bytes, that the
  // block would have to grow to.
  for (INT i = 0; i < 50; ++i) LineTo(dc, i, i);
  const HMETAFILE disk = CloseMetaFile(dc);
  FailNextGlobalAllocs(1);
  EXPECT_EQ(GetMetaFileBits(disk), 0);
  const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // The refused GetMetaFileBits must not have changed the metafile: it still plays from its file.
  EXPECT_TRUE(PlayMetaFile(screen, disk));
  DeleteDC(screen);
  EXPECT_TRUE(DeleteMetaFile(disk));
  EXPECT_EQ(GlobalBlockCount(), blocks);
}

TEST_F(MetaFileDc, DeletingTheDcDropsTheRecording) {
  const HDC dc = CreateMetaFile(nullptr);
  Rectangle(dc, 0, 0, 1, 1);
  // There is no CloseMetaFile, so no metafile handle comes back and the DC's deletion alone has to
  // end the recording.
  EXPECT_TRUE(DeleteDC(dc));
}

}  // namespace

namespace {

// SaveDC and RestoreDC on a metafile DC answer as on any DC, and a restore that fails writes
// no record: played back, it would pop states the metafile never saved. A level counted from
// the bottom is written as the same level counted from the top, so that playback on a DC
// holding states of its own pops only the metafile's.
TEST_F(MetaFileDc, SaveAndRestoreRecordOnlyWhatTheyDo) {
  const HMETAFILE hmf = RecordMetaFile([](HDC dc) {
    // Nothing is saved yet, so each of these levels has to fail, the relative and the absolute
    // ones alike, and 0 names no level at all.
    for (int level : {0, -1, -3, 1, 5}) EXPECT_FALSE(RestoreDC(dc, static_cast<INT>(level))) << level;
    EXPECT_EQ(SaveDC(dc), 1);
    EXPECT_EQ(SaveDC(dc), 2);
    EXPECT_EQ(SaveDC(dc), 3);
    // Three states are saved, so -4 reaches below the first one and 4 lies above the last.
    EXPECT_FALSE(RestoreDC(dc, -4));
    EXPECT_FALSE(RestoreDC(dc, 4));
    // A level counted from the bottom becomes level - depth - 1: with three states saved, 3 - 3 -
    // 1 = -1.
    EXPECT_TRUE(RestoreDC(dc, 3));  // the newest, as -1
    // Two states are left by now, so level 1 gives 1 - 2 - 1 = -2, written as 0xFFFE, and drops
    // both.
    EXPECT_TRUE(RestoreDC(dc, 1));  // both left, as -2
    EXPECT_FALSE(RestoreDC(dc, -1));
  });
  const Words w = MetaWords(hmf);
  // Three saves and two restores: the eight calls that failed have left no record.
  EXPECT_EQ(Words(w.begin() + 9, w.end() - 3),
            (Words{3, 0, 0x001E, 3, 0, 0x001E, 3, 0, 0x001E, 4, 0, 0x0127, 0xFFFF, 4, 0, 0x0127,
                   0xFFFE}));
  // Played on a DC with two states of its own, it leaves them.
  const HDC target = CreateCompatibleDC(0);
  SaveDC(target);
  SaveDC(target);
  EXPECT_TRUE(PlayMetaFile(target, hmf));
  // SaveDC returns the new depth, so 3 means that exactly the target's own two states were still
  // there.
  EXPECT_EQ(SaveDC(target), 3);
  DeleteDC(target);
  DeleteMetaFile(hmf);
}

}  // namespace
