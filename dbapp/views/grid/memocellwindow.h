// MemoCellWindow: the text cell: a window holding a multi-line text editor over its whole
// area. While it is edited in a grid the grid's key mapping has turned the cursor keys that
// leave the cell into cursor moves; the cell itself ignores the keys that would move between
// lines or break one (Down, Up, Page up, Page down, Return, Tab), refuses with a beep what
// would change a read-only text or make it longer than the maximum, and reports the first
// change after its text was put in through the change link.
#pragma once

#include <cstdint>
#include <memory>

#include "app/window.h"
#include "kutils/link.h"
#include "views/grid/celleditengine.h"

class Font;

constexpr uint16_t MEMOCELL_NOLIMIT = 0xFFFF;

class MemoCellWindow : public Window {
 public:
  MemoCellWindow(Window* pNewParent, uint16_t nNewStyle);
  ~MemoCellWindow() override;

  // Puts the text in and clears the modified flag.
  void SetText(const String& rText);
  String GetText() const { return pEngine->GetText(); }
  // The font's attributes become the editor's character items; the modified flag stays.
  void SetCellFont(const Font& rFont);
  void SetChangeLink(const Link& rLink) { aChangeLink = rLink; }
  const Link& GetChangeLink() const { return aChangeLink; }
  CellEditEngine& GetEngine() const { return *pEngine; }

  uint16_t nMaxTextLen = MEMOCELL_NOLIMIT;
  uint8_t bReadOnly = 0;

  void GetFocus() override;
  void Resize() override;
  // A press and a release handed to the cell (by the grid, for the click that activated it)
  // reach the editor at the same point, after the press gave the cell the focus.
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  int32_t Notify(NotifyEvent& rEvent) override;

 private:
  int32_t KeyFilterHdl(KeyEvent* pEvent);
  int32_t FirstChangeHdl(void*);
  bool IsFocusInside() const;
  // The system layer: the button event to the editor's window.
  void PassButtonToView(const MouseEvent& rEvent, bool bDown);

  std::unique_ptr<CellEditEngine> pEngine;
  Link aChangeLink;
};
