// The calendar of "private:calendar/" URLs: its settings, the templates it opens for a day, the
// window a URL opens in a frame, the click on a day that opens the select template through the
// framework's open slot with the calendar's referrer, and Sundays drawn in their colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/mouseevent.h"
#include "kotlib/stringitem.h"
#include "kutils/international.h"
#include "officefixture.h"
#include "pixelmask.h"
#include "services/options/calendarsettings.h"
#include "services/options/calendarwindowholder.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterceptor.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "win16.h"

namespace {

// Checks the calendar from its URL text to its pixels. The plain tests parse settings and fill the
// placeholders of templates without an application. The window tests open a calendar through the
// dispatcher's open slot, click days in it, and catch the requests this causes with an interceptor
// on the same slot. The last test reads the painted cells back from the screen.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

TEST(CalendarSettingsTest, ReadsDatesColoursAndTemplatesAsTheyAreWritten) {
  // Each row is compared in all four results, so a part that is refused must also leave the others
  // at their empty values.
  struct Case {
    const char* pText;
    uint32_t nDate;  // 0: no date taken
    uint16_t nSunday;
    uint16_t nSaturday;
    const char* pSelect;
  };
  constexpr uint16_t NONE = CALENDAR_NO_COLOR;
  const Case aCases[] = {
      {"date=1.2.98", 19980201, NONE, NONE, ""},
      {"date=1.2.49", 20490201, NONE, NONE, ""},
      {"date=1.2.1998", 19980201, NONE, NONE, ""},
      {"date=1.2", 0, NONE, NONE, ""},
      {"date=1.2.3.4", 0, NONE, NONE, ""},
      // Days and months the calendar does not have, and parts that are no numbers.
      {"date=31.2.1999", 0, NONE, NONE, ""},
      {"date=29.2.2000", 20000229, NONE, NONE, ""},
      {"date=1.13.1999", 0, NONE, NONE, ""},
      {"date=0.1.1999", 0, NONE, NONE, ""},
      {"date=x.1.1999", 0, NONE, NONE, ""},
      {"date=1.-1.1999", 0, NONE, NONE, ""},
      {"sunday=red", 0, 4, NONE, ""},
      {"sunday=pink&saturday=LightBlue", 0, NONE, 9, ""},
      // Each part and each value is trimmed; a blank before "=" leaves the part unknown.
      {"  date= 5.3.1999 &  saturday=  white ", 19990305, NONE, 15, ""},
      {"date =5.3.1999&sunday =red", 0, NONE, NONE, ""},
      {"DATE=5.3.99&Select= http://x/$year$ ", 19990305, NONE, NONE, "http://x/$year$"},
      {"select=macro:Evil.Run&doubleclick=file:///etc", 0, NONE, NONE, ""},
      {"select=private:calendar/date=$day$.$month$.$year$", 0, NONE, NONE,
       "private:calendar/date=$day$.$month$.$year$"},
      {"other=1&&", 0, NONE, NONE, ""},
  };
  // Dates are read as day, month, year: "1.2.98" gives 19980201, while "1.2.49" gives 20490201, so
  // two-digit years fall into two centuries. A date with a wrong part is dropped as a whole, not
  // corrected: "31.2.1999" does not become a day in March.
  for (const Case& c : aCases) {
    const CalendarSettings a = CalendarSettings::Parse(c.pText);
    // aDate counts only when bDate is set; without a date the row's 0 is compared instead.
    EXPECT_EQ(a.bDate ? a.aDate.GetDate() : 0u, c.nDate) << c.pText;
    EXPECT_EQ(a.nSundayColor, c.nSunday) << c.pText;
    EXPECT_EQ(a.nSaturdayColor, c.nSaturday) << c.pText;
    // Templates are kept by their scheme: the rows with http and private:calendar keep theirs, the
    // ones with macro and file end up empty.
    EXPECT_EQ(Str(a.aSelectUrl), c.pSelect) << c.pText;
  }
  // The double click's template has a field of its own, apart from the one for select.
  EXPECT_EQ(Str(CalendarSettings::Parse("doubleclick=https://y/$day$").aDoubleClickUrl),
            "https://y/$day$");
}

TEST(CalendarSettingsTest, TemplatesGetTheDatesPartsEncodedWhereNeeded) {
  // The expected names and dates are asked of this same object, so the test does not depend on how
  // the language writes them.
  International aIntl(LANGUAGE_ENGLISH_US);
  // Day, month, year: 5 March 1999, a Friday. As day of the year it is 31 + 28 + 5 = 64. Week 2
  // began on Monday 4 January, so Monday 1 March, eight weeks on, began week 10.
  const Date aDate(5, 3, 1999);
  struct Case {
    const char* pTemplate;
    // A std::string, because some rows put their expected text together at run time.
    std::string aExpected;
  };
  const Case aCases[] = {
      {"http://x/$year$-$month$-$day$", "http://x/1999-3-5"},
      {"http://x/$YEAR$/$year$", "http://x/1999/1999"},
      {"http://x/?w=$weekofyear$&d=$dayofyear$", "http://x/?w=10&d=64"},
      {"http://x/$dayofweek$/$monthtxt$", "http://x/" + Str(aIntl.GetDayText(FRIDAY)) + "/" +
                                              Str(aIntl.GetMonthText(3))},
      {"http://x/$date$", "http://x/" + Str(aIntl.GetDate(aDate))},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(Str(CalendarSettings::Expand(c.pTemplate, aDate, aIntl)), c.aExpected)
        << c.pTemplate;
  // A month name with characters that cannot stand in a URL. Each becomes a percent sign and two
  // hex digits, the blank "%20" and the percent sign itself "%25"; the template's own "news:" is
  // left as it is.
  aIntl.SetMonthText(3, "M\xE4rz & #5%");
  EXPECT_EQ(Str(CalendarSettings::Expand("news:$monthtxt$", aDate, aIntl)),
            "news:M%E4rz%20%26%20%235%25");
  // 1 January 2000 was a Saturday: week 1; the Monday after it starts week 2.
  EXPECT_EQ(CalendarSettings::WeekOfYear(Date(1, 1, 2000)), 1);
  // Two days after New Year and already week 2, as weeks change on Monday, not after seven days.
  EXPECT_EQ(CalendarSettings::WeekOfYear(Date(3, 1, 2000)), 2);
}

// Takes the open slot's requests before the framework does.
struct OpenRecorder final : SlotInterceptor {
  // Records an open request and ends it here, so the templates' addresses are never really opened
  // while the recorder is registered.
  bool Execute(uint16_t nSlot, Request& rRequest) override {
    // False passes other slots on to the framework, which the application still needs while the
    // recorder is in place.
    if (nSlot != SLOT_OPEN) return false;
    // Both arguments are optional; a missing one is recorded as an empty string.
    const auto* pUrl = rRequest.GetArgOf<StringItem>(ITEM_URL);
    const auto* pReferrer = rRequest.GetArgOf<StringItem>(ITEM_REFERRER);
    // The strings are copied, as the record is read after the requests are over.
    aOpened.push_back({pUrl ? Str(pUrl->GetValue()) : "", pReferrer ? Str(pReferrer->GetValue()) : "",
                       rRequest.GetCallMode()});
    rRequest.Done();
    return true;
  }
  uint16_t GetState(uint16_t, std::unique_ptr<PoolItem>&) override { return 0; }
  struct Opened {
    std::string aUrl;
    std::string aReferrer;
    uint16_t nMode;
  };
  std::vector<Opened> aOpened;
};

class CalendarWindowTest : public OfficeTest {
 protected:
  // The calendar the URL opens in a frame of its own; null when none.
  static CalendarWindow* OpenCalendar(TestOfficeApplication& rApp, const char* pUrl) {
    const StringItem aUrl(ITEM_URL, pUrl);
    const StringItem aTarget(ITEM_TARGET, "_blank");
    // Kept in a local because the frame item looked at below lives in it.
    std::unique_ptr<PoolItem> pResult =
        rApp.GetDispatcher().Execute(SLOT_OPEN, CALLMODE_NOW, {&aUrl, &aTarget});
    const auto* pFrame = dynamic_cast<const FrameItem*>(pResult.get());
    if (!pFrame || !pFrame->GetFrame()) return nullptr;
    auto* pHolder = dynamic_cast<CalendarWindowHolder*>(pFrame->GetFrame()->GetPane());
    return pHolder ? pHolder->GetWindow() : nullptr;
  }
  // Hands the control a mouse press directly, at the centre of the day's cell. It is one call even
  // for a double click, which is told by nClicks being 2.
  static void ClickDay(CalendarControl& rCalendar, uint16_t nDay, uint16_t nClicks) {
    MouseEvent aEvent;
    aEvent.aPos = rCalendar.GetDayRect(nDay).Center();
    aEvent.nClicks = nClicks;
    aEvent.nCode = MOUSE_LEFT;
    rCalendar.MouseButtonDown(aEvent);
  }
};

// One click on the 5th and a double click on the 9th, with a template for each kind of click. The
// requests are caught and compared in their order.
TEST_F(CalendarWindowTest, AChosenDayOpensTheTemplateWithTheCalendarsReferrer) {
  RunMain([](TestOfficeApplication& rApp) {
    // The double click's template contains "=" itself, so only the first "=" of a part divides its
    // name from its value.
    CalendarWindow* pWindow = OpenCalendar(
        rApp,
        "private:calendar/date=5.3.1999&sunday=red&select=http://x/$year$-$month$-$day$"
        "&doubleclick=private:calendar/date=$day$.$month$.$year$");
    ASSERT_NE(pWindow, nullptr);
    CalendarControl& rCalendar = pWindow->GetCalendar();
    EXPECT_EQ(rCalendar.GetDate().GetDate(), 19990305u);
    // The control fills the window that holds it.
    EXPECT_EQ(rCalendar.GetOutputSizePixel(), pWindow->GetOutputSizePixel());
    OpenRecorder aRecorder;
    // Registered only after the calendar is open: opening it uses the same slot and would have
    // been caught as well.
    rApp.GetDispatcher().RegisterInterceptor(aRecorder);
    ClickDay(rCalendar, 5, 1);
    ClickDay(rCalendar, 9, 2);
    // Taken out before the recorder, a local, goes out of scope, and before the records are
    // compared.
    rApp.GetDispatcher().UnregisterInterceptor(aRecorder);
    // Three requests from two calls: the double click opens the select template first and then its
    // own.
    ASSERT_EQ(aRecorder.aOpened.size(), 3u);
    EXPECT_EQ(aRecorder.aOpened[0].aUrl, "http://x/1999-3-5");
    // The referrer is the bare "private:calendar", without the settings that followed it in the
    // URL.
    EXPECT_EQ(aRecorder.aOpened[0].aReferrer, "private:calendar");
    EXPECT_EQ(aRecorder.aOpened[0].nMode, CALLMODE_KEYBOARD);
    EXPECT_EQ(aRecorder.aOpened[1].aUrl, "http://x/1999-3-9");
    EXPECT_EQ(aRecorder.aOpened[2].aUrl, "private:calendar/date=9.3.1999");
  });
}

// The template is refused when the URL is read, so the window has none, and the click has nothing
// to open.
TEST_F(CalendarWindowTest, AMacroTemplateIsNeverOpened) {
  RunMain([](TestOfficeApplication& rApp) {
    CalendarWindow* pWindow =
        OpenCalendar(rApp, "private:calendar/date=5.3.1999&select=macro:Evil.Run($date$)");
    ASSERT_NE(pWindow, nullptr);
    EXPECT_TRUE(pWindow->GetSelectUrl().IsEmpty());
    OpenRecorder aRecorder;
    rApp.GetDispatcher().RegisterInterceptor(aRecorder);
    ClickDay(pWindow->GetCalendar(), 6, 1);
    rApp.GetDispatcher().UnregisterInterceptor(aRecorder);
    EXPECT_TRUE(aRecorder.aOpened.empty());
    // The click still chooses the day: the date moves from the 5th to the 6th without a request.
    EXPECT_EQ(pWindow->GetCalendar().GetDate().GetDate(), 19990306u);
  });
}

// '#' for a red pixel (the colour of the name "red"), '.' for any other.
char RedAsHash(win16::COLORREF n) { return (n & 0xFF) >= 0x80 && (n & 0xFFFF00) == 0 ? '#' : '.'; }

// Whether the cell of the day shows red pixels.
bool HasRed(CalendarControl& rCalendar, uint16_t nDay) {
  // In pixels of the control's window, the same origin as the device context taken from that
  // window.
  const Rectangle aCell = rCalendar.GetDayRect(nDay);
  const win16::HDC hDC = win16::GetDC(rCalendar.GetWindowHandle());
  bool bRed = false;
  // One is added because a rectangle's right and bottom edges still belong to it, while the mask
  // is asked for by width and height: a cell ending at column 39 needs 40 columns. Each row is
  // searched from the cell's left edge, so cells further left do not count.
  for (const std::string& rRow : PixelMask(hDC, aCell.Right() + 1, aCell.Bottom() + 1, RedAsHash))
    bRed = bRed || rRow.find('#', static_cast<size_t>(aCell.Left())) != std::string::npos;
  // The loop has no early return on a find, so this release is reached each time.
  win16::ReleaseDC(rCalendar.GetWindowHandle(), hDC);
  return bRed;
}

TEST_F(CalendarWindowTest, SundaysAreDrawnInTheirColour) {
  RunMain([](TestOfficeApplication& rApp) {
    // March 1999: the 7th and 14th are Sundays, the 8th a Monday.
    CalendarWindow* pRed = OpenCalendar(rApp, "private:calendar/date=1.3.1999&sunday=red");
    ASSERT_NE(pRed, nullptr);
    // Has the pending painting done now; otherwise the pixels could be read before the days are
    // drawn.
    pRed->GetCalendar().Update();
    EXPECT_TRUE(HasRed(pRed->GetCalendar(), 7));
    EXPECT_TRUE(HasRed(pRed->GetCalendar(), 14));
    // A weekday as the counter-check: the colour must not spread to the cell beside the Sunday.
    EXPECT_FALSE(HasRed(pRed->GetCalendar(), 8));
    // "pink" is not among the names the settings know, so no Sunday colour is set and the 7th
    // shows no red.
    CalendarWindow* pPlain = OpenCalendar(rApp, "private:calendar/date=1.3.1999&sunday=pink");
    ASSERT_NE(pPlain, nullptr);
    pPlain->GetCalendar().Update();
    EXPECT_FALSE(HasRed(pPlain->GetCalendar(), 7));
  });
}

}  // namespace
