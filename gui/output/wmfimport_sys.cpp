// Import of a native Windows metafile: its records, read through the enumeration, become the
// library's actions. A small model of the device context (objects, window mapping, colours,
// modes) turns GDI's state into the attributes the actions carry. The bytes are outside
// input: every parameter, count and bitmap is checked against the record's own length, and a
// record that does not hold what it names is left out.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "foundation/bitmap.h"
#include "foundation/dibconvert.h"
#include "foundation/nativeobjects.h"
#include "foundation/system.h"
#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metatextactions.h"
#include "output/outputdevice.h"
#include "output/windowsmetafile.h"
#include "output/wmfrecord.h"
#include "win16.h"

// Plays a Windows metafile through GDI's enumeration and appends matching actions to a target
// metafile. ImportWindowsMetaFile records starting attributes and runs the enumeration; its
// callback passes each record to WmfImportContext::Record, which either updates the context or
// appends actions. Brush and font changes are held back until a figure or text needs them, while
// pens and raster operations go out at once. Creation records fill numbered slots that later
// records name, and coordinates are mapped with the window in force at that moment, so records
// must be handled strictly in order.
static_assert(WMF_MM_TEXT == win16::MM_TEXT && WMF_MM_LOMETRIC == win16::MM_LOMETRIC &&
              WMF_MM_HIMETRIC == win16::MM_HIMETRIC && WMF_MM_LOENGLISH == win16::MM_LOENGLISH &&
              WMF_MM_HIENGLISH == win16::MM_HIENGLISH && WMF_MM_TWIPS == win16::MM_TWIPS &&
              WMF_MM_ISOTROPIC == win16::MM_ISOTROPIC &&
              WMF_MM_ANISOTROPIC == win16::MM_ANISOTROPIC);

// Shared by export and import, so both directions agree on the unit. MM_HIMETRIC, the isotropic
// and anisotropic modes and unknown numbers end in the default, hundredths of a millimetre.
MapUnit MapUnitOfWindowsMapMode(int16_t nMapMode) {
  switch (nMapMode) {
    case WMF_MM_TEXT: return MAP_PIXEL;
    case WMF_MM_LOMETRIC: return MAP_10TH_MM;
    case WMF_MM_LOENGLISH: return MAP_100TH_INCH;
    case WMF_MM_HIENGLISH: return MAP_1000TH_INCH;
    case WMF_MM_TWIPS: return MAP_TWIP;
    default: return MAP_100TH_MM;
  }
}

namespace {

// Tells which member of a WmfObject counts. SelectObject acts on pens, brushes and fonts only.
enum WmfObjectKind : uint16_t {
  WMFOBJ_PEN = 1,
  WMFOBJ_BRUSH = 2,
  WMFOBJ_FONT = 3,
  WMFOBJ_PALETTE = 4,
  WMFOBJ_BITMAP = 5,
  WMFOBJ_REGION = 6,
};

// An entry of the object table; palettes, bitmaps and regions only hold their slot.
struct WmfObject {
  // Stays 0 until a creation record sets it; SelectObject ignores an object of kind 0.
  uint16_t nKind = 0;
  Pen aPen;
  Brush aBrush;
  Font aFont;
};

// What META_RESTOREDC puts back into the context. The values are kept in the metafile's own
// coordinates. The view extents are missing because they never change during an import.
struct WmfSavedState {
  int32_t nPosX, nPosY;
  int32_t nWinOrgX, nWinOrgY;
  int32_t nWinExtX, nWinExtY;
  uint16_t nTextAlign;
};

// The object table grows by this many slots at a time; the new ones are null and count as free.
constexpr size_t kTableGrowth = 16;

// Limits a 64-bit result to the 32-bit range instead of letting it wrap.
int32_t Fit32(int64_t n) {
  return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX));
}

// The device context as the records have left it so far. The view extents are the size of the
// picture in the target, and the window extents start out equal to them, so coordinates map one to
// one until a record sets a window.
class WmfImportContext {
 public:
  WmfImportContext(GDIMetaFile& rMtf, const Size& rSize)
      : rTarget(rMtf),
        nViewExtX(rSize.Width()),
        nViewExtY(rSize.Height()),
        nWinExtX(rSize.Width()),
        nWinExtY(rSize.Height()) {}

  void Record(const WmfRecord& r);
  // The pops of the save levels still open.
  void CloseSaveLevels() {
    // A metafile may end with saves it never restored. Each push action needs its pop, or the
    // attributes would stay pushed on the device after the picture is played.
    for (; nSaveDepth > 0; --nSaveDepth) Append(new (std::nothrow) MetaPopAction);
  }

 private:
  // The qualified name calls ActionRecorder's own AddAction, whatever GDIMetaFile itself declares
  // under that name.
  void Append(MetaAction* p) { rTarget.ActionRecorder::AddAction(p); }

