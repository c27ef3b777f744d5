// An observer of the library's global events, installed by a framework above the library.
// The library never creates or deletes one.
#pragma once

#include <cstdint>

class Window;

class ApplicationHook {
 public:
  virtual ~ApplicationHook() = default;
  // nFlag 0 entered, 1 left; answers the nesting count of that context after the change.
  virtual uint16_t ModalStateChanged(void* pContext, uint16_t nFlag) = 0;
  virtual void ContextHelpModeChanged(bool bOn) = 0;
  virtual void WindowActivationChanged(Window* pWindow, bool bActivated) = 0;
  virtual void WindowResized(Window* pWindow) = 0;
  // pMsg is the native message about to be dispatched; true swallows it.
  virtual bool PreFilterKey(const void* pMsg) = 0;
};

// Installs the hook (null removes it) and tells it of every modal level already entered.
void InstallApplicationHook(ApplicationHook* pHook);
// Enters (bLeave false) or leaves the modal state of a context, with no window.
void ChangeModalStateFor(void* pContext, bool bLeave);
// The space kept free at the edges of the MDI frame's client area.
void SetFrameBorder(uint16_t nLeft, uint16_t nTop, uint16_t nRight, uint16_t nBottom);
