// The date formatter: a calendar date typed in the short or the long date form of the
// international settings.
#pragma once

#include <cstdint>

#include "controls/rangeformatter.h"
#include "kutils/date.h"

// Reads a date in the short or long form. A two-digit year of the short form lies in the
// century of nCurrentYear.
bool ParseDateText(const String& rText, bool bLongFormat, const International& rIntn,
                   uint16_t nCurrentYear, Date& rDate);

// The part of a date that a step changes.
enum class DateComponent : uint8_t { None, Day, Month, Year };
// The component under the end of the selection (start <= end) in a date text, and whether
// the text shows the year with four digits.
DateComponent GetDateComponent(const String& rText, const Selection& rSel, bool bLongFormat,
                               const International& rIntn, bool& rFourDigitYear);
// One step of the component up or down. The year counts mod 100 without the four digits,
// so a two-digit form stops at years 0 and 99.
Date StepDate(const Date& rDate, DateComponent eComponent, bool bUp, bool bFourDigitYear);

class DateFormatter : public RangeFormatter<Date> {
 public:
  DateFormatter();
  ~DateFormatter() override;

  void SetLongFormat(bool bLong);
  bool IsLongFormat() const { return bLongFormat; }
  void SetInternational(const International& rIntn);
  const International& GetInternational() const { return aInternational; }

  // Only with strict format in the short form: digits and the date separator.
  bool FilterKey(const KeyEvent& rEvent) const override;
  String FormatValue(const Date& rDate) const override;
  // The text of the last date reads as that date, whatever century a two-digit year would
  // otherwise give.
  bool ParseValue(const String& rText, Date& rDate) const override;

  void ReadFormatterPart(WindowResourcePart& rPart);
  // How a control starts: the saved value in its short text, then formatted.
  void ShowSavedValue();

 protected:
  // The shown text is the clamped date's own.
  void ReadBackShown(const Date& rShown) override { aLastValue = rShown; }

 private:
  International aInternational;
  bool bLongFormat = false;
};
