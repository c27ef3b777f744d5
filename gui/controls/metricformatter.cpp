/*
 * Converts lengths between units and lets a numeric formatter read and show them with a unit word.
 * Conversions between different lengths go through ConvertByTable, which scales in BigInteger and
 * saturates at 32 bits. MetricFormatter holds value, limits and base value as integers in one
 * field unit: its setters convert in through ToFieldUnit, its getters out through FromFieldUnit. A
 * typed text takes the same way in, with the unit named by its last word. Percentages need a
 * positive base value set first; until then the number is taken as it stands.
 */
#include "controls/metricformatter.h"

#include "app/keyevent.h"
#include "app/resourcepart.h"
#include "kutils/biginteger.h"

namespace {

// A value in the unit of a column becomes value * T[row][column] / T[column][row] in the unit
// of the row. Index 0 is 1/100 mm, 1 to 10 the field units mm to miles.
constexpr int32_t kFactors[11][11] = {
    {1, 100, 1000, 100000, 100000000, 2540, 2540, 2540, 2540, 30480, 160934400},
    {1, 1, 10, 1000, 1000000, 2540, 2540, 2540, 2540, 30480, 160934400},
    {1, 1, 1, 100, 100000, 254, 254, 254, 254, 3048, 16093440},
    {1, 1, 1, 1, 1000, 254, 254, 254, 254, 3048, 16093440},
    {1, 1, 1, 1, 1, 0, 254, 254, 254, 3048, 16093440},
    {1440, 144000, 144000, 14400000, 0, 1, 20, 240, 1440, 17280, 91238400},
    {72, 7200, 7200, 720000, 720000000, 1, 1, 12, 72, 864, 4561920},
    {6, 600, 600, 60000, 60000000, 1, 1, 1, 6, 72, 380160},
    {1, 100, 100, 10000, 10000000, 1, 1, 1, 1, 12, 63360},
    {1, 100, 100, 10000, 10000000, 1, 1, 1, 1, 1, 5280},
    {1, 100, 100, 10000, 10000000, 1, 1, 1, 1, 1, 1},
};
constexpr uint16_t kMmIndex = FUNIT_MM;

// The result indexes an 11 by 11 table, so callers turn away the custom (11) and percent (12)
// units first.
uint16_t TableIndex(FieldUnit e) { return e == FUNIT_100TH_MM ? 0 : e; }

int32_t SaturatedBig(const BigInteger& r, bool bNegative) {
  if (r.FitsInt32()) return r.ToInt32();
  return bNegative ? INT32_MIN : INT32_MAX;
}

// value * nMultiplier / nDivisor, rounded half away from zero, saturated at 32 bits.
int32_t MultiplyDivide(int32_t nValue, const BigInteger& rMultiplier, const BigInteger& rDivisor) {
  BigInteger aValue = BigInteger(nValue) * rMultiplier;
  if (!(rDivisor == BigInteger(1))) {
    // Half the divisor, added with the sign of the value, rounds the division: 1 mm in points is
    // (7200 + 1270) / 2540 = 3. The product needs a BigInteger because it can pass 32 bits long
    // before the quotient does.
    const BigInteger aHalf = rDivisor / BigInteger(2);
    aValue = nValue < 0 ? aValue - aHalf : aValue + aHalf;
    aValue /= rDivisor;
  }
  return SaturatedBig(aValue, nValue < 0);
}

// Between the table's units (indices). Kilometres and twips have no factor of their own: they
// go through millimetres.
int32_t ConvertByTable(int32_t nValue, uint16_t nFrom, uint16_t nTo) {
  if (nFrom == nTo) return nValue;
  if (kFactors[nTo][nFrom] == 0 || kFactors[nFrom][nTo] == 0) {
    // From kilometres to twips this gives 1000000 * 144000 over 1 * 2540, so 1 km is 56692913
    // twips. All factors go into one division, so the result is rounded once and not also at the
    // millimetre step.
    const BigInteger aMultiplier =
        BigInteger(kFactors[kMmIndex][nFrom]) * BigInteger(kFactors[nTo][kMmIndex]);
    const BigInteger aDivisor =
        BigInteger(kFactors[nFrom][kMmIndex]) * BigInteger(kFactors[kMmIndex][nTo]);
    return MultiplyDivide(nValue, aMultiplier, aDivisor);
  }
  return MultiplyDivide(nValue, BigInteger(kFactors[nTo][nFrom]), BigInteger(kFactors[nFrom][nTo]));
}

// A map unit's field unit and the decimal digits it carries; false for the units that are
// never converted.
bool MapUnitOfField(MapUnit eMapUnit, FieldUnit& rUnit, uint16_t& rDigits) {
  struct Entry {
    FieldUnit eUnit;
    uint16_t nDigits;
  };
  // Indexed by the map unit's number, so the order of the entries matters; {FUNIT_MM, 2} counts
  // hundredths of a millimetre.
  static constexpr Entry kMapUnits[10] = {
      {FUNIT_MM, 2},   {FUNIT_MM, 1},   {FUNIT_MM, 0},   {FUNIT_CM, 0},    {FUNIT_INCH, 3},
      {FUNIT_INCH, 2}, {FUNIT_INCH, 1}, {FUNIT_INCH, 0}, {FUNIT_POINT, 0}, {FUNIT_TWIP, 0},
  };
  if (eMapUnit >= 10) return false;
  rUnit = kMapUnits[eMapUnit].eUnit;
  rDigits = kMapUnits[eMapUnit].nDigits;
  return true;
}

bool IsConvertible(FieldUnit e) {
  return e != FUNIT_NONE && e != FUNIT_CUSTOM && e != FUNIT_PERCENT && e <= FUNIT_100TH_MM;
}

// Moves the value by n decimal places: up multiplies, down rounds half away from zero at
// each place.
int32_t ShiftDigits(int32_t nValue, int32_t n) {
  int64_t nShifted = nValue;
  // Clamping after each place keeps the next product within 64 bits. Going down, each place rounds
  // the result of the one before: 445 moved by two places becomes 45 and then 5.
  for (; n > 0; --n) nShifted = SaturateInt32(nShifted * 10);
  for (; n < 0; ++n) nShifted = (nShifted < 0 ? nShifted - 5 : nShifted + 5) / 10;
  return SaturateInt32(nShifted);
}

bool IsUnitChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'' || c == '"' || c == '%';
}

