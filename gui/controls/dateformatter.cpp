/*
 * Turns the text of a date field into a date and back, in the short or long form of the
 * international settings. ParseValue first compares the text with the last date's own texts and
 * only then hands it to ParseDateText, which picks out three parts, puts them in the order of the
 * settings and checks them. GetDateComponent tells from the selection which part a step means and
 * how wide the year is shown; StepDate takes both answers and works without the text. The
 * settings, the form flag and the last date are the state that formatting and parsing share.
 */
#include "controls/dateformatter.h"

#include "app/application.h"
#include "app/keyevent.h"
#include "app/resourcepart.h"
#include "foundation/resourcedate.h"
#include "foundation/resourceinternational.h"

namespace {

// Both limits are packed as year, month and day: 19000101 is 1 January 1900.
constexpr uint32_t kMinDate = 19000101;
constexpr uint32_t kMaxDate = 99991231;

International ApplicationIntn() {
  const International* pIntn = Application::GetInternational();
  return pIntn ? *pIntn : International();
}

// The run of digits after the first digit in the text, removed from it with everything
// before it; 0 when there is no digit. Saturates far beyond any valid part.
int64_t TakeNumber(String& rText) {
  uint16_t i = 0;
  while (i < rText.Len() && !IsDigitChar(rText.GetChar(i))) ++i;
  // At most nine digits count, so n stays at or below 999999999. The loop still walks over further
  // digits, so they are erased with the number and cannot turn up as the next part.
  int64_t n = 0;
  for (; i < rText.Len() && IsDigitChar(rText.GetChar(i)); ++i)
    if (n < 100000000) n = n * 10 + (rText.GetChar(i) - '0');
  rText.Erase(0, i);
  return n;
}

// The month whose long or short name occurs first in the order of the months; the text is
// removed through the end of the name. Without a name the month is read as a number.
int64_t TakeMonth(String& rText, const International& rIntn) {
  for (uint16_t nMonth = 1; nMonth <= 12; ++nMonth) {
    for (const String* pName : {&rIntn.GetMonthText(nMonth), &rIntn.GetAbbrevMonthText(nMonth)}) {
      if (pName->IsEmpty()) continue;
      const uint16_t nFound = rText.Search(*pName);
      if (nFound == STRING_NOTFOUND) continue;
      // Whatever stands before the name goes too, so the next part is looked for only behind it.
      rText.Erase(0, static_cast<uint16_t>(nFound + pName->Len()));
      return nMonth;
    }
  }
  return TakeNumber(rText);
}

// The order's parts as day, month and year from the first, second and third place.
void AssignByOrder(DateFormat eOrder, const int64_t (&aParts)[3], int64_t& rDay, int64_t& rMonth,
                   int64_t& rYear) {
  switch (eOrder) {
    case DMY: rDay = aParts[0], rMonth = aParts[1], rYear = aParts[2]; break;
    case YMD: rYear = aParts[0], rMonth = aParts[1], rDay = aParts[2]; break;
    default: rMonth = aParts[0], rDay = aParts[1], rYear = aParts[2]; break;
  }
}

// One letter is enough to make ParseDateText look for a month name instead of separators.
bool HasLetter(const String& rText, const International& rIntn) {
  for (uint16_t i = 0; i < rText.Len(); ++i)
    if (rIntn.IsAlpha(rText.GetChar(i))) return true;
  return false;
}

}  // namespace

