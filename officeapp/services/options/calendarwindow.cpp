/*
 * Hosts a calendar control and opens a URL when a day is picked. The constructor parses the
 * settings once, applies date and colours to the control and keeps the two templates. The handlers
 * pass their template to Open, which expands it with the control's date at that moment and sends
 * it to the framework's dispatcher.
 */
#include "services/options/calendarwindow.h"

#include "app/application.h"
#include "app/tlvresid.h"
#include "kotlib/stringitem.h"
#include "kutils/international.h"
#include "services/options/calendarsettings.h"
#include "services/options/officeresources.h"
#include "tavfrm/callmode.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/urlopener.h"

CalendarWindow::CalendarWindow(Window* pNewParent, const String& rSettings)
    : Window(pNewParent, TlvResId(RESOURCE_ID)), aCalendar(this, TlvResId(CALENDAR_ID)) {
  EndOfficeResource();
  const CalendarSettings aSettings = CalendarSettings::Parse(rSettings);
  if (aSettings.bDate) aCalendar.SetDate(aSettings.aDate);
  // Without a valid colour in the settings the control keeps its own.
  if (aSettings.nSundayColor != CALENDAR_NO_COLOR)
    aCalendar.SetSundayColor(Color(static_cast<ColorName>(aSettings.nSundayColor)));
  if (aSettings.nSaturdayColor != CALENDAR_NO_COLOR)
    aCalendar.SetSaturdayColor(Color(static_cast<ColorName>(aSettings.nSaturdayColor)));
  aSelectUrl = aSettings.aSelectUrl;
  aDoubleClickUrl = aSettings.aDoubleClickUrl;
  // Connected after the date is set, so setting it cannot open a URL.
  aCalendar.SetSelectHdl(Link::Create<&CalendarWindow::SelectHdl>(this));
  aCalendar.SetDoubleClickHdl(Link::Create<&CalendarWindow::DoubleClickHdl>(this));
  aCalendar.Show();
}

CalendarWindow::~CalendarWindow() = default;

void CalendarWindow::Resize() { aCalendar.SetOutputSize(GetOutputSizePixel()); }

int32_t CalendarWindow::SelectHdl(CalendarControl*) {
  // An empty template means none was given or it was refused, and the click does nothing.
  if (!aSelectUrl.IsEmpty()) Open(aSelectUrl);
  return 0;
}

int32_t CalendarWindow::DoubleClickHdl(CalendarControl*) {
  if (!aDoubleClickUrl.IsEmpty()) Open(aDoubleClickUrl);
  return 0;
}

void CalendarWindow::Open(const String& rTemplate) {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) return;
  const International* pIntl = Application::GetInternational();
  // Falls back to a default International when the application has none.
  const String aUrl =
      CalendarSettings::Expand(rTemplate, aCalendar.GetDate(), pIntl ? *pIntl : International());
  const StringItem aUrlItem(ITEM_URL, aUrl);
  const StringItem aReferrer(ITEM_REFERRER, "private:calendar");
  (void)pApp->GetDispatcher().Execute(SLOT_OPEN, CALLMODE_KEYBOARD, {&aUrlItem, &aReferrer});
}
