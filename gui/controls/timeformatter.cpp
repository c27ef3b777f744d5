/*
 * Turns typed text into times and times back into text, and works out what one step of a time
 * field adds. In between, a time is a signed 64-bit total of hundredths, and reading and stepping
 * both end in one function that checks it against the packed form. The formatter class keeps the
 * format, the duration flag and the international settings, and hands them to the free functions
 * on each call. The setters change these settings through ChangeForm; only reading the resource
 * writes them directly.
 */
#include "controls/timeformatter.h"

#include <vector>

#include "app/application.h"
#include "app/keyevent.h"
#include "app/resourcepart.h"
#include "foundation/resourceinternational.h"
#include "foundation/resourcetime.h"

namespace {

constexpr int64_t kHour = 360000;
constexpr int64_t kMinute = 6000;
constexpr int64_t kSecond = 100;
constexpr int64_t kDayEnd = 24 * kHour - 1;  // 23:59:59.99
// The packed form holds 2147 hours at most, and of those only up to 2147:48:36.47.
constexpr int64_t kMaxHours = 2147;
// In packed digits this is 2147483647, the largest signed 32-bit value.
constexpr int64_t kMaxTotal = kMaxHours * kHour + 48 * kMinute + 36 * kSecond + 47;

// Returned by value, so a formatter can be built before the application has any international
// settings; it then gets the default ones.
International ApplicationIntn() {
  const International* pIntn = Application::GetInternational();
  return pIntn ? *pIntn : International();
}

// The time of a signed total of hundredths; false when the packed form cannot hold it.
bool TimeFromTotal(int64_t nTotal, Time& rTime) {
  const int64_t nMagnitude = nTotal < 0 ? -nTotal : nTotal;
  if (nMagnitude > kMaxTotal) return false;
  // Two decimal digits per component, hours in front: 1:02:03.04 is 372304 hundredths and packs to
  // 1020304. The magnitude is split and the sign put back on the whole, so no component gets a
  // sign of its own.
  const int64_t nPacked = nMagnitude / kHour * 1000000 + nMagnitude % kHour / kMinute * 10000 +
                          nMagnitude % kMinute / kSecond * 100 + nMagnitude % kSecond;
  rTime = Time(static_cast<int32_t>(nTotal < 0 ? -nPacked : nPacked));
  return true;
}

// The hundredths of a part, scaled by how many digits it starts with: one digit counts tens,
// three and more are rounded to two.
int64_t ScaledHundredths(const String& rPart) {
  uint16_t i = 0;
  while (i < rPart.Len() && rPart.GetChar(i) == ' ') ++i;
  int64_t n = 0;
  uint16_t nDigits = 0;
  // All digits are counted, but only the first three enter the number, so a long fraction cannot
  // overflow.
  for (; i < rPart.Len() && IsDigitChar(rPart.GetChar(i)); ++i, ++nDigits)
    if (nDigits < 3) n = n * 10 + (rPart.GetChar(i) - '0');
  // "5" gives 50, "05" gives 5 and "256" gives 26. "999" gives 100, which the caller must accept
  // and carry into the seconds.
  if (nDigits == 1) return n * 10;
  if (nDigits >= 3) return (n + 5) / 10;
  return n;
}

// Takes the AM or PM string out of the text, compared in upper case: true when it was there.
bool TakeMarker(String& rText, const String& rMarker, const International& rIntn) {
  // An empty AM or PM string marks nothing.
  if (rMarker.IsEmpty()) return false;
  // The place is found in the upper case text but used in the original, so both must have the same
  // length.
  const uint16_t nAt = rIntn.Upper(rText).Search(rIntn.Upper(rMarker));
  if (nAt == STRING_NOTFOUND) return false;
  rText.Erase(nAt, rMarker.Len());
  return true;
}

}  // namespace