FieldUnit& DefaultFieldUnit() {
  static FieldUnit eUnit = FUNIT_NONE;
  return eUnit;
}

const char* UnitText(FieldUnit e) {
  switch (e) {
    case FUNIT_MM: return "mm";
    case FUNIT_CM: return "cm";
    case FUNIT_M: return "m";
    case FUNIT_KM: return "km";
    case FUNIT_TWIP: return "twips";
    case FUNIT_POINT: return "pt";
    case FUNIT_PICA: return "pi";
    case FUNIT_INCH: return "\"";
    case FUNIT_FOOT: return "'";
    case FUNIT_MILE: return "miles";
    default: return "";
  }
}

}  // namespace

int32_t ConvertFieldValue(int32_t nValue, int32_t nBaseValue, uint16_t nDigits, FieldUnit eFromUnit,
                          FieldUnit eToUnit) {
  if (eFromUnit == eToUnit) return nValue;
  // The share comes out in the unit of the base value, whatever the target unit. With two digits,
  // 50.00% arrives as 5000; of a base of 20000 (200.00) it is 5000 * 20000 / 10000 = 10000, or
  // 100.00. No half is added here, unlike in the table conversions.
  if (eFromUnit == FUNIT_PERCENT) {
    if (nBaseValue <= 0 || nValue <= 0) return nValue;
    BigInteger aDivisor(int32_t{100});
    for (uint16_t i = 0; i < nDigits && !aDivisor.IsOverflowed(); ++i) aDivisor *= 10;
    if (aDivisor.IsOverflowed()) return 0;
    const BigInteger aShare = BigInteger(nValue) * BigInteger(nBaseValue) / aDivisor;
    return SaturatedBig(aShare, false);
  }
  if (eToUnit == FUNIT_NONE || eToUnit == FUNIT_CUSTOM || eToUnit == FUNIT_PERCENT ||
      eFromUnit == FUNIT_NONE || eFromUnit == FUNIT_CUSTOM || eFromUnit > FUNIT_100TH_MM ||
      eToUnit > FUNIT_100TH_MM)
    return nValue;
  return ConvertByTable(nValue, TableIndex(eFromUnit), TableIndex(eToUnit));
}

