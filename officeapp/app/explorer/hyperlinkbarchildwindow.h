// HyperlinkBarChildWindow: the framework's wrapper of the hyperlink bar, child window 10360,
// docked at the top unless its saved info says otherwise. The application registers it once
// at its start (Register); the framework makes it when the window is switched on.
#pragma once

#include <cstdint>

#include "tavfrm/childwindow.h"

class Bindings;
class HyperlinkBar;
class Module;
struct ChildWindowInfo;

constexpr uint16_t CHILDWINDOW_HYPERLINKBAR = 10360;

class HyperlinkBarChildWindow final : public ChildWindow {
 public:
  HyperlinkBarChildWindow(Window* pNewParent, uint16_t nNewId);
  ~HyperlinkBarChildWindow() override;

  // The registration with the framework: the creation function, the id and the flag byte.
  static void Register(uint8_t nFlags, Module* pModule);
  static uint16_t GetChildWindowId() { return CHILDWINDOW_HYPERLINKBAR; }
  // Null when the wrapper or the bar cannot be made.
  static ChildWindow* Create(Window* pParent, uint16_t nId, Bindings* pBindings,
                             ChildWindowInfo* pInfo);

  HyperlinkBar* GetBar() const { return pBar; }

 private:
  HyperlinkBar* pBar = nullptr;
};