  // A coordinate of the metafile in the target's: a window extent of 0 maps as the identity.
  int32_t MapX(int32_t x) const { return Scale(int64_t{x} - nWinOrgX, nViewExtX, nWinExtX); }
  int32_t MapY(int32_t y) const { return Scale(int64_t{y} - nWinOrgY, nViewExtY, nWinExtY); }
  // A width or height is a distance, so unlike MapX and MapY these two leave the window origin
  // out.
  int32_t ExtX(int32_t w) const { return Scale(w, nViewExtX, nWinExtX); }
  int32_t ExtY(int32_t h) const { return Scale(h, nViewExtY, nWinExtY); }
  // Multiplies first, in 64 bits, and divides last, to keep precision: with a view of 2000 and a
  // window of 1000, n = 250 gives 250 * 2000 / 1000 = 500. A negative window extent mirrors the
  // axis, which is why callers that need a magnitude take the absolute value.
  static int32_t Scale(int64_t n, int32_t nView, int32_t nWin) {
    if (nWin == 0) return Fit32(n);
    return Fit32(n * nView / nWin);
  }
  Point MapPoint(int32_t x, int32_t y) const { return Point(MapX(x), MapY(y)); }
  // Parameters left, top, right, bottom in this order of words (the record's own order is
  // bottom, right, top, left: pass the index of bottom).
  Rectangle MapRect(const WmfRecord& r, size_t nBottom) const {
    const int32_t b = r.Short(nBottom), rt = r.Short(nBottom + 1);
    const int32_t t = r.Short(nBottom + 2), l = r.Short(nBottom + 3);
    Rectangle aRect(MapX(l), MapY(t), RECT_EMPTY, RECT_EMPTY);
    // RECT_EMPTY marks a missing edge and is not a coordinate. Mapping it would turn it into an
    // ordinary number and the rectangle would no longer count as empty.
    aRect.Right() = rt == RECT_EMPTY ? RECT_EMPTY : MapX(rt);
    aRect.Bottom() = b == RECT_EMPTY ? RECT_EMPTY : MapY(b);
    return aRect;
  }

  // Called before each filled figure. However many records touched the brush since the last one, a
  // single action goes out: a new background mode, a new background colour and a selected brush
  // together give one MetaFillBrushAction.
  void FlushBrush() {
    if (!bBrushChanged) return;
    Append(new (std::nothrow) MetaFillBrushAction(aFillBrush));
    bBrushChanged = false;
  }
  // The same for text, called before a text action is appended.
  void FlushFont() {
    if (!bFontChanged) return;
    Append(new (std::nothrow) MetaFontAction(aFont));
    bFontChanged = false;
  }
  // The font takes what the context says about text: alignment, transparency, colours.
  void FontFromContext() {
    uint16_t nAlign = ALIGN_TOP;
    // TA_BASELINE (24) contains the bit of TA_BOTTOM (8), so it is compared in full and tested
    // first. In the other order, baseline text would be taken for bottom-aligned.
    if ((nTextAlign & win16::TA_BASELINE) == win16::TA_BASELINE)
      nAlign = ALIGN_BASELINE;
    else if (nTextAlign & win16::TA_BOTTOM)
      nAlign = ALIGN_BOTTOM;
    aFont.SetAlign(nAlign);
    aFont.SetTransparent(nBkMode == win16::TRANSPARENT);
    aFont.SetFillColor(ColorFromColorRef(nBkColor));
    aFont.SetColor(ColorFromColorRef(nTextColor));
    bFontChanged = true;
  }

  void InsertObject(std::unique_ptr<WmfObject> p);
  // Null for a number beyond the table as well as for a free slot, so callers need only one test.
  WmfObject* ObjectAt(uint16_t nIndex) const {
    return nIndex < aTable.size() ? aTable[nIndex].get() : nullptr;
  }
  void SelectObject(uint16_t nIndex);
  void CreatePen(const WmfRecord& r);
  void CreateBrush(const WmfRecord& r);
  void CreateFont(const WmfRecord& r);
  void Poly(const WmfRecord& r, bool bPolygon);
  void PolyPolygon(const WmfRecord& r);
  void TextOut(const WmfRecord& r);
  void ExtTextOut(const WmfRecord& r);
  void Blit(const WmfRecord& r);

  GDIMetaFile& rTarget;
  // The current position in the metafile's coordinates. It is mapped when a line is drawn, so a
  // window set after the move still applies to it.
  int32_t nPosX = 0;
  int32_t nPosY = 0;
  // The operation last set by META_SETROP2. Blit puts it back after a picture drawn with an
  // operation of its own.
  uint16_t nRasterOp = 0;
  // The index is the number by which records select and delete an object; a null entry is a free
  // slot.
  std::vector<std::unique_ptr<WmfObject>> aTable;
  // This mode and the two colours below start as in a fresh GDI device context: opaque, white
  // background, black text.
  int32_t nBkMode = win16::OPAQUE;
  uint32_t nBkColor = 0xFFFFFF;
  uint32_t nTextColor = 0;
  int32_t nViewExtX;
  int32_t nViewExtY;
  int32_t nWinOrgX = 0;
  int32_t nWinOrgY = 0;
  int32_t nWinExtX;
  int32_t nWinExtY;
  // The font and brush in force, complete with context colours. The flag beside each says that it
  // differs from what was last appended.
  Font aFont;
  bool bFontChanged = false;
  Brush aFillBrush;
  bool bBrushChanged = false;
  uint16_t nTextAlign = 0;
  // One entry for each save still open, the newest last.
  std::vector<WmfSavedState> aSaved;
  int16_t nSaveDepth = 0;
};

