/*
 * Gives each gradient a counted implementation that copies share and that is split off before a
 * write. Every setter asks Writable for it and leaves the gradient as it was when none can be had.
 * Without memory for a new implementation, NewImpl falls back on one static object, which
 * StartStatics asks for and EndStatics frees.
 */
#include "gradient.h"

namespace {

// Only for want of memory: a gradient then shows the defaults until it is changed.
StaticImpl<Gradient_Impl> aFallback;

Gradient_Impl* NewImpl() {
  Gradient_Impl* p = new (std::nothrow) Gradient_Impl;
  return p ? p : aFallback.Get();
}

}  // namespace

Gradient::Gradient() : xImpl(NewImpl()) {}

Gradient::Gradient(GradientStyle eStyle) : Gradient() { SetStyle(eStyle); }

// One Writable call covers the three fields, so they change together or not at all.
Gradient::Gradient(GradientStyle eStyle, const Color& rStartColor, const Color& rEndColor)
    : Gradient() {
  if (Gradient_Impl* p = Writable()) {
    p->eStyle = eStyle;
    p->aStartColor = rStartColor;
    p->aEndColor = rEndColor;
  }
}

// MakeUnique comes before Get because it may put a new implementation in place; a pointer fetched
// earlier could be the one other copies still read.
Gradient_Impl* Gradient::Writable() { return xImpl.MakeUnique() ? xImpl.Get() : nullptr; }

void Gradient::SetStyle(GradientStyle eStyle) {
  if (Gradient_Impl* p = Writable()) p->eStyle = eStyle;
}

void Gradient::SetStartColor(const Color& rColor) {
  if (Gradient_Impl* p = Writable()) p->aStartColor = rColor;
}

void Gradient::SetEndColor(const Color& rColor) {
  if (Gradient_Impl* p = Writable()) p->aEndColor = rColor;
}

// Kept as given, without folding: 450 is 45 degrees, and 0 and 3600 compare as different.
void Gradient::SetAngle(uint16_t nAngle) {
  if (Gradient_Impl* p = Writable()) p->nAngle = nAngle;
}

void Gradient::SetBorder(uint16_t nBorder) {
  if (Gradient_Impl* p = Writable()) p->nBorder = nBorder;
}

void Gradient::SetOffsetX(uint16_t nOffset) {
  if (Gradient_Impl* p = Writable()) p->nOffsetX = nOffset;
}

void Gradient::SetOffsetY(uint16_t nOffset) {
  if (Gradient_Impl* p = Writable()) p->nOffsetY = nOffset;
}

void Gradient::SetStartIntensity(uint16_t nIntensity) {
  if (Gradient_Impl* p = Writable()) p->nStartIntensity = nIntensity;
}

void Gradient::SetEndIntensity(uint16_t nIntensity) {
  if (Gradient_Impl* p = Writable()) p->nEndIntensity = nIntensity;
}

void Gradient::SetSteps(uint16_t nSteps) {
  if (Gradient_Impl* p = Writable()) p->nSteps = nSteps;
}

bool operator==(const Gradient& a, const Gradient& b) {
  if (a.xImpl.IsSame(b.xImpl)) return true;
  const Gradient_Impl& x = *a.xImpl;
  const Gradient_Impl& y = *b.xImpl;
  // Compares every field but nRefCount, which tells of holders and not of the look.
  return x.eStyle == y.eStyle && x.nAngle == y.nAngle && x.nBorder == y.nBorder &&
         x.nOffsetX == y.nOffsetX && x.nOffsetY == y.nOffsetY && x.nSteps == y.nSteps &&
         x.nStartIntensity == y.nStartIntensity && x.nEndIntensity == y.nEndIntensity &&
         x.aStartColor == y.aStartColor && x.aEndColor == y.aEndColor;
}

bool Gradient::StartStatics() { return aFallback.Get() != nullptr; }
void Gradient::EndStatics() { aFallback.Free(); }
