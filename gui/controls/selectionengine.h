// The selection engine: the mouse of a window that shows selectable entries, turned into
// selection operations, so that every such window selects alike. A click selects, Shift
// extends from an anchor, Ctrl toggles one entry, moving with the button held extends and
// scrolls (the client scrolls when its cursor moves past the visible area), and a press on a
// selected entry may start drag and drop instead. The engine knows no entries: the window
// hands it a function set that maps points to them, and forwards its mouse events and its
// start-drag command.
#pragma once

#include <cstdint>

#include "app/commandevent.h"
#include "app/mouseevent.h"
#include "app/timer.h"
#include "kutils/rectangle.h"

class Window;

// What the window supplies. Points are the window's output pixels.
class SelectionFunctionSet {
 public:
  virtual ~SelectionFunctionSet() = default;
  virtual void BeginDrag() = 0;
  virtual void CreateAnchor() = 0;
  // The range the anchor spans stays selected.
  virtual void DestroyAnchor() = 0;
  // Moves the cursor to the entry at the point and, unless bDontSelect, selects it (with an
  // anchor: the range from the anchor to it, replacing the previous range).
  virtual void SetCursorAtPoint(const Point& rPoint, bool bDontSelect) = 0;
  virtual bool IsSelectionAtPoint(const Point& rPoint) = 0;
  virtual void DeselectAtPoint(const Point& rPoint) = 0;
  virtual void DeselectAll() = 0;
};

enum SelectionMode : uint16_t {
  SINGLE_SELECTION = 1,
  RANGE_SELECTION = 2,
  MULTIPLE_SELECTION = 3,
};

// Flags of the engine; the client sets SELENG_DRG_ENAB, SELENG_ADD_ALW and
// SELENG_EXPANDONMOVE itself.
constexpr uint16_t SELENG_DRG_ENAB = 0x0001;
constexpr uint16_t SELENG_IN_SEL = 0x0002;
constexpr uint16_t SELENG_IN_ADD = 0x0004;
constexpr uint16_t SELENG_ADD_ALW = 0x0008;
constexpr uint16_t SELENG_HAS_ANCH = 0x0020;
constexpr uint16_t SELENG_CMDEVT = 0x0040;
constexpr uint16_t SELENG_WAIT_UPEVT = 0x0080;
constexpr uint16_t SELENG_EXPANDONMOVE = 0x0100;

class SelectionEngine {
 public:
  SelectionEngine(Window* pNewWindow, SelectionFunctionSet* pNewFunctionSet);
  SelectionEngine(const SelectionEngine&) = delete;
  SelectionEngine& operator=(const SelectionEngine&) = delete;
  ~SelectionEngine();

  // Each answers whether the event was used.
  bool ButtonDown(const MouseEvent& rEvent);
  bool MouseMove(const MouseEvent& rEvent);
  bool ButtonUp(const MouseEvent& rEvent);
  void Command(const CommandEvent& rEvent);

  void SetSelectionMode(SelectionMode eMode) { eSelMode = eMode; }
  SelectionMode GetSelectionMode() const { return eSelMode; }
  // Moves the capture to the new window while selecting.
  void SetWindow(Window* pNewWindow);
  Window* GetWindow() const { return pWindow; }
  void SetFunctionSet(SelectionFunctionSet* pNew) { pFunctionSet = pNew; }
  SelectionFunctionSet* GetFunctionSet() const { return pFunctionSet; }
  // Stops the auto-scroll, releases the capture and forgets the anchor and added modifiers.
  void Reset();

  bool IsAutoScrolling() const { return aWTimer.IsActive(); }
  const MouseEvent& GetLastEvent() const { return aLastEvent; }

  // Set by the client directly.
  Rectangle aArea;             // where the entries are visible
  uint16_t nAddModifiers = 0;  // KeyCode modifiers treated as held on every button event
  uint16_t nFlags = SELENG_EXPANDONMOVE;

 private:
  int32_t WatchDogHdl(Timer* pTimer);
  void ReleaseCapture();

  SelectionFunctionSet* pFunctionSet;
  Window* pWindow;
  Timer aWTimer;
  MouseEvent aLastEvent;
  SelectionMode eSelMode = SINGLE_SELECTION;
};
