/*
 * Builds date fields and boxes from a style or a resource and adds the date-specific stepping and
 * insertion to the shared templates. Each constructor calls ShowSavedValue last, after any
 * resource parts have been read.
 */
#include "controls/datefield.h"

#include "app/windowfactory.h"
#include "foundation/resourcedate.h"

namespace {

[[maybe_unused]] const bool bDateField =
    RegisterWindowConstructor(WindowType::DateField, &ConstructControl<DateField>);
[[maybe_unused]] const bool bDateBox =
    RegisterWindowConstructor(WindowType::DateBox, &ConstructControl<DateBox>);

}  // namespace

DateField::DateField(Window* pNewParent, uint16_t nNewStyle)
    : SteppedField(WindowType::DateField, pNewParent, nNewStyle, true) {
  ShowSavedValue();
}

DateField::DateField(Window* pNewParent, const ResourceId& rNewResId)
    : SteppedField(WindowType::DateField, pNewParent, rNewResId, true) {
  WindowResourcePart aPart(*this);
  ReadLeadingParts(aPart);
  uint16_t nFieldFlags = 0;
  if (aPart.Short(nFieldFlags)) {
    // The flag bits tell which dates follow, and they are read in this order: 0x03 reads both,
    // 0x02 only the last one. A date without its bit keeps its former value.
    if (nFieldFlags & 0x01) aPart.EmbeddedValue<ResourceDate>(aFirst);
    if (nFieldFlags & 0x02) aPart.EmbeddedValue<ResourceDate>(aLast);
  }
  ShowSavedValue();
}

DateField::~DateField() = default;

Date DateField::Stepped(const Date& rDate, bool bUp) const {
  bool bFourDigits = false;
  // The text and selection determine which component is stepped; the call also fills bFourDigits,
  // so it must come before StepDate.
  const DateComponent eComponent =
      GetDateComponent(GetText(), GetSelection(), IsLongFormat(), GetInternational(), bFourDigits);
  return StepDate(rDate, eComponent, bUp, bFourDigits);
}

DateBox::DateBox(Window* pNewParent, uint16_t nNewStyle)
    : FormattedBox(WindowType::DateBox, pNewParent, nNewStyle) {
  ShowSavedValue();
}

DateBox::DateBox(Window* pNewParent, const ResourceId& rNewResId)
    : FormattedBox(WindowType::DateBox, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ReadComboPart(aPart);
  ReadFormatterPart(aPart);
  ShowSavedValue();
}

DateBox::~DateBox() = default;

uint16_t DateBox::InsertDate(const Date& rDate, uint16_t nPos) {
  return InsertValueEntry(Clamp(rDate), nPos);
}
