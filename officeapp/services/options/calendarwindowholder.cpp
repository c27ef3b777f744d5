/*
 * Builds the calendar window for a URL and wraps it in a pane that owns it. Without a parent
 * window the calendar is still made, but neither placed nor shown.
 */
#include "services/options/calendarwindowholder.h"

#include <new>

#include "tavfrm/viewframe.h"

CalendarWindowHolder::~CalendarWindowHolder() = default;

UrlPane* CalendarWindowHolder::HandleUrl(ViewFrame* pFrame, const String& rUrl) {
  Window* pParent = pFrame ? pFrame->GetWindow() : nullptr;
  const String aPrefix("private:calendar/");
  // A URL shorter than the prefix gives empty settings, hence the defaults.
  const String aSettings = rUrl.Len() >= aPrefix.Len() ? rUrl.Copy(aPrefix.Len()) : String();
  std::unique_ptr<CalendarWindow> pWindow(new (std::nothrow) CalendarWindow(pParent, aSettings));
  if (pWindow && pParent) {
    pWindow->SetPosition(Point(0, 0));
    pWindow->SetOutputSize(pParent->GetOutputSizePixel());
    pWindow->Show();
  }
  return new (std::nothrow) CalendarWindowHolder(std::move(pWindow));
}
