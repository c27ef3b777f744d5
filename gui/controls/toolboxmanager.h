// ToolBoxManager: the per-task runner of the customize drags of tool boxes (an item moved to
// another place or tool box, a window item made wider or narrower, an object of the
// application dropped in) and of the edge drag that changes a docked tool box's line count.
// It moves nothing itself: a finished drag hands a drop record to the source tool box's
// Customize.
#pragma once

#include <cstdint>
#include <vector>

#include "app/accelerator.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"

class ToolBox;

// The position of a drop that changed the width of an item's window.
constexpr uint16_t TOOLBOX_DROP_RESIZE = 0xFFFE;

struct ToolBoxDropInfo {
  ToolBox* pTarget = nullptr;  // null over no customizable tool box
  uint32_t nValue = 0;         // of an outside drag
  uint16_t nItemId = 0;        // 0 for an outside drag
  uint16_t nPos = 0;           // insert position in the target
};

class ToolBoxManager {
 public:
  ToolBoxManager();
  ~ToolBoxManager();
  ToolBoxManager(const ToolBoxManager&) = delete;
  ToolBoxManager& operator=(const ToolBoxManager&) = delete;

  // The task's manager, made on first use; null without the library's task data.
  static ToolBoxManager* Get();
  // The manager when there is one.
  static ToolBoxManager* Find();
  // Deletes the manager once no tool box is in its list.
  static void DeleteIfUnused();

  void Add(ToolBox& rBox);
  void Remove(ToolBox& rBox);
  const std::vector<ToolBox*>& GetToolBoxes() const { return aToolBoxes; }

  void StartDrag(ToolBox& rBox, const Point& rPos, const Rectangle& rRect, uint16_t nNewEdge,
                 bool bWindowResize, uint32_t nNewValue);
  void Drag(const Point& rPos);
  void EndDrag(bool bCommit);
  // The customizable tool box under a screen rectangle: floating ones first.
  ToolBox* FindToolBox(const Rectangle& rScreen) const;
  // After the dragged item was drawn: its source frame and the tracking rectangle again.
  void ShowDragFeedback();

  ToolBox* GetDragToolBox() const { return pDragBox; }
  const Rectangle& GetDragRect() const { return aDragRect; }
  bool IsDragging() const { return bDragging != 0; }
  bool IsWindowResize() const { return bResize != 0; }

  uint8_t bCustomizeMode = 0;

 private:
  int32_t AccelHdl(Accelerator* pAccel);

  std::vector<ToolBox*> aToolBoxes;
  ToolBox* pDragBox = nullptr;
  Point aOffset;
  Point aStartPos;
  Rectangle aDragRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Rectangle aStartRect{0, 0, RECT_EMPTY, RECT_EMPTY};
  Accelerator aAccel;
  int32_t nMinWidth = 0;
  int32_t nMaxWidth = 0;
  uint16_t nEdge = 0;
  uint16_t nSavedLines = 0;
  uint32_t nValue = 0;
  uint8_t bResize = 0;
  uint8_t bDragging = 0;
};
