// CalendarControl: a month calendar: the month's name and year, the weekdays (Monday first)
// and the days in six rows of seven, the current date marked. A click on a day of the month
// makes it the current date and calls the select link; a double click on it calls the
// double-click link afterwards. The arrow keys move the date by a day or a week and call the
// select link. Sundays and Saturdays may be drawn in a colour of their own.
#pragma once

#include <cstdint>

#include "app/control.h"
#include "foundation/color.h"
#include "kutils/date.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"

class CalendarControl : public Control {
 public:
  CalendarControl(Window* pNewParent, uint16_t nNewStyle);
  CalendarControl(Window* pNewParent, const ResourceId& rResId);
  ~CalendarControl() override;

  const Date& GetDate() const { return aDate; }
  // Shows the date's month with the date marked; calls no link. An invalid date is ignored.
  void SetDate(const Date& rDate);
  void SetSundayColor(const Color& rColor);
  void SetSaturdayColor(const Color& rColor);
  bool HasSundayColor() const { return bSundayColor; }
  bool HasSaturdayColor() const { return bSaturdayColor; }
  const Color& GetSundayColor() const { return aSundayColor; }
  const Color& GetSaturdayColor() const { return aSaturdayColor; }
  void SetSelectHdl(const Link& rLink) { aSelectHdl = rLink; }
  void SetDoubleClickHdl(const Link& rLink) { aDoubleClickHdl = rLink; }

  // The cell of the day of the shown month (1 to its last day), in output pixels; empty for
  // another day.
  Rectangle GetDayRect(uint16_t nDay) const;
  // The day of the shown month at the point; 0 for none.
  uint16_t GetDayAt(const Point& rPos) const;

  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void KeyInput(const KeyEvent& rEvent) override;

 private:
  // Column (Monday 0) and row of the day of the shown month.
  uint16_t ColumnOf(uint16_t nDay) const;
  uint16_t RowOf(uint16_t nDay) const;
  void MoveBy(int32_t nDays);

  Date aDate;
  Color aSundayColor;
  Color aSaturdayColor;
  bool bSundayColor = false;
  bool bSaturdayColor = false;
  Link aSelectHdl;
  Link aDoubleClickHdl;
};