// Takes ownership of the object. Its slot must match the number GDI gave it when the metafile was
// recorded, or later records would select the wrong object.
void WmfImportContext::InsertObject(std::unique_ptr<WmfObject> p) {
  // The lowest free slot, as GDI numbers the objects the later records name.
  for (auto& rSlot : aTable) {
    if (!rSlot) {
      rSlot = std::move(p);
      return;
    }
  }
  const size_t nFirst = aTable.size();
  // No slot was free: with 16 used, the table grows to 32 and the object takes slot 16.
  aTable.resize(nFirst + kTableGrowth);
  aTable[nFirst] = std::move(p);
}

// A number without an object leaves the current attributes as they are.
void WmfImportContext::SelectObject(uint16_t nIndex) {
  WmfObject* p = ObjectAt(nIndex);
  if (!p) return;
  switch (p->nKind) {
    case WMFOBJ_PEN: Append(new (std::nothrow) MetaPenAction(p->aPen)); break;
    case WMFOBJ_BRUSH:
      // A copy, so the current brush survives a later META_DELETEOBJECT for this slot.
      aFillBrush = p->aBrush;
      if (nBkMode == win16::TRANSPARENT) {
        aFillBrush.SetTransparent(true);
        aFillBrush.SetFillColor(ColorFromColorRef(nBkColor));
      } else {
        aFillBrush.SetTransparent(false);
      }
      bBrushChanged = true;
      break;
    case WMFOBJ_FONT:
      aFont = p->aFont;
      // LOGFONT knows neither colours, alignment nor background mode, so the copied font gets them
      // from the context.
      FontFromContext();
      break;
    default: break;
  }
}

void WmfImportContext::CreatePen(const WmfRecord& r) {
  // LOGPEN: style, width x, width y, colour.
  auto p = std::unique_ptr<WmfObject>(new (std::nothrow) WmfObject);
  // Style, two words of width and two of colour make five words.
  if (!p || !r.Has(5)) return;
  p->nKind = WMFOBJ_PEN;
  switch (r.Word(0)) {
    case win16::PS_SOLID:
    case win16::PS_INSIDEFRAME: p->aPen.SetStyle(PEN_SOLID); break;
    case win16::PS_DASH: p->aPen.SetStyle(PEN_DASH); break;
    case win16::PS_DOT: p->aPen.SetStyle(PEN_DOT); break;
    case win16::PS_DASHDOT:
    // There is no pen style for two dots here, so both patterns share one.
    case win16::PS_DASHDOTDOT: p->aPen.SetStyle(PEN_DASHDOT); break;
    case win16::PS_NULL: p->aPen.SetStyle(PEN_NULL); break;
    default: break;
  }
  // A mirrored window would give a negative width: GDI takes its magnitude.
  p->aPen.SetWidth(std::abs(ExtX(r.Short(1))));
  // The colour starts at word 3; the height of the width point, in word 2, is not used.
  p->aPen.SetColor(ColorFromColorRef(r.Dword(3)));
  InsertObject(std::move(p));
}

void WmfImportContext::CreateBrush(const WmfRecord& r) {
  // LOGBRUSH: style, colour, hatch.
  auto p = std::unique_ptr<WmfObject>(new (std::nothrow) WmfObject);
  // One word of style, two of colour and one of hatch.
  if (!p || !r.Has(4)) return;
  p->nKind = WMFOBJ_BRUSH;
  const uint16_t nStyle = r.Word(0);
  switch (nStyle) {
    case win16::BS_SOLID: p->aBrush.SetStyle(BRUSH_SOLID); break;
    case win16::BS_NULL: p->aBrush.SetStyle(BRUSH_NULL); break;
    // A hatch number without a match leaves the default brush style, but the colour below is still
    // taken over.
    case win16::BS_HATCHED:
      switch (r.Word(3)) {
        case win16::HS_HORIZONTAL: p->aBrush.SetStyle(BRUSH_HORZHATCH); break;
        case win16::HS_VERTICAL: p->aBrush.SetStyle(BRUSH_VERTHATCH); break;
        case win16::HS_FDIAGONAL: p->aBrush.SetStyle(BRUSH_DOWNDIAGHATCH); break;
        case win16::HS_BDIAGONAL: p->aBrush.SetStyle(BRUSH_UPDIAGHATCH); break;
        case win16::HS_CROSS: p->aBrush.SetStyle(BRUSH_CROSSHATCH); break;
        case win16::HS_DIAGCROSS: p->aBrush.SetStyle(BRUSH_DIAGCROSSHATCH); break;
        default: break;
      }
      break;
    default: break;
  }
  // For a null or pattern brush the colour field of LOGBRUSH holds no usable colour, so the
  // default one stays.
  if (nStyle != win16::BS_NULL && nStyle != win16::BS_PATTERN && nStyle != win16::BS_DIBPATTERN)
    p->aBrush.SetColor(ColorFromColorRef(r.Dword(1)));
  InsertObject(std::move(p));
}

