// CalendarWindowHolder: what the calendar's URL handler gives the framework for the frame: it
// owns the calendar window (none when it could not be made) and deletes it with itself.
#pragma once

#include <memory>

#include "services/options/calendarwindow.h"
#include "tavfrm/urlhandler.h"

class CalendarWindowHolder final : public UrlPane {
 public:
  explicit CalendarWindowHolder(std::unique_ptr<CalendarWindow> pNewWindow)
      : pWindow(std::move(pNewWindow)) {}
  ~CalendarWindowHolder() override;

  CalendarWindow* GetWindow() const { return pWindow.get(); }

  // The handler of "private:calendar/*": a calendar in the frame's window.
  static UrlPane* HandleUrl(ViewFrame* pFrame, const String& rUrl);

 private:
  std::unique_ptr<CalendarWindow> pWindow;
};
