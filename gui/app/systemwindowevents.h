// What the dispatch asks of the system windows (work, floating and dialog windows) beyond the
// window base: activation, closing and their frame limits. The system window classes answer it.
#pragma once

#include "kutils/size.h"

class SystemWindowEvents {
 public:
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual bool OnClose() { return true; }
  // WM_CLOSE reaches OnClose only while the window may be closed.
  virtual bool IsCloseable() const { return false; }
  virtual void SetActiveFlag(bool bActive) { (void)bActive; }
  // The least output size; empty for none.
  virtual Size GetMinOutputSize() const { return Size(); }
  // The window's own icon (0 for none) for the class icon while it is active.
  virtual uint16_t GetIconHandle() const { return 0; }

 protected:
  ~SystemWindowEvents() = default;
};
