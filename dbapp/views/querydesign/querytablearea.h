// QueryTableArea: the upper half of the query design: the table windows in the order they were
// added, the joins between their fields drawn as lines, the free part of the area that the lines
// cross, and the tracking of a table window being moved or sized.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/window.h"
#include "views/querydesign/queryareamodel.h"

class QueryTableWindow;

class QueryTableArea : public Window, public QueryAreaModel {
 public:
  QueryTableArea(Window* pParentWindow, QueryDesign& rNewDesign);
  ~QueryTableArea() override;

  // A new table window at the right of the others (x one past the last pixel column of the
  // rightmost plus 17, y 17, 120 by 120), made active and shown. Null when memory is short.
  QueryTableWindow* AddTableWindow(const String& rQualifier, const String& rTableName,
                                   const String& rAlias);
  // The window of the alias with its joins; its grid columns go as well. False when none has it.
  bool RemoveTableWindow(const String& rAlias);
  void Clear();
  void ActivateTableWindow(QueryTableWindow& rWindow);
  QueryTableWindow& GetTableWindow(size_t n) const;
  QueryDesign& GetDesign() const { return rDesign; }

  // The join's line: from the to end's entry, 14 pixels out, 14 pixels out of the from end's
  // window, into the from end's entry.
  std::array<Point, 4> GetJoinPolyline(const QueryConnection& rJoin) const;
  void InvalidateJoinLines();
  void UpdateJoinRegion();
  const std::vector<Rectangle>& GetJoinRegion() const { return aJoinRegion; }
  void ScrollWindows(int32_t nDelta, bool bHorizontal);

  // Tracking: a not-xor rectangle follows the mouse until the button is released.
  void StartMove(QueryTableWindow& rWindow, const Point& rPos);
  void StartResize(QueryTableWindow& rWindow, uint16_t nBorderBits, const Point& rPos);
  const Rectangle* GetTrackingRect() const { return pTracked ? &aTrackRect : nullptr; }

  void Paint(const Rectangle& rRect) override;
  void Resize() override;
  void MouseMove(const MouseEvent& rEvent) override;
  // A double click at either end of a join line describes the join.
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  // Table bookmarks dragged from the explorer: a table of the document's own database adds its
  // window; any other bookmark beeps.
  bool QueryDrop(void* pDropEvent) override;
  bool ExecuteDrop(void* pDropEvent) override;
  // The description of a join (module string 15740 with its four placeholders filled).
  String DescribeJoin(const QueryConnection& rJoin) const;

 protected:
  void JoinsChanged() override { InvalidateJoinLines(); }

 private:
  void DrawTrackingRect();
  Rectangle WindowRect(const QueryTableModel& rTable) const;

  std::vector<Rectangle> aJoinRegion;
  QueryTableWindow* pTracked = nullptr;
  bool bSizing = false;
  uint16_t nTrackBits = 0;
  Rectangle aTrackRect;
  Point aLastPos;
};
