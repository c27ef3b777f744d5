// ChildWindowManager: the application's child windows that are shown. A child window is shown
// by the creation function of its registration, in the application's main window (else the
// current top frame's), with the info saved when it was last hidden; the docked ones are laid
// out along the edges of that window in the order they were shown (top and bottom across the
// whole width, left and right between them). Hiding one saves its info and lets it go (from
// the message loop: it may be hiding from its own close button); the end of the run hides
// every one.
//
// The toggle and the state of child-window slots (10163, 10360, 10366: the slot's id is the
// child window's) are execute and state functions for slot tables: a call with a bool item
// under the slot's id shows or hides, one without toggles; the state is a bool item, shown or
// not, and the slot is disabled for an id that has no registration.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CallLog;
class ChildWindow;
class ItemSet;
class Module;
class Request;
class Shell;
class Window;
struct ChildWindowInfo;
struct UserEvent;

class ChildWindowManager {
 public:
  explicit ChildWindowManager(CallLog& rNewLog);
  ChildWindowManager(const ChildWindowManager&) = delete;
  ChildWindowManager& operator=(const ChildWindowManager&) = delete;
  ~ChildWindowManager();

  bool IsShown(uint16_t nId) const { return GetChildWindow(nId) != nullptr; }
  ChildWindow* GetChildWindow(uint16_t nId) const;
  // False when it cannot be shown: no registration, no window to show it in, or its creation
  // function made nothing.
  bool Show(uint16_t nId, bool bShow = true);
  bool Toggle(uint16_t nId) { return Show(nId, !IsShown(nId)); }
  // The window the child windows are shown in; null when there is none.
  static Window* GetHost();
  void Layout();
  void HideAll();
  // Hides and deletes at once the child windows registered for a module that ends.
  void ModuleEnded(const Module& rModule);

  static void ExecuteToggleSlot(Shell* pShell, Request& rRequest);
  static void GetToggleState(Shell* pShell, ItemSet& rState);

 private:
  void SaveInfo(const ChildWindow& rChild);
  bool LoadInfo(uint16_t nId, ChildWindowInfo& rInfo);
  int32_t DeleteLater(void*);

  CallLog& rLog;
  std::vector<std::unique_ptr<ChildWindow>> aShown;
  std::vector<std::unique_ptr<ChildWindow>> aHidden;
  UserEvent* pDeleteEvent = nullptr;
};
