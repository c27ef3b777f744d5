/*
 * Keeps a font's measured metrics in a shared Impl of their own, beside the one of the Font base;
 * equality needs both parts to match.
 */
#include "fontmetric.h"

namespace {

// Only for want of memory: the metrics then read as all 0.
StaticImpl<FontMetric_Impl> aFallback;

}  // namespace

FontMetric::FontMetric() {
  FontMetric_Impl* p = new (std::nothrow) FontMetric_Impl;
  xMetric.Reset(p ? p : aFallback.Get());
}

void FontMetric::SetMetrics(const FontMetric_Impl& rMetrics) {
  if (!xMetric.MakeUnique()) return;
  // The assignment below copies nRefCount as well, so this Impl's own count is saved and put back;
  // otherwise its lifetime would follow the count in rMetrics.
  uint16_t nCount = xMetric->nRefCount;
  *xMetric = rMetrics;
  xMetric->nRefCount = nCount;
}

bool operator==(const FontMetric& a, const FontMetric& b) {
  // The casts pick Font's comparison; without them this operator would call itself.
  if (!(static_cast<const Font&>(a) == static_cast<const Font&>(b))) return false;
  if (a.xMetric.IsSame(b.xMetric)) return true;
  const FontMetric_Impl& x = *a.xMetric;
  const FontMetric_Impl& y = *b.xMetric;
  return x.eType == y.eType && x.bDevice == y.bDevice && x.nAscent == y.nAscent &&
         x.nDescent == y.nDescent && x.nLeading == y.nLeading && x.nSlant == y.nSlant &&
         x.nFirstChar == y.nFirstChar && x.nLastChar == y.nLastChar;
}

bool FontMetric::StartStatics() { return aFallback.Get() != nullptr; }
void FontMetric::EndStatics() { aFallback.Free(); }
