// ChildWindowSwitch: what the database manager needs of the frame that shows the application's
// child windows: one shown or hidden by its id. The frame that holds them implements it and
// hands itself to the manager.
#pragma once

#include <cstdint>

class ChildWindowSwitch {
 public:
  virtual ~ChildWindowSwitch();
  // False when the window cannot be shown (none is registered for the id, say).
  virtual bool ShowChildWindow(uint16_t nId, bool bShow) = 0;
};
