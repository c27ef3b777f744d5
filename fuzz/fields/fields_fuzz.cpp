// The formatted fields and boxes from resources: the input is a resource library, opened by a
// manager as the library opens its own; every resource of a formatted control's type is built
// by that control's resource constructor in a window, formatted and stepped. A resource that
// cannot be had is reported to the application: here the report is kept and reading goes on.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "app/systemwindow.h"
#include "controls/datefield.h"
#include "controls/longcurrencyfield.h"
#include "controls/metricfield.h"
#include "controls/numericfield.h"
#include "controls/patternfield.h"
#include "controls/timefield.h"
#include "foundation/resourcemanager.h"
#include "fuzzsession.h"
#include "resourcelibrary.h"
#include "win16.h"

namespace {

constexpr const char* kLibrary = "FUZZFLD.DLL";
constexpr const char* kLibraryFile = "fuzzfld.res";

// A field: formatted again, stepped each way and read.
template <class T>
void Field(Window& rParent, const ResourceId& rId) {
  T aField(&rParent, rId);
  aField.Reformat();
  aField.Up();
  aField.Down();
  aField.Last();
  aField.First();
  (void)aField.GetValue();
  (void)aField.IsValueModified();
}

// A box: its entries and its text formatted again, each entry read.
template <class T>
void Box(Window& rParent, const ResourceId& rId) {
  T aBox(&rParent, rId);
  aBox.ReformatAll();
  for (uint16_t n = 0; n < aBox.GetEntryCount(); ++n) (void)aBox.GetEntry(n);
  (void)aBox.GetValue();
}

void Build(uint16_t nType, uint16_t nId, ResourceManager& rManager, Window& rParent) {
  const ResourceId aId(nId, &rManager);
  switch (static_cast<WindowType>(nType)) {
    case WindowType::NumericField: Field<NumericField>(rParent, aId); break;
    case WindowType::MetricField: Field<MetricField>(rParent, aId); break;
    case WindowType::CurrencyField: Field<CurrencyField>(rParent, aId); break;
    case WindowType::DateField: Field<DateField>(rParent, aId); break;
    case WindowType::TimeField: Field<TimeField>(rParent, aId); break;
    case WindowType::LongCurrencyField: Field<LongCurrencyField>(rParent, aId); break;
    case WindowType::PatternField: {
      PatternField aField(&rParent, aId);
      aField.Reformat();
      (void)aField.GetString();
      break;
    }
    case WindowType::NumericBox: Box<NumericBox>(rParent, aId); break;
    case WindowType::MetricBox: Box<MetricBox>(rParent, aId); break;
    case WindowType::CurrencyBox: Box<CurrencyBox>(rParent, aId); break;
    case WindowType::DateBox: Box<DateBox>(rParent, aId); break;
    case WindowType::TimeBox: Box<TimeBox>(rParent, aId); break;
    case WindowType::LongCurrencyBox: Box<LongCurrencyBox>(rParent, aId); break;
    case WindowType::PatternBox: {
      PatternBox aBox(&rParent, aId);
      aBox.ReformatAll();
      break;
    }
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  const std::vector<win16::ContainerResource> aResources =
      knfuzz::InstallResourceLibrary(pData, nSize, kLibraryFile);
  const knfuzz::KeptReports aReports;
  ResourceManager aManager(kLibrary);
  WorkWindow aParent(nullptr, WB_MOVEABLE);
  aParent.SetPositionAndSize(Point(0, 0), Size(300, 200));
  for (const win16::ContainerResource& rEntry : aResources) {
    Build(rEntry.type, rEntry.id, aManager, aParent);
    while (aManager.GetDepth() > 0) aManager.PopContext();
  }
  return 0;
}
