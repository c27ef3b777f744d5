/*
 * Time entry as a stepped field and as a combo box, both built either from style bits or from a
 * resource. Construction runs the base class first, then reads any resource parts, and shows the
 * saved value last.
 */
#include "controls/timefield.h"

#include "app/windowfactory.h"
#include "foundation/resourcetime.h"

namespace {

// The variable exists for its initializer, which registers the constructor during static
// initialization.
[[maybe_unused]] const bool bTimeField =
    RegisterWindowConstructor(WindowType::TimeField, &ConstructControl<TimeField>);
[[maybe_unused]] const bool bTimeBox =
    RegisterWindowConstructor(WindowType::TimeBox, &ConstructControl<TimeBox>);

}  // namespace

TimeField::TimeField(Window* pNewParent, uint16_t nNewStyle)
    : SteppedField(WindowType::TimeField, pNewParent, nNewStyle, true) {
  ShowSavedValue();
}

TimeField::TimeField(Window* pNewParent, const ResourceId& rNewResId)
    : SteppedField(WindowType::TimeField, pNewParent, rNewResId, true) {
  WindowResourcePart aPart(*this);
  ReadLeadingParts(aPart);
  uint16_t nFieldFlags = 0;
  // Each bit announces one embedded time, read in this order: 0x03 reads both limits, 0x02 only
  // aLast. A limit without its bit, or without readable flags, is left as it was.
  if (aPart.Short(nFieldFlags)) {
    if (nFieldFlags & 0x01) aPart.EmbeddedValue<ResourceTime>(aFirst);
    if (nFieldFlags & 0x02) aPart.EmbeddedValue<ResourceTime>(aLast);
  }
  ShowSavedValue();
}

TimeField::~TimeField() = default;

Time TimeField::Stepped(const Time& rTime, bool bUp) const {
  // The step size depends on the current text and where its selection ends, so the same time can
  // step by different units.
  const int64_t nUnit =
      GetTimeStepUnit(GetText(), GetSelection().nMax, GetFormat(), GetInternational());
  return StepTime(rTime, bUp ? nUnit : -nUnit, IsDuration());
}

TimeBox::TimeBox(Window* pNewParent, uint16_t nNewStyle)
    : FormattedBox(WindowType::TimeBox, pNewParent, nNewStyle) {
  ShowSavedValue();
}

TimeBox::TimeBox(Window* pNewParent, const ResourceId& rNewResId)
    : FormattedBox(WindowType::TimeBox, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ReadComboPart(aPart);
  ReadFormatterPart(aPart);
  ShowSavedValue();
}

TimeBox::~TimeBox() = default;

uint16_t TimeBox::InsertTime(const Time& rTime, uint16_t nPos) {
  // The entry holds the clamped time, which can differ from rTime.
  return InsertValueEntry(Clamp(rTime), nPos);
}
