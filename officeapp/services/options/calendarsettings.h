// CalendarSettings: what a "private:calendar/" URL asks of the calendar window: its settings,
// parts separated by "&", each trimmed and known by its key (compared ignoring ASCII case):
// "date=" day.month.year (a year below 100 is 19xx above 49, else 20xx), "select=" and
// "doubleclick=" the URL templates opened for a day chosen, "sunday=" and "saturday=" a colour
// name. Values are trimmed; an unknown key, a date that is no date (not three numbers, a month
// or day the calendar does not have) and an unknown colour are ignored. Since any link can
// carry such a URL and its templates open on a click, only templates of the schemes http,
// https, ftp, mailto, news and "private:" are kept.
//
// A template becomes a URL for a date by replacing its placeholders ("$date$", "$datex$",
// "$day$", "$dayofweek$", "$month$", "$monthtxt$", "$year$", "$weekofyear$", "$dayofyear$",
// ignoring ASCII case, each wherever it occurs) by the date's parts; a value with blanks,
// "%", "&", "#" or characters above 127 is percent-encoded.
#pragma once

#include <cstdint>

#include "kutils/date.h"
#include "kutils/string.h"

class International;

// A colour of the calendar that names none.
constexpr uint16_t CALENDAR_NO_COLOR = 255;

class CalendarSettings {
 public:
  // The settings of the text after "private:calendar/".
  static CalendarSettings Parse(const String& rText);
  // The colour number of the name (ignoring ASCII case); CALENDAR_NO_COLOR for none.
  static uint16_t ColorOf(const String& rName);
  // Whether the template's scheme is one a calendar may open.
  static bool IsAllowedTemplate(const String& rTemplate);
  // The template with its placeholders replaced for the date, in the application's settings
  // rIntl.
  static String Expand(const String& rTemplate, const Date& rDate, const International& rIntl);
  // The week of the year, Monday first, the week of 1 January being week 1.
  static uint16_t WeekOfYear(const Date& rDate);

  bool bDate = false;
  Date aDate{0u};
  String aSelectUrl;
  String aDoubleClickUrl;
  uint16_t nSundayColor = CALENDAR_NO_COLOR;
  uint16_t nSaturdayColor = CALENDAR_NO_COLOR;
};
