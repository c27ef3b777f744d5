// CalendarWindow: the month calendar a "private:calendar/" URL shows in its frame (resource
// 16527, the calendar its child 10), set up by the URL's settings (CalendarSettings): the date
// shown, the colours of Sundays and Saturdays, and the templates of the URLs opened, with the
// referrer "private:calendar", when a day is chosen or double-clicked.
#pragma once

#include <cstdint>

#include "app/window.h"
#include "kotlib/controls/calendarcontrol.h"
#include "kutils/string.h"

class CalendarWindow final : public Window {
 public:
  static constexpr uint16_t RESOURCE_ID = 16527;
  static constexpr uint16_t CALENDAR_ID = 10;

  // Over the settings text (what follows "private:calendar/").
  CalendarWindow(Window* pNewParent, const String& rSettings);
  ~CalendarWindow() override;

  CalendarControl& GetCalendar() { return aCalendar; }
  const String& GetSelectUrl() const { return aSelectUrl; }
  const String& GetDoubleClickUrl() const { return aDoubleClickUrl; }

  void Resize() override;

 private:
  int32_t SelectHdl(CalendarControl*);
  int32_t DoubleClickHdl(CalendarControl*);
  // Opens the template for the calendar's date through the framework's open slot.
  void Open(const String& rTemplate);

  CalendarControl aCalendar;
  String aSelectUrl;
  String aDoubleClickUrl;
};
