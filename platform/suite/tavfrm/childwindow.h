// ChildWindow: the framework's wrapper of a child window (a tool window of the application:
// the hyperlink bar, the explorer), made by the creation function its registration names.
// It owns the window, knows the window's id, its alignment and its flag byte, and gives the
// info the framework keeps of it between showings (the base: the window's place and size,
// the alignment and whether it is shown); Initialize puts a window where saved info says.
#pragma once

#include <cstdint>
#include <memory>

#include "tavfrm/childwindowinfo.h"

class Window;

// Where a child window stands in the window that holds it: docked at one of its edges, or
// floating on its own.
constexpr uint16_t CHILDWINDOW_ALIGN_LEFT = 4;
constexpr uint16_t CHILDWINDOW_ALIGN_RIGHT = 5;
constexpr uint16_t CHILDWINDOW_ALIGN_TOP = 8;
constexpr uint16_t CHILDWINDOW_ALIGN_BOTTOM = 9;
constexpr uint16_t CHILDWINDOW_ALIGN_FLOATING = 16;

bool IsDockedAlignment(uint16_t nAlign);

class ChildWindow {
 public:
  ChildWindow(Window* pNewParent, uint16_t nNewId);
  ChildWindow(const ChildWindow&) = delete;
  ChildWindow& operator=(const ChildWindow&) = delete;
  virtual ~ChildWindow();

  uint16_t GetId() const { return nId; }
  Window* GetParent() const { return pParent; }
  Window* GetWindow() const { return pWindow.get(); }
  // Takes the window.
  void SetWindow(Window* pNewWindow);

  uint16_t GetAlignment() const { return nAlignment; }
  void SetAlignment(uint16_t nAlign) { nAlignment = nAlign; }
  uint8_t GetFlags() const { return nFlags; }
  void SetFlags(uint8_t nNewFlags) { nFlags = nNewFlags; }

  // What the framework keeps of the window.
  virtual ChildWindowInfo GetInfo() const;
  // Takes the saved info's place, size and alignment (null: nothing saved).
  void Initialize(const ChildWindowInfo* pInfo);

 private:
  Window* pParent;
  uint16_t nId;
  std::unique_ptr<Window> pWindow;
  uint16_t nAlignment = CHILDWINDOW_ALIGN_TOP;
  uint8_t nFlags = 0;
};
