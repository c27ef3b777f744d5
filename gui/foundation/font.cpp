/*
 * Builds and changes font descriptions held in a shared Font_Impl. A new font starts on the static
 * default; constructors and setters go through Writable, which gives the font an Impl of its own
 * before the write, so other holders keep their values. When that copy cannot be made, the change
 * is dropped without notice.
 */
#include "font.h"

#include "foundation/resourcevaluereader.h"

namespace {

StaticImpl<Font_Impl> aStaticDefault;

}  // namespace

Font::Font() : xImpl(aStaticDefault.Get()) {}

// Without memory for an own Impl the font stays equal to the default, name and size unset.
Font::Font(const String& rName, const Size& rSize) : Font() {
  if (Font_Impl* p = Writable()) {
    p->aName = rName;
    p->aSize = rSize;
  }
}

Font::Font(const String& rName, const String& rStyleName, const Size& rSize) : Font() {
  if (Font_Impl* p = Writable()) {
    p->aName = rName;
    p->aStyleName = rStyleName;
    p->aSize = rSize;
  }
}

Font::Font(uint16_t nFamily, const Size& rSize) : Font() {
  if (Font_Impl* p = Writable()) {
    p->nFamily = nFamily;
    p->aSize = rSize;
  }
}

// Reads 13 fixed 16-bit values, then the optional parts that nFlags announces. If the resource
// does not open or the Impl cannot be copied, the font remains the default.
Font::Font(const ResourceId& rResId) : Font() {
  ResourceValueReader aReader(rResId, WindowType::Font, true);
  if (!aReader.IsOpen()) return;
  uint16_t aFixed[13] = {};
  for (uint16_t& r : aFixed) aReader.ReadShort(r);
  Font_Impl* p = Writable();
  if (!p) return;
  const uint16_t nFlags = aFixed[0];
  p->nFamily = aFixed[1];
  p->nWeight = aFixed[2];
  p->nCharSet = aFixed[3];
  p->nPitch = aFixed[4];
  p->nAlign = aFixed[5];
  p->nUnderline = aFixed[6];
  p->nStrikeout = aFixed[7];
  // The resource stores height before width, while Size takes width first.
  p->aSize = Size(aFixed[9], aFixed[8]);
  p->nCharOrientation = static_cast<int16_t>(aFixed[10]);
  p->nOrientation = static_cast<int16_t>(aFixed[11]);
  const uint16_t nAttributes = aFixed[12];
  // An nAttributes of 0x05, for example, sets transparent, outline and kerning and leaves shadow
  // off.
  p->bTransparent = (nAttributes & 0x01) ? 1 : 0;
  p->bShadow = (nAttributes & 0x02) ? 1 : 0;
  // One bit stands for both: there is no kerning bit of its own.
  p->bOutline = p->bKerning = (nAttributes & 0x04) ? 1 : 0;
  uint16_t n = 0;
  // The optional parts are read in the order of their bits, so these tests must not be reordered:
  // nFlags 0x05 means italic, then the name.
  if ((nFlags & 0x01) && aReader.ReadShort(n)) p->nItalic = n;
  // Just the low byte of the value counts: 0x0100 reads as off.
  if ((nFlags & 0x02) && aReader.ReadShort(n)) p->bWordLine = (n & 0xFF) ? 1 : 0;
  if (nFlags & 0x04) aReader.ReadString(p->aName);
  if (nFlags & 0x08) aReader.ReadString(p->aStyleName);
  if (nFlags & 0x10) aReader.ReadEmbedded(p->aColor);
  if (nFlags & 0x20) aReader.ReadEmbedded(p->aFillColor);
}

// Null when no own copy can be had; callers test for it, since writing to the shared Impl would
// change other fonts too.
Font_Impl* Font::Writable() { return xImpl.MakeUnique() ? xImpl.Get() : nullptr; }

void Font::SetColor(const Color& rColor) {
  if (Font_Impl* p = Writable()) p->aColor = rColor;
}

void Font::SetFillColor(const Color& rColor) {
  if (Font_Impl* p = Writable()) p->aFillColor = rColor;
}