// rDate is written only on success; each failure returns before it is touched.
bool ParseDateText(const String& rText, bool bLongFormat, const International& rIntn,
                   uint16_t nCurrentYear, Date& rDate) {
  if (rText.IsEmpty()) return false;
  const DateFormat eOrder = bLongFormat ? rIntn.GetLongDateFormat() : rIntn.GetDateFormat();
  int64_t aParts[3] = {0, 0, 0};
  if (HasLetter(rText, rIntn)) {
    String aRest(rText);
    // The month sits at the order's place of the month.
    const int nMonthPlace = eOrder == MDY ? 0 : 1;
    // Each call removes what it read, so the parts must be taken from left to right. With DMY, "5.
    // March 1994" gives 5, then 3, then 1994.
    for (int i = 0; i < 3; ++i)
      aParts[i] = i == nMonthPlace ? TakeMonth(aRest, rIntn) : TakeNumber(aRest);
  } else {
    const char cSep = rIntn.GetDateSep();
    String aText(rText);
    // The other usual separators count as the set one: with '.' set, "5/3-94" becomes "5.3.94".
    for (char c : {',', '.', ';', ':', '-', '/'}) {
      if (c == cSep) continue;
      for (uint16_t i = 0; i < aText.Len(); ++i)
        if (aText.GetChar(i) == c) aText.SetChar(i, cSep);
    }
    const uint16_t nFirst = aText.Search(cSep);
    if (nFirst == STRING_NOTFOUND) return false;
    uint16_t nSecond = aText.Search(cSep, static_cast<uint16_t>(nFirst + 1));
    if (nSecond == STRING_NOTFOUND) {
      // Day and month alone: the year 0 completes them.
      if (eOrder == YMD) {
        aText.Insert(String('0').Append(cSep), 0);
      } else {
        aText.Append(cSep).Append('0');
      }
      // The text now holds two separators, so the second call cannot come back here. "5.3" went in
      // as "5.3.0", and with YMD "3-5" as "0-3-5".
      return ParseDateText(aText, bLongFormat, rIntn, nCurrentYear, rDate);
    }
    aParts[0] = aText.Copy(0, nFirst).ToInt32();
    aParts[1] =
        aText.Copy(static_cast<uint16_t>(nFirst + 1), static_cast<uint16_t>(nSecond - nFirst - 1))
            .ToInt32();
    aParts[2] = aText.Copy(static_cast<uint16_t>(nSecond + 1)).ToInt32();
  }
  int64_t nDay = 0;
  int64_t nMonth = 0;
  int64_t nYear = 0;
  AssignByOrder(eOrder, aParts, nDay, nMonth, nYear);
  // Checked before the parts are packed, so that day 101 cannot pass as day 1.
  if (nDay < 1 || nDay > 31 || nMonth < 1 || nMonth > 12 || nYear < 0 || nYear > 9999) return false;
  // Integer division leaves the century: with 1994 as the current year, 94 becomes 94 + 1900. The
  // long form takes the year as typed.
  if (!bLongFormat && nYear < 100) nYear += nCurrentYear / 100 * 100;
  const Date aDate(static_cast<uint16_t>(nDay), static_cast<uint16_t>(nMonth),
                   static_cast<uint16_t>(nYear));
  // The ranges above look at each part alone and let 31 April through to this check.
  if (!aDate.IsValid()) return false;
  rDate = aDate;
  return true;
}

DateComponent GetDateComponent(const String& rText, const Selection& rSel, bool bLongFormat,
                               const International& rIntn, bool& rFourDigitYear) {
  // A selection of the whole text points at no single part, so the day is stepped. An empty text
  // with an empty selection also ends here.
  if (rSel.nMax - rSel.nMin == rText.Len()) {
    rFourDigitYear = bLongFormat;
    return DateComponent::Day;
  }
  const DateFormat eOrder = bLongFormat ? rIntn.GetLongDateFormat() : rIntn.GetDateFormat();
  rFourDigitYear = bLongFormat ? rIntn.IsLongDateCentury() : rIntn.IsDateCentury();
  int nPlace = 1;
  if (!bLongFormat) {
    // Separators before the selection's end give the place: in "05.03.94" an end of 2 is place 1,
    // an end of 4 is place 2. The long form is not counted and keeps place 1.
    for (int32_t i = 0; i < rSel.nMax && i < rText.Len(); ++i)
      if (rText.GetChar(static_cast<uint16_t>(i)) == rIntn.GetDateSep()) ++nPlace;
    if (nPlace > 3) return DateComponent::None;
  }
  static constexpr DateComponent kOrders[3][3] = {
      {DateComponent::Month, DateComponent::Day, DateComponent::Year},
      {DateComponent::Day, DateComponent::Month, DateComponent::Year},
      {DateComponent::Year, DateComponent::Month, DateComponent::Day},
  };
  // The rows stand in the order MDY, DMY, YMD and are indexed by the format's value; a value
  // beyond YMD uses the MDY row. The check for more than three places keeps the column in range.
  return kOrders[eOrder <= YMD ? eOrder : MDY][nPlace - 1];
}

