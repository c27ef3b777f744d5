/*
 * Plays, writes, reads and scales the recorded actions that change a device's drawing state: pen,
 * font, brushes, map mode, clip, raster op and the save stack. Each Write here puts the body's
 * length first and then the fields; the matching Read takes the same fields in the same order from
 * a reader already past the length. A Read that runs out of memory marks the reader as failed, and
 * ReadMetaRecordBody then releases the action. Reading a font also leaves a character set in the
 * shared read state for the texts that follow.
 */
#include "output/metaattributeactions.h"
#include "kutils/charset.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "kutils/stream.h"
#include "output/metarecordio.h"
#include "output/metascaler.h"
#include "output/outputdevice.h"

namespace {

// The terminator is included, so 31 characters of a name survive.
constexpr uint32_t kFontNameBytes = 32;
constexpr uint16_t kLightGrayComponent = 0xC000;

// The stream keeps only a coarse weight, and WeightFromClass picks one value per class: weight 10
// is written as 3 and comes back as 8, weight 6 as 2 and comes back as 5. Weights outside the
// three ranges become 0.
uint16_t WeightClass(uint16_t nWeight) {
  if (nWeight >= 1 && nWeight <= 3) return 1;
  if (nWeight == 5 || nWeight == 6) return 2;
  if (nWeight >= 8 && nWeight <= 10) return 3;
  return 0;
}

uint16_t WeightFromClass(uint16_t nClass) {
  switch (nClass) {
    case 1: return 3;
    case 2: return 5;
    case 3: return 8;
    default: return 0;
  }
}

// All three components must match exactly; any other gray passes through unchanged.
Color BrushColor(Color c) {
  if (c.GetRed() == kLightGrayComponent && c.GetGreen() == kLightGrayComponent &&
      c.GetBlue() == kLightGrayComponent)
    return Color(COL_LIGHTGRAY);
  return c;
}

}  // namespace

// ---- Pen --------------------------------------------------------------------------------------

void MetaPenAction::Execute(OutputDevice& rDevice) { rDevice.SetPen(aPen); }
void MetaPenAction::Write(Stream& s) const {
  s << kRecordLen;
  PutColor(s, aPen.GetColor());
  s << aPen.GetWidth() << static_cast<uint16_t>(aPen.GetStyle());
}
void MetaPenAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  // Without a pen of its own the read stops before any field is taken.
  if (!aPen.MakeUnique()) return r.Fail();
  aPen.SetColor(r.GetColor());
  aPen.SetWidth(r.I32());
  aPen.SetStyle(static_cast<PenStyle>(r.U16()));
}
void MetaPenAction::Scale(const MetaScaler& s) {
  // A negative width counts as 0 before the unsigned scaling. The result is capped at the largest
  // int32_t, as a greater value would turn negative in the cast below. Only the horizontal factor
  // is used.
  const uint32_t nWidth = s.UnsignedX(static_cast<uint32_t>(std::max(aPen.GetWidth(), 0)));
  aPen.SetWidth(
      static_cast<int32_t>(std::min<uint32_t>(nWidth, std::numeric_limits<int32_t>::max())));
}

// ---- Font -------------------------------------------------------------------------------------