void Font::SetFamily(uint16_t nFamily) {
  if (Font_Impl* p = Writable()) p->nFamily = nFamily;
}

void Font::SetName(const String& rName) {
  if (Font_Impl* p = Writable()) p->aName = rName;
}

void Font::SetStyleName(const String& rStyleName) {
  if (Font_Impl* p = Writable()) p->aStyleName = rStyleName;
}

void Font::SetSize(const Size& rSize) {
  if (Font_Impl* p = Writable()) p->aSize = rSize;
}

void Font::SetCharSet(uint16_t nCharSet) {
  if (Font_Impl* p = Writable()) p->nCharSet = nCharSet;
}

void Font::SetPitch(uint16_t nPitch) {
  if (Font_Impl* p = Writable()) p->nPitch = nPitch;
}

void Font::SetAlign(uint16_t nAlign) {
  if (Font_Impl* p = Writable()) p->nAlign = nAlign;
}

// Any value but 0 makes the font cache reduce underline and strikeout to single native lines.
void Font::SetOrientation(int16_t nOrientation) {
  if (Font_Impl* p = Writable()) p->nOrientation = nOrientation;
}

void Font::SetCharOrientation(int16_t nOrientation) {
  if (Font_Impl* p = Writable()) p->nCharOrientation = nOrientation;
}

void Font::SetWeight(uint16_t nWeight) {
  if (Font_Impl* p = Writable()) p->nWeight = nWeight;
}

void Font::SetUnderline(uint16_t nUnderline) {
  if (Font_Impl* p = Writable()) p->nUnderline = nUnderline;
}

void Font::SetStrikeout(uint16_t nStrikeout) {
  if (Font_Impl* p = Writable()) p->nStrikeout = nStrikeout;
}

void Font::SetWordLineMode(bool b) {
  if (Font_Impl* p = Writable()) p->bWordLine = b ? 1 : 0;
}

void Font::SetItalic(uint16_t nItalic) {
  if (Font_Impl* p = Writable()) p->nItalic = nItalic;
}

// Leaves kerning alone, unlike the resource constructor, which sets both from one bit.
void Font::SetOutline(bool b) {
  if (Font_Impl* p = Writable()) p->bOutline = b ? 1 : 0;
}

void Font::SetShadow(bool b) {
  if (Font_Impl* p = Writable()) p->bShadow = b ? 1 : 0;
}

void Font::SetKerning(bool b) {
  if (Font_Impl* p = Writable()) p->bKerning = b ? 1 : 0;
}

void Font::SetTransparent(bool b) {
  if (Font_Impl* p = Writable()) p->bTransparent = b ? 1 : 0;
}

// Shared Impls are equal without a look at the fields. nRefCount stays out, as it counts holders;
// the flags can be compared as bytes because they are stored as 0 or 1.
bool operator==(const Font& a, const Font& b) {
  if (a.xImpl.IsSame(b.xImpl)) return true;
  const Font_Impl& x = *a.xImpl;
  const Font_Impl& y = *b.xImpl;
  return x.aName.Equals(y.aName) && x.aStyleName.Equals(y.aStyleName) && x.aSize == y.aSize &&
         x.aColor == y.aColor && x.aFillColor == y.aFillColor && x.nCharSet == y.nCharSet &&
         x.nFamily == y.nFamily && x.nPitch == y.nPitch && x.nAlign == y.nAlign &&
         x.nWeight == y.nWeight && x.nUnderline == y.nUnderline && x.nStrikeout == y.nStrikeout &&
         x.nItalic == y.nItalic && x.nCharOrientation == y.nCharOrientation &&
         x.nOrientation == y.nOrientation && x.bWordLine == y.bWordLine &&
         x.bOutline == y.bOutline && x.bShadow == y.bShadow && x.bKerning == y.bKerning &&
         x.bTransparent == y.bTransparent;
}

bool Font::StartStatics() { return aStaticDefault.Get() != nullptr; }
void Font::EndStatics() { aStaticDefault.Free(); }
