// Seeds of the Windows metafile target: metafiles that the GDI's metafile DC records, one per
// family of records (shapes, lines, objects, text, regions and clipping, the coordinate
// spaces, palettes, bitmaps), each also as a disk metafile's bytes.
#include <functional>
#include <string>
#include <vector>

#include "fuzzhooks.h"
#include "wmfmachine.h"

namespace {

using namespace win16;

// What the drawing made, deleted once the recording is closed.
using Made = std::vector<HGDIOBJ>;

// The coordinates run past the left edge (the ellipse starts at x -10) and the radial end points
// of the arcs lie on or near their bounding boxes. No objects are made, so the second parameter
// stays unnamed.
void Shapes(HDC hDC, Made&) {
  Rectangle(hDC, 2, 2, 30, 20);
  Ellipse(hDC, -10, 4, 40, 30);
  RoundRect(hDC, 5, 5, 45, 28, 12, 8);
  Arc(hDC, 0, 0, 40, 30, 40, 0, 0, 30);
  Pie(hDC, 10, 0, 48, 32, 48, 16, 10, 0);
  Chord(hDC, 0, 10, 30, 32, 0, 20, 30, 20);
  const POINT aPoints[] = {{1, 1}, {40, 5}, {20, 30}, {5, 25}, {44, 31}};
  Polygon(hDC, aPoints, 5);
  Polyline(hDC, aPoints, 4);
  // The counts add up to the five points above: the first polygon takes points 0 to 2, the second
  // points 3 and 4. A count raised without adding points would read past the array.
  const INT aCounts[] = {3, 2};
  PolyPolygon(hDC, aPoints, aCounts, 2);
}

// Each LineTo starts where the last one ended, so the order matters: (0,0) to (47,31), then to
// (0,31), then to (47,0).
void Lines(HDC hDC, Made& rMade) {
  MoveTo(hDC, 0, 0);
  LineTo(hDC, 47, 31);
  SetPixel(hDC, 3, 4, RGB(10, 200, 30));
  SetROP2(hDC, R2_XORPEN);
  // emplace_back returns the stored handle, so the pen is created, noted for deletion and selected
  // in one expression.
  SelectObject(hDC, rMade.emplace_back(CreatePen(PS_DOT, 0, RGB(255, 0, 0))));
  LineTo(hDC, 0, 31);
  SelectObject(hDC, rMade.emplace_back(CreatePen(PS_SOLID, 5, RGB(0, 0, 255))));
  LineTo(hDC, 47, 0);
  FloodFill(hDC, 20, 20, RGB(0, 0, 255));
  ExtFloodFill(hDC, 5, 5, RGB(255, 255, 255), FLOODFILLSURFACE);
}

void Objects(HDC hDC, Made& rMade) {
  SelectObject(hDC, rMade.emplace_back(CreateSolidBrush(RGB(1, 2, 3))));
  Rectangle(hDC, 0, 0, 10, 10);
  SelectObject(hDC, rMade.emplace_back(CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0))));
  SetBkMode(hDC, TRANSPARENT);
  Ellipse(hDC, 5, 5, 40, 30);
  // CreateBitmap wants each row padded to a 16-bit word: 8 pixels at 1 bit are 1 byte, padded to
  // 2, and 8 rows make the 16 bytes.
  const BYTE aRows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
  const HBITMAP hPattern = CreateBitmap(8, 8, 1, 1, aRows);
  // Deleting a pattern brush does not delete its bitmap, so the bitmap is noted for deletion on
  // its own.
  rMade.push_back(hPattern);
  SelectObject(hDC, rMade.emplace_back(CreatePatternBrush(hPattern)));
  PatBlt(hDC, 0, 0, 48, 32, PATCOPY);
  // Stock objects belong to the GDI and stay out of rMade, as they are not for the caller to
  // delete.
  SelectObject(hDC, GetStockObject(NULL_PEN));
  SelectObject(hDC, GetStockObject(BLACK_BRUSH));
  Pie(hDC, 0, 0, 30, 30, 0, 15, 30, 15);
  RECT aRect{2, 2, 20, 12};
  FillRect(hDC, &aRect, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
}

