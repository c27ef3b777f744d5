#include "sharedimpl.h"

#include "brush.h"
#include "font.h"
#include "fontmetric.h"
#include "gradient.h"
#include "mapmode.h"
#include "palette.h"
#include "pen.h"
#include "polygon.h"

namespace {

// Library starts per task nest; the statics live from the first start to the last end.
uint16_t nStarts = 0;

}  // namespace

bool StartGraphicValues() {
  ++nStarts;
  return MapMode::StartStatics() && Polygon::StartStatics() && Palette::StartStatics() &&
         Pen::StartStatics() && Brush::StartStatics() && Font::StartStatics() &&
         Gradient::StartStatics() && FontMetric::StartStatics();
}

void EndGraphicValues() {
  if (nStarts == 0 || --nStarts > 0) return;
  // In the reverse order of the start: a brush's bitmap holds a map mode.
  FontMetric::EndStatics();
  Gradient::EndStatics();
  Font::EndStatics();
  Brush::EndStatics();
  Pen::EndStatics();
  Palette::EndStatics();
  Polygon::EndStatics();
  MapMode::EndStatics();
}