int32_t ConvertFromMapUnit(int32_t nValue, uint16_t nDigits, MapUnit eMapUnit,
                           FieldUnit eFieldUnit) {
  FieldUnit eUnit = FUNIT_NONE;
  uint16_t nMapDigits = 0;
  if (!IsConvertible(eFieldUnit) || !MapUnitOfField(eMapUnit, eUnit, nMapDigits)) return nValue;
  // The digits are matched first, then the unit. For 1234 hundredths of a millimetre and a field
  // in mm with one digit, the shift is 1 - 2 = -1 and the result 123, or 12.3 mm.
  const int32_t nShifted = ShiftDigits(nValue, int32_t{nDigits} - nMapDigits);
  return ConvertByTable(nShifted, TableIndex(eUnit), TableIndex(eFieldUnit));
}

int32_t ConvertToMapUnit(int32_t nValue, uint16_t nDigits, FieldUnit eFieldUnit, MapUnit eMapUnit) {
  FieldUnit eUnit = FUNIT_NONE;
  uint16_t nMapDigits = 0;
  if (!IsConvertible(eFieldUnit) || !MapUnitOfField(eMapUnit, eUnit, nMapDigits)) return nValue;
  const int32_t nShifted = ShiftDigits(nValue, nMapDigits - int32_t{nDigits});
  return ConvertByTable(nShifted, TableIndex(eFieldUnit), TableIndex(eUnit));
}

// Walks back from the end, skips what cannot belong to a unit, and stops at the first such
// character after the word has begun. "12.5 mm " gives "MM", and a bare number gives an empty
// word.
String GetUnitWord(const String& rText) {
  String aWord;
  for (uint16_t i = rText.Len(); i > 0; --i) {
    const char c = rText.GetChar(i - 1);
    if (IsUnitChar(c))
      aWord.Insert(c, 0);
    else if (!aWord.IsEmpty())
      break;
  }
  return aWord.Upper();
}

FieldUnit GetUnitOfWord(const String& rWord) {
  struct Entry {
    const char* pWord;
    FieldUnit eUnit;
  };
  static constexpr Entry kWords[] = {
      {"MM", FUNIT_MM},     {"CM", FUNIT_CM},      {"M", FUNIT_M},       {"KM", FUNIT_KM},
      {"TWIP", FUNIT_TWIP}, {"TWIPS", FUNIT_TWIP}, {"PT", FUNIT_POINT},  {"PI", FUNIT_PICA},
      {"\"", FUNIT_INCH},   {"IN", FUNIT_INCH},    {"'", FUNIT_FOOT},    {"FT", FUNIT_FOOT},
      {"FOOT", FUNIT_FOOT}, {"FEET", FUNIT_FOOT},  {"MILE", FUNIT_MILE}, {"MILES", FUNIT_MILE},
      {"%", FUNIT_PERCENT},
  };
  // The match is exact, so the word must be in upper case, as GetUnitWord returns it. Without a
  // match the result is FUNIT_NONE, which ConvertFieldValue treats as a number already in the
  // field unit.
  for (const Entry& r : kWords)
    if (rWord == r.pWord) return r.eUnit;
  return FUNIT_NONE;
}

FieldUnit GetDefaultFieldUnit() { return DefaultFieldUnit(); }
void SetDefaultFieldUnit(FieldUnit eUnit) { DefaultFieldUnit() = eUnit; }

MetricFormatter::MetricFormatter()
    : NumericFormatter(NumericKind::Metric, false), eFieldUnit(GetDefaultFieldUnit()) {}

MetricFormatter::~MetricFormatter() = default;

void MetricFormatter::SetUnit(FieldUnit eUnit) {
  // Stored numbers need no change for this: 1234 hundredths and 12.34 mm with two digits are both
  // the integer 1234. GetUnit then reports FUNIT_MM.
  if (eUnit == FUNIT_100TH_MM) {
    // Set again, the unit is already there with its digits.
    if (!bHundredthMm) nDecimalDigits = static_cast<uint16_t>(nDecimalDigits + 2);
    bHundredthMm = true;
    eFieldUnit = FUNIT_MM;
  } else {
    bHundredthMm = false;
    eFieldUnit = eUnit;
  }
  ReformatAll();
}

void MetricFormatter::SetCustomUnitText(const String& rText) {
  aCustomUnitText = rText;
  ReformatAll();
}

int32_t MetricFormatter::ToFieldUnit(int32_t nValue, FieldUnit eUnit) const {
  return ConvertFieldValue(nValue, nBaseValue, nDecimalDigits, eUnit, eFieldUnit);
}