void WmfImportContext::CreateFont(const WmfRecord& r) {
  // LOGFONT: height, width, escapement, orientation, weight, then bytes: italic, underline,
  // strikeout, character set, precisions, quality, pitch and family; then the face name.
  constexpr size_t kFaceWord = 9;
  auto p = std::unique_ptr<WmfObject>(new (std::nothrow) WmfObject);
  // Five numbers take words 0 to 4 and the eight single-byte fields words 5 to 8, so the face name
  // starts at word 9. The fixed part must be there in full; the name may be short.
  if (!p || !r.Has(kFaceWord)) return;
  p->nKind = WMFOBJ_FONT;
  // By offset: 0 italic, 1 underline, 2 strikeout, 3 character set, 7 pitch and family.
  const uint8_t* pFlags = r.Bytes(5);
  // One byte longer than the longest name and filled with zeros, so the text is terminated even if
  // the record's name is not.
  char aFace[win16::LF_FACESIZE + 1] = {};
  const size_t nFaceBytes = std::min<size_t>(r.ByteCount(kFaceWord), win16::LF_FACESIZE);
  std::memcpy(aFace, r.Bytes(kFaceWord), nFaceBytes);
  int32_t nEscapement = r.Short(2);
  int32_t nOrientation = r.Short(3);
  // A window mirrored in exactly one axis reverses the sense of rotation. Angles are in tenths of
  // a degree, so 900 becomes 2700. With both axes mirrored the sense stays the same.
  if ((nWinExtX < 0) != (nWinExtY < 0)) {
    nEscapement = 3600 - nEscapement;
    nOrientation = 3600 - nOrientation;
  }
  Font& rFont = p->aFont;
  rFont.SetName(String(aFace));
  // A negative height is the character's, a positive one the cell's: the font gets the
  // magnitude either way, as GDI maps it.
  const int32_t nHeight = std::abs(ExtY(std::abs(int32_t{r.Short(0)})));
  // A width of 0, by which LOGFONT leaves the choice to GDI, is still 0 after scaling.
  rFont.SetSize(Size(std::abs(ExtX(r.Short(1))), nHeight));
  rFont.SetCharSet(CharSetFromWindows(pFlags[3]));
  // Family and pitch share one byte, the family in its high bits and the pitch in its low ones.
  rFont.SetFamily(FamilyFromWindows(pFlags[7]));
  rFont.SetPitch(PitchFromWindows(pFlags[7]));
  rFont.SetWeight(WeightFromWindows(r.Short(4)));
  rFont.SetItalic(pFlags[0] ? 2 : 0);
  rFont.SetUnderline(pFlags[1] ? 1 : 0);
  rFont.SetStrikeout(pFlags[2] ? 1 : 0);
  // The escapement turns the line of text, the orientation the single characters; they go to
  // separate settings of the font.
  rFont.SetOrientation(static_cast<int16_t>(nEscapement));
  rFont.SetCharOrientation(static_cast<int16_t>(nOrientation));
  InsertObject(std::move(p));
}

void WmfImportContext::Poly(const WmfRecord& r, bool bPolygon) {
  // A count, then the points; no more than the record holds.
  if (!r.Has(1)) return;
  // Has(1) above keeps the subtraction from wrapping below 0. If the record claims 10 points but
  // has 13 words, (13 - 1) / 2 = 6 points are taken.
  const uint16_t n =
      static_cast<uint16_t>(std::min<size_t>(r.Word(0), (r.GetParamCount() - 1) / 2));
  Polygon aPoly(n);
  // Without memory for the points the record is left out.
  if (aPoly.GetSize() != n) return;
  // Points are stored x first, unlike the single coordinates of most other records, where y comes
  // first. Point i sits at words 1 + 2i and 2 + 2i.
  for (uint16_t i = 0; i < n; ++i)
    aPoly.SetPoint(MapPoint(r.Short(1 + 2 * size_t{i}), r.Short(2 + 2 * size_t{i})), i);
  if (bPolygon) {
    FlushBrush();
    Append(new (std::nothrow) MetaPolygonAction(aPoly));
  } else {
    // An open line is not filled, so a pending brush change stays pending for the next filled
    // figure.
    Append(new (std::nothrow) MetaPolyLineAction(aPoly));
  }
}

void WmfImportContext::PolyPolygon(const WmfRecord& r) {
  // The polygon count, the point count of each, then all points.
  if (!r.Has(1)) return;
  const size_t nPolys = r.Word(0);
  // The count words must be known to exist before the loop below adds them up.
  if (!r.Has(1 + nPolys)) return;
  size_t nTotal = 0;
  for (size_t i = 0; i < nPolys; ++i) nTotal += r.Word(1 + i);
  // Checked once for all points, so the reading loop needs no checks of its own. Two polygons of 3
  // and 4 points need 1 + 2 + 14 = 17 words.
  if (!r.Has(1 + nPolys + 2 * nTotal)) return;
  FlushBrush();
  ::PolyPolygon aPolyPoly;
  // Runs on from one polygon to the next, since the points of all polygons follow each other
  // without gaps.
  size_t nAt = 1 + nPolys;
  for (size_t i = 0; i < nPolys; ++i) {
    const uint16_t n = r.Word(1 + i);
    Polygon aPoly(n);
    // Without memory for one polygon the whole figure is dropped rather than drawn in part.
    if (aPoly.GetSize() != n) return;
    for (uint16_t k = 0; k < n; ++k, nAt += 2)
      aPoly.SetPoint(MapPoint(r.Short(nAt), r.Short(nAt + 1)), k);
    aPolyPoly.Insert(aPoly);
  }
  Append(new (std::nothrow) MetaPolyPolygonAction(aPolyPoly));
}