bool ParseTimeText(const String& rText, TimeFieldFormat eFormat, bool bDuration,
                   const International& rIntn, Time& rTime) {
  if (rText.IsEmpty()) return false;
  const char cSep = rIntn.GetTimeSep();
  String aText(rText);
  // The AM and PM strings are matched whole before the text is split: their own dots
  // ("p.m.") would otherwise become separators and the marker be lost.
  const bool bPM = !bDuration && TakeMarker(aText, rIntn.GetTimePM(), rIntn);
  // AM is looked for in what is left once PM was taken out. A duration keeps its text untouched.
  const bool bAM = !bDuration && TakeMarker(aText, rIntn.GetTimeAM(), rIntn);
  // The hundredths separator becomes a time separator too, so "1:02:03,04" splits into four parts.
  for (char c : {',', '.', ';', ':', '/', '-'}) {
    // In a duration the minus is the sign and must survive; in a time of day "12-30" reads like
    // 12:30.
    if (c == cSep || (c == '-' && bDuration)) continue;
    for (uint16_t i = 0; i < aText.Len(); ++i)
      if (aText.GetChar(i) == c) aText.SetChar(i, cSep);
  }
  // The parts between separators; the last of the four takes the whole rest.
  std::vector<String> aParts;
  String aRest = aText;
  for (;;) {
    const uint16_t nSep = aRest.Search(cSep);
    if (nSep == STRING_NOTFOUND || aParts.size() == 3) break;
    aParts.push_back(aRest.Copy(0, nSep));
    aRest = aRest.Copy(static_cast<uint16_t>(nSep + 1));
  }
  aParts.push_back(aRest);
  // The sign is taken from the text because "-0" reads as plain 0: "-0:30" would otherwise lose
  // it.
  bool bNegative = false;
  for (const String& r : aParts)
    if (r.Len() && r.GetChar(0) == '-') bNegative = true;

  // A part that was not typed counts as zero.
  auto Number = [&aParts](size_t n) -> int64_t {
    return n < aParts.size() ? aParts[n].ToInt32() : 0;
  };
  const size_t nSeps = aParts.size() - 1;
  int64_t h = 0;
  int64_t m = 0;
  int64_t s = 0;
  int64_t hh = 0;
  if (eFormat != TimeFieldFormat::Seconds100) {
    // Hours alone are not enough: "12" without a separator does not read.
    if (nSeps == 0) return false;
    h = Number(0), m = Number(1), s = Number(2), hh = Number(3);
  } else {
    // A total of seconds is filled from the right: one separator splits seconds from hundredths,
    // and minutes and hours only come with more. "75.5" gives 75 seconds and 50 hundredths,
    // carried on to 1 minute 15.
    if (nSeps <= 1) {
      s = Number(0);
      if (nSeps == 1) hh = ScaledHundredths(aParts[1]);
    } else if (nSeps == 2) {
      m = Number(0), s = Number(1), hh = ScaledHundredths(aParts[2]);
    } else {
      h = Number(0), m = Number(1), s = Number(2), hh = ScaledHundredths(aParts[3]);
    }
    // Only the leading component may exceed 59: "3700" becomes 1:01:40, while 75 seconds typed
    // behind minutes are refused below.
    if (nSeps <= 1 && s >= 60) m += s / 60, s %= 60;
    if (nSeps <= 2 && m >= 60) h += m / 60, m %= 60;
  }
  if (m > 59 || s > 59 || hh > 100) return false;
  // Cleared after the range check, so bad seconds make the text unreadable even where the format
  // does not show them.
  if (eFormat == TimeFieldFormat::HourMinute) s = 0;
  if (eFormat == TimeFieldFormat::HourMinute || eFormat == TimeFieldFormat::HourMinuteSecond)
    hh = 0;

  const bool bNegativePart = h < 0 || m < 0 || s < 0 || hh < 0;
  if (!bDuration) {
    if (bNegative || bNegativePart) return false;
    // 1 PM becomes 13 and 12 PM stays 12; 12 AM becomes 0.
    if (bPM && h < 12) h += 12;
    if (bAM && h == 12) h = 0;
  }
  auto Abs = [](int64_t n) { return n < 0 ? -n : n; };
  // This bounds the hours before they are multiplied; the exact limit follows in TimeFromTotal,
  // which refuses 2147:50, for example.
  if (Abs(h) > kMaxHours) return false;
  // 100 hundredths carry into the seconds, and on.
  int64_t nTotal = Abs(h) * kHour + Abs(m) * kMinute + Abs(s) * kSecond + Abs(hh);
  if (bDuration && (bNegative || bNegativePart)) nTotal = -nTotal;
  return TimeFromTotal(nTotal, rTime);
}

String FormatTimeText(const Time& rTime, TimeFieldFormat eFormat, bool bDuration,
                      const International& rIntn) {
  if (eFormat == TimeFieldFormat::Seconds100) {
    const int64_t nTotal = rTime.GetTotal100Sec();
    const int64_t nMagnitude = nTotal < 0 ? -nTotal : nTotal;
    String aText;
    // A negative total shows its sign only as a duration: -7550 gives "-75", the separator and
    // "50".
    if (nTotal < 0 && bDuration) aText.Append('-');
    aText.Append(String(static_cast<uint32_t>(nMagnitude / kSecond)));
    aText.Append(rIntn.GetTime100SecSep());
    const auto n100 = static_cast<uint32_t>(nMagnitude % kSecond);
    if (n100 < 10) aText.Append('0');
    return aText.Append(String(n100));
  }
  const bool bSec = eFormat != TimeFieldFormat::HourMinute;
  const bool b100Sec = eFormat == TimeFieldFormat::HourMinuteSecond100;
  return bDuration ? rIntn.GetDuration(rTime, bSec, b100Sec) : rIntn.GetTime(rTime, bSec, b100Sec);
}

