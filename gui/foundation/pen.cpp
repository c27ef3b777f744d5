/*
 * Keeps line attributes behind a shared handle that is copied on write. Constructors start from
 * the static default, and the setters go through Writable(), which gives the pen its own
 * implementation before a field changes. Without memory for that, the change is dropped and the
 * old values stay.
 */
#include "pen.h"

#include "foundation/resourcevaluereader.h"

namespace {

StaticImpl<Pen_Impl> aStaticDefault;

}  // namespace

Pen::Pen() : xImpl(aStaticDefault.Get()) {}

Pen::Pen(PenStyle eStyle) : Pen() {
  if (Pen_Impl* p = Writable()) p->eStyle = eStyle;
}

Pen::Pen(const Color& rColor, int32_t nWidth, PenStyle eStyle) : Pen() {
  if (Pen_Impl* p = Writable()) {
    p->aColor = rColor;
    p->nWidth = nWidth;
    p->eStyle = eStyle;
  }
}

// Flags, width and style are read in that order; the colour follows them only when bit 0 of the
// flags is set, otherwise black stays.
Pen::Pen(const ResourceId& rResId) : Pen() {
  ResourceValueReader aReader(rResId, WindowType::Pen, true);
  if (!aReader.IsOpen()) return;
  uint16_t nFlags = 0, nWidth = 0, nStyle = 0;
  aReader.ReadShort(nFlags);
  aReader.ReadShort(nWidth);
  aReader.ReadShort(nStyle);
  Pen_Impl* p = Writable();
  if (!p) return;
  p->nWidth = nWidth;
  p->eStyle = static_cast<PenStyle>(nStyle);
  if (nFlags & 0x01) aReader.ReadEmbedded(p->aColor);
}

Pen_Impl* Pen::Writable() { return xImpl.MakeUnique() ? xImpl.Get() : nullptr; }

void Pen::SetColor(const Color& rColor) {
  if (Pen_Impl* p = Writable()) p->aColor = rColor;
}

void Pen::SetWidth(int32_t nWidth) {
  if (Pen_Impl* p = Writable()) p->nWidth = nWidth;
}

void Pen::SetStyle(PenStyle eStyle) {
  if (Pen_Impl* p = Writable()) p->eStyle = eStyle;
}

bool operator==(const Pen& a, const Pen& b) {
  if (a.xImpl.IsSame(b.xImpl)) return true;
  return a.GetColor() == b.GetColor() && a.GetWidth() == b.GetWidth() &&
         a.GetStyle() == b.GetStyle();
}

bool Pen::StartStatics() { return aStaticDefault.Get() != nullptr; }
void Pen::EndStatics() { aStaticDefault.Free(); }