void WmfImportContext::TextOut(const WmfRecord& r) {
  // The count, the characters (padded to a word), then y and x.
  if (!r.Has(1)) return;
  const size_t nCount = r.Word(0);
  const size_t nAfter = 1 + (nCount + 1) / 2;
  // Five characters fill three words, so y is at word 4, x at word 5, and the record needs six
  // words. A count that does not fit drops the record.
  if (nCount > STRING_MAXLEN || !r.Has(nAfter + 2)) return;
  FlushFont();
  // The length is given because the characters in the record have no terminator.
  const String aText(reinterpret_cast<const char*>(r.Bytes(1)), static_cast<uint16_t>(nCount));
  Append(new (std::nothrow)
             MetaTextAction(MapPoint(r.Short(nAfter + 1), r.Short(nAfter)), aText, 0, 0xFFFF));
}

void WmfImportContext::ExtTextOut(const WmfRecord& r) {
  // y, x, the count, the options, with options the clip rectangle, the characters, and then
  // perhaps one distance per character.
  if (!r.Has(4)) return;
  FlushFont();
  const Point aPoint = MapPoint(r.Short(1), r.Short(0));
  // Any option word other than 0 means that four words of rectangle come before the text. They are
  // skipped, not turned into a clip.
  const size_t nText = r.Word(3) != 0 ? 8 : 4;
  if (!r.Has(nText)) return;
  // No more characters than the record holds.
  const size_t nCount = std::min<size_t>({r.Word(2), r.ByteCount(nText), STRING_MAXLEN});
  const String aText(reinterpret_cast<const char*>(r.Bytes(nText)), static_cast<uint16_t>(nCount));
  const size_t nDist = nText + (nCount + 1) / 2;
  // The distance after the last character places nothing, so one fewer than the character count is
  // enough. For 3 characters without options the text is at word 4, the distances start at word 6,
  // and 8 words suffice.
  if (nCount >= 2 && r.Has(nDist + nCount - 1)) {
    std::unique_ptr<int32_t[]> pPos(new (std::nothrow) int32_t[nCount]);
    if (pPos) {
      int32_t nSum = 0;
      for (size_t i = 0; i + 1 < nCount; ++i) {
        // The record holds the distance from one character to the next, while the action wants
        // positions from the start of the text. Distances of 10 and 12 become positions 10 and 22
        // when the window does not scale.
        nSum = Fit32(int64_t{nSum} + ExtX(r.Short(nDist + i)));
        pPos[i] = nSum;
      }
      Append(new (std::nothrow) MetaTextArrayAction(aPoint, aText, pPos.get(), 0, 0xFFFF));
      return;
    }
  }
  // Text of fewer than two characters, without distances, or without memory for the positions
  // keeps the font's own spacing.
  Append(new (std::nothrow) MetaTextAction(aPoint, aText, 0, 0xFFFF));
}

// Translates the ternary raster code of a blit. Codes without a counterpart are drawn as a plain
// copy.
uint16_t RasterOpOfRop3(uint32_t nRop) {
  switch (nRop) {
    case win16::SRCCOPY: return ROP_OVERPAINT;
    case win16::DSTINVERT: return ROP_INVERT;
    case win16::SRCAND: return ROP_AND;
    case win16::SRCPAINT: return ROP_OR;
    case win16::SRCINVERT: return ROP_XOR;
    case BLITCODE_NOTXOR: return ROP_NOTXOR;
    default: return ROP_OVERPAINT;
  }
}

// A DIB block of the packed DIB that starts at the record's parameter word, or 0 when the
// record does not hold all that its header announces.
uint16_t DibOfRecord(const WmfRecord& r, size_t nWord) {
  const uint8_t* p = r.Bytes(nWord);
  const size_t nAvail = r.ByteCount(nWord);
  if (!p || nAvail < DIB_INFO_HEADER_SIZE) return 0;
  // Worked on as a copy, since the record's bytes need not be aligned for the structure and must
  // not be changed.
  win16::BITMAPINFOHEADER aHead;
  std::memcpy(&aHead, p, sizeof aHead);
  // A negative height is accepted: it marks a DIB whose rows run from top to bottom, and the size
  // below uses its magnitude.
  if (aHead.biSize != DIB_INFO_HEADER_SIZE || aHead.biWidth <= 0 || aHead.biHeight == 0) return 0;
  const uint64_t nTable = GetDibColorTableSize(&aHead);
  uint64_t nImage = aHead.biSizeImage;
  // The header may leave the image size at 0, so it is worked out from rows padded to four bytes.
  // At 10 pixels of 24 bits a row has 240 bits, (240 + 31) / 32 = 7 whole units after 8 * 32 = 256
  // is reached, that is 8 units or 32 bytes.
  if (nImage == 0)
    nImage = uint64_t{static_cast<uint32_t>(std::abs(int64_t{aHead.biHeight}))} *
             ((uint64_t{static_cast<uint32_t>(aHead.biWidth)} * aHead.biBitCount + 31) / 32) * 4;
  const uint64_t nBlock = DIB_INFO_HEADER_SIZE + nTable + nImage;
  // The block may not reach beyond the bytes the record has left from this word on, nor beyond
  // what the 32-bit allocation size can express.
  if (nBlock > nAvail || nBlock > UINT32_MAX) return 0;
  const win16::HGLOBAL h =
      win16::GlobalAlloc(win16::GMEM_MOVEABLE, static_cast<win16::DWORD>(nBlock));
  auto* pBlock = h ? static_cast<uint8_t*>(win16::GlobalLock(h)) : nullptr;
  if (!pBlock) {
    if (h) win16::GlobalFree(h);
    return 0;
  }
  std::memcpy(pBlock, p, static_cast<size_t>(nBlock));
  aHead.biSizeImage = static_cast<win16::DWORD>(nImage);
  // Written after the full copy, which would otherwise overwrite it with the record's header. The
  // block thus states its image size even where the record left it at 0.
  std::memcpy(pBlock, &aHead, sizeof aHead);
  DibLayout aLayout;
  const bool bWhole = GetDibLayout(pBlock, static_cast<uint32_t>(nBlock), aLayout);
  win16::GlobalUnlock(h);
  // The size alone does not prove that the parts of the DIB fit together, so a block whose layout
  // cannot be determined is freed and counts as no picture.
  if (!bWhole) {
    win16::GlobalFree(h);
    return 0;
  }
  // The block is unlocked again and now belongs to the caller.
  return h;
}