// Counts the separators before the end of the selection: in "12:30:15" an end at 4 has one before
// it, so the step is a minute, 6000.
int64_t GetTimeStepUnit(const String& rText, int32_t nSelEnd, TimeFieldFormat eFormat,
                        const International& rIntn) {
  const char cSep = rIntn.GetTimeSep();
  const char c100Sep = rIntn.GetTime100SecSep();
  // A negative or too large selection end stands for the end of the text.
  const uint16_t nEnd =
      static_cast<uint16_t>(nSelEnd < 0 || nSelEnd > rText.Len() ? rText.Len() : nSelEnd);
  if (eFormat == TimeFieldFormat::Seconds100) {
    const uint16_t nFound = rText.Search(c100Sep);
    return nFound != STRING_NOTFOUND && nFound < nEnd ? 1 : kSecond;
  }
  int nPlace = 1;
  for (uint16_t i = 0; i < nEnd; ++i)
    if (rText.GetChar(i) == cSep || rText.GetChar(i) == c100Sep) ++nPlace;
  static constexpr int64_t kUnits[4] = {kHour, kMinute, kSecond, 1};
  // Behind a fourth separator there is no component left to step.
  return nPlace <= 4 ? kUnits[nPlace - 1] : 0;
}

Time StepTime(const Time& rTime, int64_t n100Sec, bool bDuration) {
  int64_t nTotal = rTime.GetTotal100Sec() + n100Sec;
  const int64_t nLow = bDuration ? -kMaxTotal : 0;
  const int64_t nHigh = bDuration ? kMaxTotal : kDayEnd;
  // Clamped to limits the packed form can hold, so the conversion below cannot fail and its result
  // is not checked.
  nTotal = nTotal < nLow ? nLow : nTotal > nHigh ? nHigh : nTotal;
  Time aTime(0);
  TimeFromTotal(nTotal, aTime);
  return aTime;
}

// The range starts as one whole day. The application's settings are taken once, here; later ones
// come through SetInternational.
TimeFormatter::TimeFormatter()
    : RangeFormatter<Time>(Time(0), Time(23, 59, 59, 99), Time(0), true),
      aInternational(ApplicationIntn()) {}

TimeFormatter::~TimeFormatter() = default;

// The assignment is passed as a function, so ChangeForm can act both before and after the format
// changes.
void TimeFormatter::SetFormat(TimeFieldFormat eNewFormat) {
  ChangeForm([&] { eFormat = eNewFormat; });
}

void TimeFormatter::SetDuration(bool bNewDuration) {
  ChangeForm([&] { bDuration = bNewDuration; });
}

void TimeFormatter::SetInternational(const International& rIntn) {
  ChangeForm([&] { aInternational = rIntn; });
}

// True means the key is refused. Without strict format every key passes.
bool TimeFormatter::FilterKey(const KeyEvent& rEvent) const {
  if (!bStrictFormat || IsControlKeyGroup(rEvent)) return false;
  const char c = static_cast<char>(rEvent.cChar);
  if (IsDigitChar(c) || c == aInternational.GetTimeSep()) return false;
  if (c == aInternational.GetTime100SecSep() &&
      (eFormat == TimeFieldFormat::HourMinuteSecond100 || eFormat == TimeFieldFormat::Seconds100))
    return false;
  return !(c == '-' && bDuration);
}

String TimeFormatter::FormatValue(const Time& rTime) const {
  return FormatTimeText(rTime, eFormat, bDuration, aInternational);
}

bool TimeFormatter::ParseValue(const String& rText, Time& rTime) const {
  return ParseTimeText(rText, eFormat, bDuration, aInternational, rTime);
}

// The values follow each other in the order of their flag bits, so each must be read in this order
// and only when its bit is set.
void TimeFormatter::ReadFormatterPart(WindowResourcePart& rPart) {
  uint16_t nFlags = 0;
  if (!rPart.Short(nFlags)) return;
  uint16_t nShort = 0;
  if (nFlags & 0x01) rPart.EmbeddedValue<ResourceTime>(aMin);
  if (nFlags & 0x02) rPart.EmbeddedValue<ResourceTime>(aMax);
  // A number above 3 is read past but leaves the format as it was.
  if ((nFlags & 0x04) && rPart.Short(nShort) && nShort <= 3)
    eFormat = static_cast<TimeFieldFormat>(nShort);
  if ((nFlags & 0x08) && rPart.Short(nShort)) bDuration = (nShort & 0xFF) != 0;
  if ((nFlags & 0x10) && rPart.Short(nShort)) bStrictFormat = (nShort & 0xFF) != 0;
  if (nFlags & 0x20) rPart.EmbeddedValue<ResourceInternational>(aInternational);
  Time aValue(0);
  // The value comes last, when range, format and settings are already in place.
  if ((nFlags & 0x40) && rPart.EmbeddedValue<ResourceTime>(aValue)) SetResourceValue(aValue);
}

void TimeFormatter::ShowSavedValue() {
  // Goes past FormatValue on purpose of the start form: 10:20:30 is put in as hours and minutes
  // whatever eFormat says.
  SetFieldText(aInternational.GetTime(aSavedValue, false, false));
  Reformat();
}