void MetaFontAction::Execute(OutputDevice& rDevice) { rDevice.SetFont(aFont); }
void MetaFontAction::Write(Stream& s) const {
  const Font& f = aFont;
  s << kRecordLen;
  PutColor(s, f.GetColor());
  PutColor(s, f.GetFillColor());
  char aName[kFontNameBytes] = {};
  const String& rName = f.GetName();
  // The buffer starts zeroed and at most 31 bytes are copied, so the stored name always ends in a
  // zero: a 40-character name keeps its first 31.
  std::memcpy(aName, rName.GetStr(), std::min<uint32_t>(rName.Len(), kFontNameBytes - 1));
  s.Write(aName, kFontNameBytes);
  PutSize(s, f.GetSize());
  // Negative angles go out as their 16-bit pattern: -900 becomes 64636, and Read casts it back to
  // -900.
  s << static_cast<uint16_t>(f.GetCharOrientation()) << static_cast<uint16_t>(f.GetOrientation());
  s << f.GetCharSet() << f.GetFamily() << f.GetPitch() << f.GetAlign();
  s << WeightClass(f.GetWeight()) << f.GetUnderline() << f.GetStrikeout();
  s << static_cast<uint8_t>(f.GetItalic() != 0) << static_cast<uint8_t>(f.IsOutline())
    << static_cast<uint8_t>(f.IsShadow()) << static_cast<uint8_t>(f.IsTransparent());
}
void MetaFontAction::Read(MetaBodyReader& r, MetaRecordReadState& rState) {
  Font& f = aFont;
  if (!f.MakeUnique()) return r.Fail();
  f.SetColor(r.GetColor());
  f.SetFillColor(r.GetColor());
  char aName[kFontNameBytes] = {};
  r.Bytes(aName, kFontNameBytes);
  // The 32 bytes come from the stream and may lack a terminator; strlen and the String below need
  // one.
  aName[kFontNameBytes - 1] = 0;
  const String aFontName(aName);
  // The String has no error result to ask, so a length shorter than the source is how the failure
  // shows.
  if (aFontName.Len() != std::strlen(aName)) return r.Fail();  // no memory for the name
  f.SetName(aFontName);
  f.SetSize(r.GetSize());
  f.SetCharOrientation(static_cast<int16_t>(r.U16()));
  f.SetOrientation(static_cast<int16_t>(r.U16()));
  const uint16_t nCharSet = r.U16();
  f.SetCharSet(nCharSet);
  f.SetFamily(r.U16());
  f.SetPitch(r.U16());
  f.SetAlign(r.U16());
  f.SetWeight(WeightFromClass(r.U16()));
  f.SetUnderline(r.U16());
  f.SetStrikeout(r.U16());
  // Write reduces italic to 0 or 1, so any italic value comes back as 2.
  f.SetItalic(r.U8() ? 2 : 0);
  f.SetOutline(r.U8() != 0);
  f.SetShadow(r.U8() != 0);
  f.SetTransparent(r.U8() != 0);
  // A font of a foreign character set: its texts are turned into the system's set.
  rState.nConvertFrom = 0;
  // The conversion was switched off just above, so a font in one of these sets ends the conversion
  // an earlier font started.
  if (nCharSet != CHARSET_DONTKNOW && nCharSet != CHARSET_SYSTEM && nCharSet != CHARSET_SYMBOL &&
      nCharSet != rState.nSystemCharSet) {
    rState.nConvertFrom = nCharSet;
    // The font takes the system's set because its texts will be in that set once converted; the
    // original set lives on only in nConvertFrom.
    f.SetCharSet(rState.nSystemCharSet);
  }
}
void MetaFontAction::Scale(const MetaScaler& s) {
  Size aSize(aFont.GetSize());
  s.Apply(aSize);
  aFont.SetSize(aSize);
}

// ---- Brushes ----------------------------------------------------------------------------------

template <MetaActionType TYPE>
void MetaBrushOnlyAction<TYPE>::Write(Stream& s) const {
  s << kRecordLen;
  PutColor(s, aBrush.GetColor());
  PutColor(s, aBrush.GetFillColor());
  s << static_cast<uint16_t>(aBrush.GetStyle())
    << static_cast<uint16_t>(aBrush.GetTransparentFlag());
}
template <MetaActionType TYPE>
void MetaBrushOnlyAction<TYPE>::Read(MetaBodyReader& r, MetaRecordReadState&) {
  if (!aBrush.MakeUnique()) return r.Fail();
  // Both brush colours pass through BrushColor on reading only; Write stores them as they are.
  aBrush.SetColor(BrushColor(r.GetColor()));
  aBrush.SetFillColor(BrushColor(r.GetColor()));
  aBrush.SetStyle(static_cast<BrushStyle>(r.U16()));
  // Only the low byte of the field decides: 0x0001 is transparent, 0x0100 is not.
  aBrush.SetTransparent((r.U16() & 0xFF) != 0);
}
// The template's bodies are visible only in this source file, so each type used elsewhere must be
// instantiated here or the program will not link.
template class MetaBrushOnlyAction<META_BACKGROUNDBRUSH_ACTION>;
template class MetaBrushOnlyAction<META_FILLBRUSH_ACTION>;

void MetaBackgroundBrushAction::Execute(OutputDevice& rDevice) {
  rDevice.SetBackgroundBrush(aBrush);
}
void MetaFillBrushAction::Execute(OutputDevice& rDevice) { rDevice.SetFillBrush(aBrush); }

// ---- Map mode ---------------------------------------------------------------------------------

void MetaMapModeAction::Execute(OutputDevice& rDevice) {
  if (!rDevice.IsClipActive()) {
    rDevice.SetMapMode(aMapMode);
    return;
  }
  // The clip is kept in logical units: carry it over through device pixels.
  const Region aPixelClip = rDevice.LogicToPixel(rDevice.GetClipRegion());
  // The order matters: the clip was turned into pixels under the old map mode and must be turned
  // back under the new one. If 10 old units made a pixel and 1 new unit does, an edge at 100
  // becomes pixel 10 and then 10 new units.
  rDevice.SetMapMode(aMapMode);
  rDevice.SetClipRegion(rDevice.PixelToLogic(aPixelClip));
}
void MetaMapModeAction::Write(Stream& s) const {
  s << kRecordLen;
  PutMapMode(s, aMapMode);
}
void MetaMapModeAction::Read(MetaBodyReader& r, MetaRecordReadState&) { aMapMode = r.GetMapMode(); }
void MetaMapModeAction::Scale(const MetaScaler& s) {
  // Only the origin is scaled; the rest of the map mode stays as recorded.
  Point aOrigin(aMapMode.GetOrigin());
  s.Apply(aOrigin);
  aMapMode.SetOrigin(aOrigin);
}