// A device bitmap of the BITMAP header and bits at the record's parameter word, or 0.
uint16_t BitmapOfRecord(const WmfRecord& r, size_t nWord) {
  // Type, width, height, bytes per row, planes and bits per pixel (one byte each), the bits.
  if (!r.Has(nWord + 5)) return 0;
  const int32_t nWidth = r.Short(nWord + 1), nHeight = r.Short(nWord + 2);
  // One word holds two byte fields: the planes in the low byte, the bits per pixel in the high
  // one.
  const uint8_t nPlanes = static_cast<uint8_t>(r.Word(nWord + 4) & 0xFF);
  const uint8_t nBits = static_cast<uint8_t>(r.Word(nWord + 4) >> 8);
  if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1 ||
      (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 24))
    return 0;
  // The rows GDI reads: word-aligned.
  const uint64_t nRow = (uint64_t{static_cast<uint32_t>(nWidth)} * nBits + 15) / 16 * 2;
  // CreateBitmap gets no length and reads as many rows as the header names, so they must all lie
  // in the record. At 3 pixels of 24 bits a row takes (72 + 15) / 16 * 2 = 10 bytes.
  if (nRow * static_cast<uint32_t>(nHeight) > r.ByteCount(nWord + 5)) return 0;
  return win16::CreateBitmap(static_cast<win16::INT>(nWidth), static_cast<win16::INT>(nHeight),
                             nPlanes, nBits, r.Bytes(nWord + 5));
}

// Appends a raster operation, the scaled picture and then the previous operation again. The three
// record types differ only in where the destination and the picture start.
void WmfImportContext::Blit(const WmfRecord& r) {
  // The raster operation, the source rectangle (the DIB records of a source lose its origin),
  // the destination, the picture.
  const uint16_t nFunction = r.GetFunction();
  if (!r.Has(10)) return;
  FlushBrush();
  Append(new (std::nothrow) MetaRasterOpAction(RasterOpOfRop3(r.Dword(0))));
  size_t nDest = 6;  // destination height, width, y, x
  uint16_t hBitmap = 0;
  bool bDIB = true;
  if (nFunction == win16::META_STRETCHDIB) {
    // This record has one more word, the colour usage, after the raster code, so everything behind
    // it moves up by one: the destination to word 7, the DIB to word 11.
    nDest = 7;
    if (r.Has(11)) hBitmap = DibOfRecord(r, 11);
  } else if (nFunction == win16::META_DIBSTRETCHBLT) {
    hBitmap = DibOfRecord(r, 10);
  } else {
    hBitmap = BitmapOfRecord(r, 10);
    bDIB = false;
  }
  const Point aPoint = MapPoint(r.Short(nDest + 3), r.Short(nDest + 2));
  const Size aSize(ExtX(Fit32(int64_t{r.Short(nDest + 1)} + 1)),
                   ExtY(Fit32(int64_t{r.Short(nDest)} + 1)));
  if (hBitmap) {
    Bitmap aBitmap;
    // A handle that the bitmap does not accept leaves the picture out, while the raster operations
    // around it are still appended.
    if (System::SetBitmapHandle(aBitmap, hBitmap, bDIB, false))
      Append(new (std::nothrow) MetaBmpScaleAction(aPoint, aSize, aBitmap));
  }
  // Also needed when there was no picture, because the operation appended above would otherwise
  // apply to the figures that follow.
  Append(new (std::nothrow) MetaRasterOpAction(nRasterOp));
}