// A step that would leave the shown year's range returns the date unchanged instead of wrapping
// round.
Date StepDate(const Date& rDate, DateComponent eComponent, bool bUp, bool bFourDigitYear) {
  const uint16_t nYear = rDate.GetYear();
  const uint16_t y = bFourDigitYear ? nYear : static_cast<uint16_t>(nYear % 100);
  const uint16_t nLimit = bFourDigitYear ? 9999 : 99;
  uint16_t nDay = rDate.GetDay();
  uint16_t nMonth = rDate.GetMonth();
  uint16_t nNewYear = nYear;
  switch (eComponent) {
    case DateComponent::Day: {
      // With two digits 31 December 1999 has y 99 and stays, as the next day would show the year
      // 00.
      if (bUp && nMonth == 12 && nDay == 31 && y == nLimit) return rDate;
      if (!bUp && nMonth == 1 && nDay == 1 && y == 0) return rDate;
      const Date aStepped = bUp ? rDate + 1 : rDate - 1;
      return aStepped.IsValid() ? aStepped : rDate;
    }
    case DateComponent::Month:
      if (bUp) {
        if (nMonth < 12) {
          ++nMonth;
        } else if (y < nLimit) {
          nMonth = 1;
          ++nNewYear;
        }
      } else {
        if (nMonth > 1) {
          --nMonth;
        } else if (y != 0) {
          nMonth = 12;
          --nNewYear;
        }
      }
      break;
    case DateComponent::Year:
      if (bUp && y < nLimit) ++nNewYear;
      if (!bUp && y != 0) --nNewYear;
      break;
    case DateComponent::None: return rDate;
  }
  // The day may not exist in the new month or year: 31 March stepped down a month becomes 30 at
  // most, then 28 or 29 for February.
  const uint16_t nDays = Date::DaysInMonth(nMonth, nNewYear);
  if (nDay > nDays) nDay = nDays;
  return Date(nDay, nMonth, nNewYear);
}

DateFormatter::DateFormatter()
    : RangeFormatter<Date>(Date(kMinDate), Date(kMaxDate), Date(0), true),
      aInternational(ApplicationIntn()) {
  // ParseValue compares with aLastValue from the start, so it begins as a real date.
  aSavedValue = Date(kMinDate);
  aLastValue = Date(kMinDate);
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::SetLongFormat(bool bLong) {
  ChangeForm([&] { bLongFormat = bLong; });
}

void DateFormatter::SetInternational(const International& rIntn) {
  ChangeForm([&] { aInternational = rIntn; });
}

// True means the key is refused. The long form is not filtered, as its month names need letters.
bool DateFormatter::FilterKey(const KeyEvent& rEvent) const {
  if (!bStrictFormat || bLongFormat || IsControlKeyGroup(rEvent)) return false;
  const char c = static_cast<char>(rEvent.cChar);
  return !(IsDigitChar(c) || c == aInternational.GetDateSep());
}

String DateFormatter::FormatValue(const Date& rDate) const {
  return bLongFormat ? aInternational.GetLongDate(rDate) : aInternational.GetDate(rDate);
}

bool DateFormatter::ParseValue(const String& rText, Date& rDate) const {
  // Both forms of the last date, as a field may show the short one before it is formatted.
  if (!rText.IsEmpty() && (rText == aInternational.GetDate(aLastValue) ||
                           rText == aInternational.GetLongDate(aLastValue))) {
    // With 2003 as the current year, the two-digit text of 5 March 1994 would otherwise come back
    // as 2094.
    rDate = aLastValue;
    return true;
  }
  return ParseDateText(rText, bLongFormat, aInternational, Date().GetYear(), rDate);
}

// The flags say which fields follow, and the fields are read in the order of their bits, so the
// order of these lines is part of the resource format.
void DateFormatter::ReadFormatterPart(WindowResourcePart& rPart) {
  uint16_t nFlags = 0;
  if (!rPart.Short(nFlags)) return;
  uint16_t nShort = 0;
  if (nFlags & 0x01) rPart.EmbeddedValue<ResourceDate>(aMin);
  if (nFlags & 0x02) rPart.EmbeddedValue<ResourceDate>(aMax);
  // Only the low byte of the word counts.
  if ((nFlags & 0x04) && rPart.Short(nShort)) bLongFormat = (nShort & 0xFF) != 0;
  if ((nFlags & 0x08) && rPart.Short(nShort)) bStrictFormat = (nShort & 0xFF) != 0;
  if (nFlags & 0x10) rPart.EmbeddedValue<ResourceInternational>(aInternational);
  Date aValue(0);
  // The value comes last, when limits, form and settings have already been read.
  if ((nFlags & 0x20) && rPart.EmbeddedValue<ResourceDate>(aValue)) SetResourceValue(aValue);
}

void DateFormatter::ShowSavedValue() {
  SetFieldText(aInternational.GetDate(aSavedValue));
  Reformat();
}