void Text(HDC hDC, Made& rMade) {
  LOGFONT aFont{};
  aFont.lfHeight = 12;
  aFont.lfWeight = 700;
  aFont.lfItalic = 1;
  // Escapement counts tenths of a degree, so 300 tilts the line of text by 30 degrees.
  aFont.lfEscapement = 300;
  SelectObject(hDC, rMade.emplace_back(CreateFontIndirect(&aFont)));
  SetTextColor(hDC, RGB(0, 0, 128));
  SetBkColor(hDC, RGB(255, 255, 0));
  SetTextAlign(hDC, TA_BASELINE | TA_CENTER);
  SetTextCharacterExtra(hDC, 2);
  TextOut(hDC, 24, 16, "Ag", 2);
  // Spreads 6 extra units over one break character, the single space in the "a b" below.
  SetTextJustification(hDC, 6, 1);
  const RECT aRect{1, 1, 40, 20};
  // One advance width per character of the three-character string; a longer string needs more
  // entries here.
  const INT aDx[] = {5, 7, 9};
  ExtTextOut(hDC, 1, 2, ETO_OPAQUE | ETO_CLIPPED, &aRect, "a b", 3, aDx);
}

void Regions(HDC hDC, Made& rMade) {
  const HRGN hRegion = CreateRectRgn(1, 2, 30, 20);
  rMade.push_back(hRegion);
  const HBRUSH hBrush = CreateSolidBrush(RGB(0, 128, 0));
  rMade.push_back(hBrush);
  FillRgn(hDC, hRegion, hBrush);
  FrameRgn(hDC, hRegion, hBrush, 2, 3);
  InvertRgn(hDC, hRegion);
  PaintRgn(hDC, hRegion);
  // Saved so that the clipping below can be undone. The clip region starts as (1,2)-(30,20), loses
  // (5,5)-(10,10), is unchanged by the larger intersecting rectangle, and moves by (3,2) to
  // (4,4)-(33,22) with its hole at (8,7)-(13,12). RestoreDC with -1 goes back to this state, so
  // the last ellipse is drawn without that clipping.
  SaveDC(hDC);
  SelectClipRgn(hDC, hRegion);
  ExcludeClipRect(hDC, 5, 5, 10, 10);
  IntersectClipRect(hDC, 0, 0, 40, 25);
  OffsetClipRgn(hDC, 3, 2);
  Rectangle(hDC, 0, 0, 48, 32);
  RestoreDC(hDC, -1);
  Ellipse(hDC, 0, 0, 48, 32);
}

void Spaces(HDC hDC, Made&) {
  // Comes first because the window and viewport extents can be set freely only in a mode that
  // allows it.
  SetMapMode(hDC, MM_ANISOTROPIC);
  SetWindowOrg(hDC, -100, -50);
  SetWindowExt(hDC, 1000, 800);
  SetViewportOrg(hDC, 4, 3);
  // The negative height flips the y axis. Logical x 500 maps to (500 + 100) * 40 / 1000 + 4 = 28,
  // and a larger logical y lands higher up.
  SetViewportExt(hDC, 40, -28);
  Rectangle(hDC, 0, 0, 500, 400);
  OffsetWindowOrg(hDC, 10, 10);
  // Arguments are numerator and denominator for x, then for y: the window extent 1000 by 800
  // becomes 2000 by 2400.
  ScaleWindowExt(hDC, 2, 1, 3, 1);
  OffsetViewportOrg(hDC, 1, 1);
  ScaleViewportExt(hDC, 1, 2, 1, 1);
  Ellipse(hDC, -200, -200, 300, 300);
  // This mode fixes its own extents and has y growing upwards, hence the negative bottom edge in
  // the next call.
  SetMapMode(hDC, MM_LOMETRIC);
  RoundRect(hDC, 0, 0, 100, -60, 20, 20);
  SetPolyFillMode(hDC, WINDING);
  SetStretchBltMode(hDC, COLORONCOLOR);
}

void Palettes(HDC hDC, Made& rMade) {
  struct {
    // LOGPALETTE ends in an array of one entry; the two that follow directly in memory make up the
    // three that palNumEntries announces.
    LOGPALETTE aHead;
    PALETTEENTRY aMore[2];
  } aPalette{};
  aPalette.aHead.palVersion = 0x300;
  aPalette.aHead.palNumEntries = 3;
  aPalette.aHead.palPalEntry[0] = {10, 20, 30, 0};
  aPalette.aMore[0] = {40, 50, 60, PC_RESERVED};
  aPalette.aMore[1] = {250, 0, 5, 0};
  const HPALETTE hPalette = CreatePalette(&aPalette.aHead);
  rMade.push_back(hPalette);
  SelectPalette(hDC, hPalette, FALSE);
  RealizePalette(hDC);
  const PALETTEENTRY aEntry = {1, 2, 3, PC_RESERVED};
  SetPaletteEntries(hPalette, 1, 1, &aEntry);
  // The colour is an index into the selected palette, so it refers to the entry that
  // SetPaletteEntries has just replaced.
  SelectObject(hDC, rMade.emplace_back(CreateSolidBrush(PALETTEINDEX(1))));
  Rectangle(hDC, 0, 0, 20, 20);
}