// Each case checks the length before it reads. Parameters are stored in the reverse order of the
// GDI call, so y comes before x. Records without a case are skipped.
void WmfImportContext::Record(const WmfRecord& r) {
  using namespace win16;
  switch (r.GetFunction()) {
    case META_SAVEDC:
      aSaved.push_back({nPosX, nPosY, nWinOrgX, nWinOrgY, nWinExtX, nWinExtY, nTextAlign});
      // The push covers the attributes held by the playing device; the entry above covers those
      // that only this context knows.
      Append(new (std::nothrow) MetaPushAction);
      if (nSaveDepth < INT16_MAX) ++nSaveDepth;
      break;
    case META_RESTOREDC:
      // One level per record, whatever level it names.
      if (!aSaved.empty()) {
        // A reference into the vector, so the entry is removed only after its last value has been
        // read.
        const WmfSavedState& s = aSaved.back();
        nPosX = s.nPosX;
        nPosY = s.nPosY;
        nWinOrgX = s.nWinOrgX;
        nWinOrgY = s.nWinOrgY;
        nWinExtX = s.nWinExtX;
        nWinExtY = s.nWinExtY;
        nTextAlign = s.nTextAlign;
        aSaved.pop_back();
      }
      // A restore without an open save appends nothing, which keeps pushes and pops balanced.
      if (nSaveDepth > 0) {
        Append(new (std::nothrow) MetaPopAction);
        --nSaveDepth;
      }
      break;
    case META_SETBKMODE:
      if (!r.Has(1)) break;
      nBkMode = r.Short(0);
      // The background mode governs the gaps of a hatched brush as well as the ground behind text,
      // so both attributes change.
      aFillBrush.SetTransparent(nBkMode == TRANSPARENT);
      bBrushChanged = true;
      aFont.SetTransparent(nBkMode == TRANSPARENT);
      bFontChanged = true;
      break;
    case META_SETBKCOLOR:
      if (!r.Has(2)) break;
      nBkColor = r.Dword(0);
      aFillBrush.SetFillColor(ColorFromColorRef(nBkColor));
      aFont.SetFillColor(ColorFromColorRef(nBkColor));
      bBrushChanged = bFontChanged = true;
      break;
    case META_SETTEXTCOLOR:
      if (!r.Has(2)) break;
      nTextColor = r.Dword(0);
      aFont.SetColor(ColorFromColorRef(nTextColor));
      bFontChanged = true;
      break;
    case META_SETTEXTALIGN:
      if (!r.Has(1)) break;
      nTextAlign = r.Word(0);
      // The alignment reaches the actions only as part of the font.
      FontFromContext();
      break;
    case META_SETROP2: {
      if (!r.Has(1)) break;
      switch (r.Word(0)) {
        case R2_XORPEN: nRasterOp = ROP_XOR; break;
        case R2_MASKPEN: nRasterOp = ROP_AND; break;
        case R2_NOTXORPEN: nRasterOp = ROP_NOTXOR; break;
        case R2_MERGEPEN: nRasterOp = ROP_OR; break;
        default: nRasterOp = ROP_OVERPAINT; break;
      }
      Append(new (std::nothrow) MetaRasterOpAction(nRasterOp));
      break;
    }
    case META_SETWINDOWORG:
      if (!r.Has(2)) break;
      nWinOrgX = r.Short(1);
      nWinOrgY = r.Short(0);
      break;
    case META_SETWINDOWEXT:
      if (!r.Has(2)) break;
      // An extent of 0 is stored as it is; Scale then leaves coordinates unscaled instead of
      // dividing by it.
      nWinExtX = r.Short(1);
      nWinExtY = r.Short(0);
      break;
    case META_MOVETO:
      if (!r.Has(2)) break;
      // Moving draws nothing and appends no action; the position waits for the next line.
      nPosX = r.Short(1);
      nPosY = r.Short(0);
      break;
    case META_LINETO:
      if (!r.Has(2)) break;
      // Both ends are mapped with the window in force now. The unmapped end point then becomes the
      // new position, so connected lines can follow.
      Append(new (std::nothrow)
                 MetaLineAction(MapPoint(nPosX, nPosY), MapPoint(r.Short(1), r.Short(0))));
      nPosX = r.Short(1);
      nPosY = r.Short(0);
      break;
    case META_SETPIXEL:
      if (!r.Has(4)) break;
      Append(new (std::nothrow)
                 MetaPixelAction(MapPoint(r.Short(3), r.Short(2)), ColorFromColorRef(r.Dword(0))));
      break;
    case META_RECTANGLE:
      if (!r.Has(4)) break;
      FlushBrush();
      Append(new (std::nothrow) MetaRectAction(MapRect(r, 0), 0, 0));
      break;
    case META_ROUNDRECT:
      // Two words of corner size come before the four of the rectangle, hence MapRect from word 2.
      // The magnitudes are taken because a mirrored window would give negative corners, which the
      // unsigned cast would make huge.
      if (!r.Has(6)) break;
      FlushBrush();
      // Corner height, corner width, then the rectangle.
      Append(new (std::nothrow)
                 MetaRectAction(MapRect(r, 2), static_cast<uint32_t>(std::abs(ExtX(r.Short(1)))),
                                static_cast<uint32_t>(std::abs(ExtY(r.Short(0))))));
      break;
    case META_ELLIPSE:
      if (!r.Has(4)) break;
      FlushBrush();
      Append(new (std::nothrow) MetaEllipseAction(MapRect(r, 0)));
      break;
    case META_ARC:
    case META_PIE: {
      // End point, start point, then the rectangle.
      if (!r.Has(8)) break;
      const Point aEnd = MapPoint(r.Short(1), r.Short(0));
      const Point aStart = MapPoint(r.Short(3), r.Short(2));
      if (r.GetFunction() == META_ARC) {
        // An arc is only an outline and needs no brush, whereas the pie below is filled and
        // flushes it first.
        Append(new (std::nothrow) MetaArcAction(MapRect(r, 4), aStart, aEnd));
      } else {
        FlushBrush();
        Append(new (std::nothrow) MetaPieAction(MapRect(r, 4), aStart, aEnd));
      }
      break;
    }
    case META_POLYLINE: Poly(r, false); break;
    case META_POLYGON: Poly(r, true); break;
    case META_POLYPOLYGON: PolyPolygon(r); break;
    case META_TEXTOUT: TextOut(r); break;
    case META_EXTTEXTOUT: ExtTextOut(r); break;
    case META_OFFSETCLIPRGN:
      if (!r.Has(2)) break;
      // The offsets are distances, so they are scaled without the window origin.
      Append(new (std::nothrow) MetaMoveClipRegionAction(ExtX(r.Short(1)), ExtY(r.Short(0))));
      break;
    case META_INTERSECTCLIPRECT:
      if (!r.Has(4)) break;
      Append(new (std::nothrow) MetaIntersectClipRectAction(MapRect(r, 0)));
      break;
    case META_CREATEPENINDIRECT: CreatePen(r); break;
    case META_CREATEBRUSHINDIRECT: CreateBrush(r); break;
    case META_CREATEFONTINDIRECT: CreateFont(r); break;
    // These objects are not reproduced, but each must take its slot to keep the numbering right:
    // with a pen in slot 0 and a palette in slot 1, the next brush is number 2. Without the
    // palette's entry it would land in slot 1.
    case META_CREATEPATTERNBRUSH:
    case META_DIBCREATEPATTERNBRUSH:
    case 0x00F8:
    case META_CREATEPALETTE:
    case META_CREATEBITMAP:
    case META_CREATEBITMAPINDIRECT:
    case META_CREATEREGION: {
      auto p = std::unique_ptr<WmfObject>(new (std::nothrow) WmfObject);
      if (!p) break;
      switch (r.GetFunction()) {
        case META_CREATEPALETTE: p->nKind = WMFOBJ_PALETTE; break;
        case META_CREATEBITMAP:
        case META_CREATEBITMAPINDIRECT: p->nKind = WMFOBJ_BITMAP; break;
        case META_CREATEREGION: p->nKind = WMFOBJ_REGION; break;
        default: p->nKind = WMFOBJ_BRUSH; break;  // a pattern: the default brush stands for it
      }
      InsertObject(std::move(p));
      break;
    }
    case META_SELECTOBJECT:
      if (r.Has(1)) SelectObject(r.Word(0));
      break;
    case META_DELETEOBJECT:
      // Frees the slot for the next creation record. The attributes in force are copies and do not
      // change.
      if (r.Has(1) && r.Word(0) < aTable.size()) aTable[r.Word(0)].reset();
      break;
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB: Blit(r); break;
    default: break;
  }
}

