/*
 * Implements a fill style as a handle on a shared Brush_Impl record. The constructors here first
 * attach to the one static default record, and a change goes through Writable, which gives the
 * brush a record of its own before handing out a pointer to it. When no such copy can be had, the
 * setters do nothing and the brush keeps the attributes it had.
 */
#include "brush.h"

#include "foundation/resourcevaluereader.h"

namespace {

StaticImpl<Brush_Impl> aStaticDefault;

}  // namespace

Brush::Brush() : xImpl(aStaticDefault.Get()) {}

Brush::Brush(BrushStyle eStyle) : Brush() { SetStyle(eStyle); }

Brush::Brush(const Color& rColor, BrushStyle eStyle) : Brush() {
  if (Brush_Impl* p = Writable()) {
    p->aColor = rColor;
    p->eStyle = eStyle;
    p->bTransparent = 1;
  }
}

Brush::Brush(const Color& rColor, const Color& rFillColor, BrushStyle eStyle) : Brush() {
  if (Brush_Impl* p = Writable()) {
    p->aColor = rColor;
    p->aFillColor = rFillColor;
    p->eStyle = eStyle;
  }
}

Brush::Brush(const Bitmap& rBitmap) : Brush() { SetBitmap(rBitmap); }

Brush::Brush(const ResourceId& rResId) : Brush() {
  ResourceValueReader aReader(rResId, WindowType::Brush, true);
  if (!aReader.IsOpen()) return;
  uint16_t nFlags = 0, nStyle = 0, nTransparent = 0;
  // The three shorts precede the embedded values, which follow in the order colour, fill colour,
  // bitmap, so the reads must keep this sequence.
  aReader.ReadShort(nFlags);
  aReader.ReadShort(nStyle);
  aReader.ReadShort(nTransparent);
  Brush_Impl* p = Writable();
  if (!p) return;
  p->eStyle = static_cast<BrushStyle>(nStyle);
  // Only the low byte counts: 0x0001 gives a transparent brush, 0x0100 does not.
  p->bTransparent = (nTransparent & 0xFF) ? 1 : 0;
  if (nFlags & 0x01) aReader.ReadEmbedded(p->aColor);
  if (nFlags & 0x02) aReader.ReadEmbedded(p->aFillColor);
  Bitmap aBitmap;
  // Runs last because SetBitmap replaces the style read above with BRUSH_BITMAP.
  if ((nFlags & 0x04) && aReader.ReadEmbedded(aBitmap)) SetBitmap(aBitmap);
}

Brush_Impl* Brush::Writable() { return xImpl.MakeUnique() ? xImpl.Get() : nullptr; }

void Brush::SetColor(const Color& rColor) {
  if (Brush_Impl* p = Writable()) p->aColor = rColor;
}

void Brush::SetFillColor(const Color& rColor) {
  if (Brush_Impl* p = Writable()) p->aFillColor = rColor;
}

void Brush::SetStyle(BrushStyle eStyle) {
  if (Brush_Impl* p = Writable()) p->eStyle = eStyle;
}

void Brush::SetBitmap(const Bitmap& rBitmap) {
  if (Brush_Impl* p = Writable()) {
    p->aBitmap = rBitmap;
    p->eStyle = BRUSH_BITMAP;
  }
}

void Brush::SetTransparent(bool bTransparent) {
  if (Brush_Impl* p = Writable()) p->bTransparent = bTransparent ? 1 : 0;
}

bool Brush::IsTransparent() const {
  switch (GetStyle()) {
    case BRUSH_NULL: return true;
    case BRUSH_SOLID: return false;
    default: return GetTransparentFlag();
  }
}

bool Brush::IsHatched() const {
  return GetStyle() >= BRUSH_HORZHATCH && GetStyle() <= BRUSH_PATTERN3;
}

bool operator==(const Brush& a, const Brush& b) {
  // Copies that still share a record are equal without a look at the fields; the comparison below
  // serves brushes with separate records.
  if (a.xImpl.IsSame(b.xImpl)) return true;
  return a.GetColor() == b.GetColor() && a.GetFillColor() == b.GetFillColor() &&
         a.GetBitmap() == b.GetBitmap() && a.GetStyle() == b.GetStyle() &&
         a.GetTransparentFlag() == b.GetTransparentFlag();
}

bool Brush::StartStatics() { return aStaticDefault.Get() != nullptr; }
void Brush::EndStatics() { aStaticDefault.Free(); }
