// The time formatter: a time of day or a duration, typed with the international time
// conventions.
#pragma once

#include <cstdint>

#include "controls/rangeformatter.h"
#include "kutils/time.h"

// Which components a time text shows.
enum class TimeFieldFormat : uint16_t {
  HourMinute = 0,
  HourMinuteSecond = 1,
  HourMinuteSecond100 = 2,
  Seconds100 = 3,  // a total of seconds with hundredths
};

// Reads a time; a duration may be negative and its hours are not limited to a day. Hours
// beyond what the packed time holds (2147) are refused.
bool ParseTimeText(const String& rText, TimeFieldFormat eFormat, bool bDuration,
                   const International& rIntn, Time& rTime);
String FormatTimeText(const Time& rTime, TimeFieldFormat eFormat, bool bDuration,
                      const International& rIntn);

// The part of a time that a step changes, as its length in hundredths (0: nothing).
int64_t GetTimeStepUnit(const String& rText, int32_t nSelEnd, TimeFieldFormat eFormat,
                        const International& rIntn);
// One step: a duration adds it freely (up to what the packed time holds), a time of day
// stays within 0:00:00.00 and 23:59:59.99.
Time StepTime(const Time& rTime, int64_t n100Sec, bool bDuration);

class TimeFormatter : public RangeFormatter<Time> {
 public:
  TimeFormatter();
  ~TimeFormatter() override;

  void SetFormat(TimeFieldFormat eNewFormat);
  TimeFieldFormat GetFormat() const { return eFormat; }
  void SetDuration(bool bNewDuration);
  bool IsDuration() const { return bDuration; }
  void SetInternational(const International& rIntn);
  const International& GetInternational() const { return aInternational; }

  // Only with strict format: digits, the separators the format shows and a duration's sign.
  bool FilterKey(const KeyEvent& rEvent) const override;
  String FormatValue(const Time& rTime) const override;
  bool ParseValue(const String& rText, Time& rTime) const override;

  void ReadFormatterPart(WindowResourcePart& rPart);
  // How a control starts: the saved value in its text without seconds, then formatted.
  void ShowSavedValue();

 private:
  International aInternational;
  TimeFieldFormat eFormat = TimeFieldFormat::HourMinute;
  bool bDuration = false;
};