// Called by GDI for each record, with the address of the context in nData. The nonzero result asks
// for the next record, so a record that was left out does not end the import.
win16::INT ImportMetaFileRecord(win16::HDC, win16::HANDLETABLE*, win16::METARECORD* pRecord,
                                win16::INT, win16::LPARAM nData) {
  reinterpret_cast<WmfImportContext*>(nData)->Record(
      WmfRecord(reinterpret_cast<uint8_t*>(pRecord)));
  return 1;
}

}  // namespace

// Appends to rTarget and leaves the metafile handle open for the caller. rSize is the picture's
// size in the unit of nMapMode, and all coordinates are mapped onto it.
void ImportWindowsMetaFile(uint16_t hMetaFile, const Size& rSize, int16_t nMapMode,
                           GDIMetaFile& rTarget) {
  const win16::HWND hDesktop = win16::GetDesktopWindow();
  const win16::HDC hDC = win16::GetDC(hDesktop);
  {
    WmfImportContext aContext(rTarget, rSize);
    // The pen, brush and raster operation are set explicitly, so that figures before the first
    // selection do not depend on what the playing device had set.
    rTarget.ActionRecorder::AddAction(new (std::nothrow) MetaPenAction(Pen()));
    rTarget.ActionRecorder::AddAction(new (std::nothrow) MetaFillBrushAction(Brush()));
    rTarget.ActionRecorder::AddAction(new (std::nothrow) MetaRasterOpAction(ROP_OVERPAINT));
    // EnumMetaFile returns only after the last callback, so the address of the local context stays
    // valid throughout.
    win16::EnumMetaFile(hDC, hMetaFile, ImportMetaFileRecord,
                        reinterpret_cast<win16::LPARAM>(&aContext));
    aContext.CloseSaveLevels();
  }
  // Matches the extents given to the context: the actions' coordinates are in this size and unit.
  rTarget.SetPrefSize(rSize);
  rTarget.SetPrefMapMode(MapMode(MapUnitOfWindowsMapMode(nMapMode)));
  if (hDC) win16::ReleaseDC(hDesktop, hDC);
}
