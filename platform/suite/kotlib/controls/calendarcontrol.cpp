/*
 * Draws one month as a grid of seven columns and eight rows and lets the mouse or the arrow keys
 * choose a day in it. All of it hangs on aDate, which gives both the month shown and the marked
 * day. GetDayRect places a day's cell; painting and hit testing both use it, so they cannot drift
 * apart. User input goes through SetDate, which repaints, and then calls the select link.
 */
#include "kotlib/controls/calendarcontrol.h"

#include "app/application.h"
#include "app/keyevent.h"
#include "app/mouseevent.h"
#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/pen.h"
#include "kutils/international.h"

namespace {

// The title, the weekdays and six weeks.
constexpr int32_t kRows = 8;
constexpr int32_t kColumns = 7;

// Falls back to a default International when the application has none set.
International AppInternational() {
  const International* p = Application::GetInternational();
  return p ? *p : International();
}

}  // namespace

CalendarControl::CalendarControl(Window* pNewParent, uint16_t nNewStyle)
    : Control(pNewParent, nNewStyle) {}

CalendarControl::CalendarControl(Window* pNewParent, const ResourceId& rResId)
    : Control(pNewParent, rResId) {}

CalendarControl::~CalendarControl() = default;

void CalendarControl::SetDate(const Date& rDate) {
  if (!rDate.IsValid()) return;
  aDate = rDate;
  Invalidate();
}

// The flag is needed because any colour may be a real choice; until it is set, Sundays use the
// normal text colour.
void CalendarControl::SetSundayColor(const Color& rColor) {
  aSundayColor = rColor;
  bSundayColor = true;
  Invalidate();
}

void CalendarControl::SetSaturdayColor(const Color& rColor) {
  aSaturdayColor = rColor;
  bSaturdayColor = true;
  Invalidate();
}

uint16_t CalendarControl::ColumnOf(uint16_t nDay) const {
  return static_cast<uint16_t>(Date(nDay, aDate.GetMonth(), aDate.GetYear()).GetDayOfWeek());
}

// Counts the cells before the day, including the empty ones before the 1st. If the 1st is in
// column 5, day 2 gives (5 + 2 - 1) / 7 = 0 and day 3 starts row 1.
uint16_t CalendarControl::RowOf(uint16_t nDay) const {
  const uint16_t nFirst = ColumnOf(1);
  return static_cast<uint16_t>((nFirst + nDay - 1) / kColumns);
}

Rectangle CalendarControl::GetDayRect(uint16_t nDay) const {
  if (nDay < 1 || nDay > aDate.GetDaysInMonth()) return Rectangle();
  const Size aSize = GetOutputSizePixel();
  const int32_t nCellWidth = aSize.Width() / kColumns;
  const int32_t nCellHeight = aSize.Height() / kRows;
  const int32_t nCellX = ColumnOf(nDay) * nCellWidth;
  // The two rows above the days hold the title and the weekdays. A month of 31 days that starts in
  // column 6 ends in week row 5, thus in grid row 7, the last of the eight.
  const int32_t nCellY = (RowOf(nDay) + 2) * nCellHeight;
  return Rectangle(Point(nCellX, nCellY), Size(nCellWidth, nCellHeight));
}

// Tries the cells one by one. Pixels left over by the division belong to no day: a width of 200
// gives cells of 28 and leaves 4 at the right edge.
uint16_t CalendarControl::GetDayAt(const Point& rPos) const {
  for (uint16_t nDay = 1; nDay <= aDate.GetDaysInMonth(); ++nDay)
    if (GetDayRect(nDay).IsInside(rPos)) return nDay;
  return 0;
}

