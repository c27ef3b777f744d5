// The metric field and box: a spin field or a combo box with a metric formatter. Values,
// steps and entries are given and taken in any unit; the field keeps them in its own.
#pragma once

#include <cstdint>

#include "controls/metricformatter.h"
#include "controls/numericfield.h"

class MetricField : public NumberSpinField<MetricFormatter> {
 public:
  MetricField(Window* pNewParent, uint16_t nNewStyle);
  MetricField(Window* pNewParent, const ResourceId& rNewResId);
  ~MetricField() override;

  // In the unit given (none: the field unit); kept in the field unit.
  void SetFirst(int32_t nValue, FieldUnit eUnit = FUNIT_NONE) {
    aFirst = ToFieldUnit(nValue, eUnit);
  }
  int32_t GetFirst(FieldUnit eUnit = FUNIT_NONE) const { return FromFieldUnit(aFirst, eUnit); }
  void SetLast(int32_t nValue, FieldUnit eUnit = FUNIT_NONE) { aLast = ToFieldUnit(nValue, eUnit); }
  int32_t GetLast(FieldUnit eUnit = FUNIT_NONE) const { return FromFieldUnit(aLast, eUnit); }

  // Calls the custom-convert link with the field.
  void CustomConvert() override;
};

class MetricBox : public NumberBox<MetricFormatter> {
 public:
  MetricBox(Window* pNewParent, uint16_t nNewStyle);
  MetricBox(Window* pNewParent, const ResourceId& rNewResId);
  ~MetricBox() override;

  uint16_t InsertValue(int32_t nValue, FieldUnit eUnit = FUNIT_NONE,
                       uint16_t nPos = COMBOBOX_ENTRY_NOTFOUND) {
    return InsertValueEntry(ToFieldUnit(nValue, eUnit), nPos);
  }
  void RemoveValue(int32_t nValue, FieldUnit eUnit = FUNIT_NONE) {
    RemoveValueEntry(ToFieldUnit(nValue, eUnit));
  }
  using MetricFormatter::GetValue;
  // 0 when the entry does not read.
  int32_t GetValue(uint16_t nPos, FieldUnit eUnit) const {
    return FromFieldUnit(GetValueEntry(nPos, 0), eUnit);
  }
  uint16_t GetValuePos(int32_t nValue, FieldUnit eUnit = FUNIT_NONE) const {
    return GetValueEntryPos(ToFieldUnit(nValue, eUnit));
  }

  // Calls the custom-convert link with the box.
  void CustomConvert() override;
};