void Bitmaps(HDC hDC, Made& rMade) {
  // Drawing on this memory DC is not recorded; only the blits from it to hDC are.
  const HDC hMemory = CreateCompatibleDC(0);
  const HBITMAP hBitmap = CreateBitmap(3, 2, 1, 24, nullptr);
  rMade.push_back(hBitmap);
  const HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
  SetPixel(hMemory, 0, 0, RGB(255, 0, 0));
  SetPixel(hMemory, 2, 1, RGB(0, 0, 255));
  BitBlt(hDC, 5, 6, 3, 2, hMemory, 0, 0, SRCCOPY);
  StretchBlt(hDC, 0, 0, 40, 30, hMemory, 0, 0, 3, 2, SRCINVERT);
  // PATCOPY uses the brush alone, so no source DC is needed.
  BitBlt(hDC, 1, 2, 3, 4, 0, 5, 6, PATCOPY);
  // A bitmap cannot be deleted while a DC has it selected, and Recorded deletes this one later.
  SelectObject(hMemory, hOld);
  DeleteDC(hMemory);

  // BITMAPINFO declares one colour, but a 1-bit bitmap has two, so header and colour table are
  // laid out here and cast.
  struct {
    BITMAPINFOHEADER aHeader;
    RGBQUAD aColors[2];
  } aInfo{};
  aInfo.aHeader.biSize = sizeof(BITMAPINFOHEADER);
  aInfo.aHeader.biWidth = 8;
  aInfo.aHeader.biHeight = 2;
  aInfo.aHeader.biPlanes = 1;
  aInfo.aHeader.biBitCount = 1;
  aInfo.aColors[1] = {255, 255, 255, 0};
  // DIB rows are padded to 4 bytes: 8 pixels at 1 bit take 1 byte, stored as 4, and two rows give
  // 8.
  const BYTE aBits[8] = {0xA5, 0, 0, 0, 0x5A, 0, 0, 0};
  const auto* pInfo = reinterpret_cast<const BITMAPINFO*>(&aInfo);
  StretchDIBits(hDC, 1, 2, 30, 20, 0, 0, 8, 2, aBits, pInfo, DIB_RGB_COLORS, SRCCOPY);
  SetDIBitsToDevice(hDC, 10, 10, 8, 2, 0, 0, 0, 2, aBits, pInfo, DIB_RGB_COLORS);
}

// Runs one drawing on a metafile DC in memory and keeps the result's bytes. When a step fails the
// seed comes back with its name and no bytes, which KnFuzzSeeds skips.
KnFuzzSeed Recorded(const std::string& rName, const std::function<void(HDC, Made&)>& rDraw) {
  KnFuzzSeed aSeed{rName, {}};
  const HDC hDC = CreateMetaFile(nullptr);
  if (hDC == 0) return aSeed;
  Made aMade;
  rDraw(hDC, aMade);
  const HMETAFILE hMetaFile = CloseMetaFile(hDC);
  // Only now, with the metafile DC closed, is nothing made by the drawing still selected in it.
  for (HGDIOBJ h : aMade) DeleteObject(h);
  if (hMetaFile == 0) return aSeed;
  aSeed.aBytes = wmf::BytesOf(hMetaFile);
  DeleteMetaFile(hMetaFile);
  return aSeed;
}

}  // namespace

void KnFuzzSetUp() { wmf::Machine(); }

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  // The machine is built once, so this is a plain lookup after KnFuzzSetUp and the construction
  // itself otherwise.
  wmf::Machine();
  const std::pair<const char*, void (*)(HDC, Made&)> aKinds[] = {
      {"shapes", Shapes},   {"lines", Lines},   {"objects", Objects},   {"text", Text},
      {"regions", Regions}, {"spaces", Spaces}, {"palettes", Palettes}, {"bitmaps", Bitmaps},
  };
  std::vector<KnFuzzSeed> aSeeds;
  for (const auto& [pName, pDraw] : aKinds) {
    KnFuzzSeed aSeed = Recorded(pName, pDraw);
    // Drops failed recordings, and guards the write to the first byte below.
    if (aSeed.aBytes.size() < 2) continue;
    // The same records as a disk metafile's file holds them.
    KnFuzzSeed aDisk{aSeed.aName + "-disk", aSeed.aBytes};
    // The header starts with the metafile's type as a word, low byte first; the high byte is the
    // same for both types.
    aDisk.aBytes[0] = LOBYTE(DISKMETAFILE);
    // Moved only after aDisk has been copied from it.
    aSeeds.push_back(std::move(aSeed));
    aSeeds.push_back(std::move(aDisk));
  }
  return aSeeds;
}
