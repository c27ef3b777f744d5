// The metric formatter: a numeric value measured in a field unit, typed with any known unit
// word and converted into the field's own unit. Percentages are taken of a base value.
#pragma once

#include <cstdint>

#include "controls/numericformatter.h"
#include "foundation/mapmode.h"

enum FieldUnit : uint16_t {
  FUNIT_NONE = 0,
  FUNIT_MM = 1,
  FUNIT_CM = 2,
  FUNIT_M = 3,
  FUNIT_KM = 4,
  FUNIT_TWIP = 5,
  FUNIT_POINT = 6,
  FUNIT_PICA = 7,
  FUNIT_INCH = 8,
  FUNIT_FOOT = 9,
  FUNIT_MILE = 10,
  FUNIT_CUSTOM = 11,
  FUNIT_PERCENT = 12,
  FUNIT_100TH_MM = 13,
};

// Converts between units (0 in nFromUnit or nToUnit: the value is taken as it stands). From
// percent the value is that share of the base value; nothing converts into percent or from
// a custom unit. A result beyond 32 bits saturates.
int32_t ConvertFieldValue(int32_t nValue, int32_t nBaseValue, uint16_t nDigits, FieldUnit eFromUnit,
                          FieldUnit eToUnit);
// Between a value measured in a map unit (0 to 9, see mapmode.h) and a field value with
// nDigits decimal digits. The map units pixel, system font, application font and relative and
// the field units none, custom and percent take the value as it stands.
int32_t ConvertFromMapUnit(int32_t nValue, uint16_t nDigits, MapUnit eMapUnit,
                           FieldUnit eFieldUnit);
int32_t ConvertToMapUnit(int32_t nValue, uint16_t nDigits, FieldUnit eFieldUnit, MapUnit eMapUnit);
// The unit word at the end of a text (upper case), and the unit it names (none when unknown).
String GetUnitWord(const String& rText);
FieldUnit GetUnitOfWord(const String& rWord);

// The unit that new metric formatters start with.
FieldUnit GetDefaultFieldUnit();
void SetDefaultFieldUnit(FieldUnit eUnit);

class MetricFormatter : public NumericFormatter {
 public:
  ~MetricFormatter() override;

  // 1/100 mm is kept as mm with two more decimal digits.
  void SetUnit(FieldUnit eUnit);
  FieldUnit GetUnit() const { return eFieldUnit; }
  void SetCustomUnitText(const String& rText);
  const String& GetCustomUnitText() const { return aCustomUnitText; }
  // With the custom unit: the unit word of the text being formatted, for CustomConvert.
  const String& GetTypedUnitText() const { return aTypedUnitText; }

  // Values given or wanted in a unit (0: the field unit).
  void SetValue(int32_t nValue, FieldUnit eUnit = FUNIT_NONE);
  void SetUserValue(int32_t nValue, FieldUnit eUnit = FUNIT_NONE);
  int32_t GetValue(FieldUnit eUnit = FUNIT_NONE) const;
  void SetMin(int32_t nValue, FieldUnit eUnit = FUNIT_NONE);
  int32_t GetMin(FieldUnit eUnit = FUNIT_NONE) const;
  void SetMax(int32_t nValue, FieldUnit eUnit = FUNIT_NONE);
  int32_t GetMax(FieldUnit eUnit = FUNIT_NONE) const;
  // A percentage is taken of the old base value.
  void SetBaseValue(int32_t nValue, FieldUnit eUnit = FUNIT_NONE);
  int32_t GetBaseValue(FieldUnit eUnit = FUNIT_NONE) const;
  int32_t GetCorrectedValue(FieldUnit eUnit = FUNIT_NONE) const;

  // A field unit given into or out of the field's unit.
  int32_t ToFieldUnit(int32_t nValue, FieldUnit eUnit) const;
  int32_t FromFieldUnit(int32_t nValue, FieldUnit eUnit) const;

  void Reformat() override;
  // Every key passes.
  bool FilterKey(const KeyEvent& rEvent) const override;
  String FormatValue(const int32_t& nValue) const override;
  // The number converted from the unit of its word into the field unit.
  bool ParseValue(const String& rText, int32_t& rValue) const override;
  // Called after a text in the custom unit was formatted; the controls call the link with
  // themselves. Nothing here: a control being built has no link yet.
  virtual void CustomConvert() {}
  void SetCustomConvertHdl(const Link& rLink) { aCustomConvertHdl = rLink; }
  const Link& GetCustomConvertHdl() const { return aCustomConvertHdl; }

  void ReadFormatterPart(WindowResourcePart& rPart);

 protected:
  MetricFormatter();

 private:
  String aCustomUnitText;
  String aTypedUnitText;
  int32_t nBaseValue = 0;
  FieldUnit eFieldUnit;
  Link aCustomConvertHdl;
  // Set while the unit is 1/100 mm, kept as mm with its two digits added once.
  bool bHundredthMm = false;
};