int32_t MetricFormatter::FromFieldUnit(int32_t nValue, FieldUnit eUnit) const {
  return ConvertFieldValue(nValue, nBaseValue, nDecimalDigits, eFieldUnit, eUnit);
}

void MetricFormatter::SetValue(int32_t nValue, FieldUnit eUnit) {
  NumericFormatter::SetValue(ToFieldUnit(nValue, eUnit));
}

void MetricFormatter::SetUserValue(int32_t nValue, FieldUnit eUnit) {
  NumericFormatter::SetUserValue(ToFieldUnit(nValue, eUnit));
}

int32_t MetricFormatter::GetValue(FieldUnit eUnit) const {
  if (!pField) return 0;
  return FromFieldUnit(NumericFormatter::GetValue(), eUnit);
}

void MetricFormatter::SetMin(int32_t nValue, FieldUnit eUnit) {
  NumericFormatter::SetMin(ToFieldUnit(nValue, eUnit));
}

int32_t MetricFormatter::GetMin(FieldUnit eUnit) const { return FromFieldUnit(aMin, eUnit); }

void MetricFormatter::SetMax(int32_t nValue, FieldUnit eUnit) {
  NumericFormatter::SetMax(ToFieldUnit(nValue, eUnit));
}

int32_t MetricFormatter::GetMax(FieldUnit eUnit) const { return FromFieldUnit(aMax, eUnit); }

void MetricFormatter::SetBaseValue(int32_t nValue, FieldUnit eUnit) {
  nBaseValue = ToFieldUnit(nValue, eUnit);
}

int32_t MetricFormatter::GetBaseValue(FieldUnit eUnit) const {
  return FromFieldUnit(nBaseValue, eUnit);
}

int32_t MetricFormatter::GetCorrectedValue(FieldUnit eUnit) const {
  return FromFieldUnit(aCorrectedValue, eUnit);
}

String MetricFormatter::FormatValue(const int32_t& nValue) const {
  String aText = NumericFormatter::FormatValue(nValue);
  if (eFieldUnit == FUNIT_CUSTOM) return aText.Append(aCustomUnitText);
  return aText.Append(UnitText(eFieldUnit));
}

// The number is taken to carry the field's digits whatever its unit word. In a field of
// centimetres with two digits, a parsed 500 followed by "mm" becomes 50, or 0.50 cm. rValue stays
// untouched when no number is read.
bool MetricFormatter::ParseValue(const String& rText, int32_t& rValue) const {
  int32_t nNumber = 0;
  if (!NumericFormatter::ParseValue(rText, nNumber)) return false;
  rValue = ToFieldUnit(nNumber, GetUnitOfWord(GetUnitWord(rText)));
  return true;
}

// Unit words need letters, quotes and the percent sign, so no key may be held back here.
bool MetricFormatter::FilterKey(const KeyEvent& rEvent) const {
  (void)rEvent;
  return false;
}

void MetricFormatter::Reformat() {
  if (!pField) return;
  const String aText = GetFieldText();
  // Taken before SetFieldText below replaces the typed word by the custom unit text.
  if (eFieldUnit == FUNIT_CUSTOM) aTypedUnitText = GetUnitWord(aText);
  int32_t nParsed = 0;
  if (!ParseValue(aText, nParsed)) {
    SetValue(aLastValue, FUNIT_NONE);
  } else {
    // The parsed value is remembered, not the corrected one; a later text that does not read falls
    // back to it.
    aLastValue = nParsed;
    int32_t nClamped = 0;
    // A refused correction keeps the typed text and its unit word.
    if (!CorrectValue(nParsed, nClamped)) return;
    SetFieldText(FormatValue(nClamped));
    // The handler runs with the new text in the field and the typed unit word still set; the word
    // is cleared right after.
    if (eFieldUnit == FUNIT_CUSTOM) CustomConvert();
  }
  aTypedUnitText = String();
}

void MetricFormatter::ReadFormatterPart(WindowResourcePart& rPart) {
  NumericFormatter::ReadFormatterPart(rPart);
  uint16_t nFlags = 0;
  if (!rPart.Short(nFlags)) return;
  uint16_t nUnit = 0;
  // Without a stored unit the default taken by the constructor stays. The unit has to be read
  // before the text, as both come from the same part in turn.
  if ((nFlags & 0x01) && rPart.Short(nUnit)) eFieldUnit = static_cast<FieldUnit>(nUnit);
  if (nFlags & 0x02) rPart.Text(aCustomUnitText);
}
