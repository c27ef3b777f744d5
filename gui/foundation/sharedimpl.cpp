#include "sharedimpl.h"

#include "mapmode.h"
#include "polygon.h"

namespace {

// Library starts per task nest; the statics live from the first start to the last end.
uint16_t nStarts = 0;

}  // namespace

bool StartGraphicValues() {
  ++nStarts;
  return MapMode::StartStatics() && Polygon::StartStatics();
}

void EndGraphicValues() {
  if (nStarts == 0 || --nStarts > 0) return;
  MapMode::EndStatics();
  Polygon::EndStatics();
}