// ---- Clipping ---------------------------------------------------------------------------------

void MetaClipRegionAction::Execute(OutputDevice& rDevice) {
  if (bSetRegion)
    rDevice.SetClipRegion(aRegion);
  else
    rDevice.ResetClipRegion();
}
void MetaClipRegionAction::Write(Stream& s) const {
  const Region& r = aRegion;
  // An action that resets the clip goes out as REGION_EMPTY, which Read turns back into bSetRegion
  // 0.
  const RegionType eType = bSetRegion ? r.GetType() : REGION_EMPTY;
  // The length precedes the shape, so it is worked out beforehand and must agree with what the Put
  // calls write. A polygon of 5 points adds 4 + 8 * 5 = 44 bytes, a rectangle 16.
  uint32_t nLen = kRecordLen;
  if (eType == REGION_RECTANGLE) nLen += 16;
  if (eType == REGION_POLYGON) nLen += 4 + 8u * r.GetPolygon()->GetSize();
  if (eType == REGION_POLYPOLYGON) nLen += 4 + PolyPolygonPointBytes(*r.GetPolyPolygon());
  // The trailing 0 is the field Read takes as nIntersect, so regions written here are not cut by
  // their bounds.
  s << nLen << static_cast<uint16_t>(eType) << uint16_t{0};
  PutRect(s, eType == REGION_EMPTY ? Rectangle(0, 0, 0, 0) : r.GetBoundRect());
  if (eType == REGION_RECTANGLE) PutRect(s, *r.GetRectangle());
  if (eType == REGION_POLYGON) PutPolygon(s, *r.GetPolygon());
  if (eType == REGION_POLYPOLYGON) PutPolyPolygon(s, *r.GetPolyPolygon());
}
void MetaClipRegionAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  const uint16_t nRegionType = r.U16();
  const uint16_t nIntersect = r.U16();
  const Rectangle aBound = r.GetRect();
  aRegion = Region();
  bSetRegion = 1;
  // A shape that is not empty makes a region that is not: one that is lacked the memory.
  bool bShape = false;
  switch (nRegionType) {
    case REGION_EMPTY: bSetRegion = 0; break;
    case REGION_RECTANGLE: {
      const Rectangle aRect = r.GetRect();
      bShape = !aRect.IsEmpty();
      aRegion = Region(aRect);
      break;
    }
    case REGION_POLYGON: {
      const Polygon aPoly = r.GetPolygon();
      bShape = aPoly.GetSize() != 0;
      aRegion = Region(aPoly);
      break;
    }
    case REGION_POLYPOLYGON: {
      const PolyPolygon aPolyPoly = r.GetPolyPolygon();
      bShape = aPolyPoly.Count() != 0;
      aRegion = Region(aPolyPoly);
      break;
    }
    // An unknown region type is read as a clip reset, not as an error.
    default: bSetRegion = 0; break;
  }
  // This test must come before the intersection, which may rightly leave nothing of a good shape.
  if (bShape && aRegion.IsEmpty()) return r.Fail();
  if (nIntersect != 0 && bSetRegion) aRegion.Intersect(aBound);
}
void MetaClipRegionAction::Move(int32_t nDX, int32_t nDY) { aRegion.Move(nDX, nDY); }
void MetaClipRegionAction::Scale(const MetaScaler& s) { s.Apply(aRegion); }

void MetaMoveClipRegionAction::Execute(OutputDevice& rDevice) { rDevice.MoveClipRegion(nDX, nDY); }
void MetaMoveClipRegionAction::Write(Stream& s) const { s << kRecordLen << nDX << nDY; }
void MetaMoveClipRegionAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  nDX = r.I32();
  nDY = r.I32();
}
void MetaMoveClipRegionAction::Scale(const MetaScaler& s) {
  // The offset is scaled per axis, so it stays in step with coordinates scaled by different
  // factors.
  nDX = s.X(nDX);
  nDY = s.Y(nDY);
}

void MetaIntersectClipRectAction::Execute(OutputDevice& rDevice) {
  rDevice.IntersectClipRect(aRect);
}

// ---- Raster op and the save stack -------------------------------------------------------------

void MetaRasterOpAction::Execute(OutputDevice& rDevice) {
  rDevice.SetRasterOp(static_cast<RasterOp>(nRasterOp));
}
void MetaRasterOpAction::Write(Stream& s) const { s << kRecordLen << nRasterOp; }
void MetaRasterOpAction::Read(MetaBodyReader& r, MetaRecordReadState&) { nRasterOp = r.U16(); }

template <MetaActionType TYPE>
void MetaEmptyAction<TYPE>::Write(Stream& s) const {
  // Push and pop have no fields; the length is their whole body.
  s << kRecordLen;
}
template class MetaEmptyAction<META_PUSH_ACTION>;
template class MetaEmptyAction<META_POP_ACTION>;

void MetaPushAction::Execute(OutputDevice& rDevice) { rDevice.Push(); }
void MetaPopAction::Execute(OutputDevice& rDevice) { rDevice.Pop(); }