void CalendarControl::Paint(const Rectangle&) {
  const International aIntl = AppInternational();
  const Size aSize = GetOutputSizePixel();
  const int32_t nCellWidth = aSize.Width() / kColumns;
  const int32_t nCellHeight = aSize.Height() / kRows;
  SetPen(Pen(PEN_NULL));
  SetFillBrush(Brush(Color(COL_WINDOW), BRUSH_SOLID));
  DrawRect(Rectangle(Point(0, 0), aSize));
  Font aDayFont = GetFont();
  aDayFont.SetTransparent(true);
  // The colour is set on aDayFont and the font selected before measuring, so size and drawing use
  // the same font.
  auto Centered = [&](const Rectangle& rCell, const String& rText, const Color& rColor) {
    aDayFont.SetColor(rColor);
    SetFont(aDayFont);
    const Size aText = GetTextSize(rText);
    DrawText(Point(rCell.Left() + (rCell.GetWidth() - aText.Width()) / 2,
                   rCell.Top() + (rCell.GetHeight() - aText.Height()) / 2),
             rText);
  };
  String aTitle = aIntl.GetMonthText(aDate.GetMonth());
  aTitle += ' ';
  aTitle += String(static_cast<int32_t>(aDate.GetYear()));
  Centered(Rectangle(Point(0, 0), Size(aSize.Width(), nCellHeight)), aTitle, Color(COL_WINDOWTEXT));
  auto ColourOf = [&](uint16_t nColumn) {
    if (nColumn == SUNDAY && bSundayColor) return aSundayColor;
    if (nColumn == SATURDAY && bSaturdayColor) return aSaturdayColor;
    return Color(COL_WINDOWTEXT);
  };
  for (uint16_t n = 0; n < kColumns; ++n)
    Centered(Rectangle(Point(n * nCellWidth, nCellHeight), Size(nCellWidth, nCellHeight)),
             aIntl.GetAbbrevDayText(static_cast<DayOfWeek>(n)), ColourOf(n));
  SetPen(Pen(Color(COL_GRAY)));
  DrawLine(Point(0, 2 * nCellHeight - 1), Point(aSize.Width(), 2 * nCellHeight - 1));
  for (uint16_t nDay = 1; nDay <= aDate.GetDaysInMonth(); ++nDay) {
    const Rectangle aCell = GetDayRect(nDay);
    Color aText = ColourOf(ColumnOf(nDay));
    if (nDay == aDate.GetDay()) {
      SetPen(Pen(PEN_NULL));
      SetFillBrush(Brush(Color(COL_HIGHLIGHT), BRUSH_SOLID));
      DrawRect(aCell);
      // The marked day's text colour replaces a weekend colour, so that it stands out from the
      // highlight.
      aText = Color(COL_HIGHLIGHTTEXT);
    }
    Centered(aCell, String(static_cast<int32_t>(nDay)), aText);
  }
}

void CalendarControl::Resize() { Invalidate(); }

void CalendarControl::MouseButtonDown(const MouseEvent& rEvent) {
  const uint16_t nDay = GetDayAt(rEvent.aPos);
  if (!nDay || !(rEvent.nCode & MOUSE_LEFT)) return;
  GrabFocus();
  // The date is set before the links are called, so a handler that asks GetDate gets the clicked
  // day.
  SetDate(Date(nDay, aDate.GetMonth(), aDate.GetYear()));
  aSelectHdl.Call(this);
  if (rEvent.nClicks == 2) aDoubleClickHdl.Call(this);
}

// Works on the whole date, so a step may leave the month: one day back from the 1st shows the
// month before.
void CalendarControl::MoveBy(int32_t nDays) {
  SetDate(aDate + nDays);
  aSelectHdl.Call(this);
}

void CalendarControl::KeyInput(const KeyEvent& rEvent) {
  switch (rEvent.aKeyCode.GetFullCode()) {
    case KEY_LEFT: MoveBy(-1); break;
    case KEY_RIGHT: MoveBy(1); break;
    case KEY_UP: MoveBy(-7); break;
    case KEY_DOWN: MoveBy(7); break;
    default: Control::KeyInput(rEvent); break;
  }
}
