// CellController: what an edit browse box asks of the control that edits its current cell in
// place: whether the value was changed, forgetting the change, whether a key may leave the
// cell, and the link that reports changes. Controllers are counted objects shared between the
// grid that edits with them and the owner that made them; the control itself belongs to the
// owner, never to the controller.
#pragma once

#include "app/keyevent.h"
#include "kutils/countedobject.h"
#include "kutils/link.h"

class Window;

class CellController : public CountedObject {
 public:
  explicit CellController(Window* pNewWindow) : pWindow(pNewWindow) {}

  Window& GetWindow() const { return *pWindow; }

  virtual bool HasChanged() const = 0;
  virtual void ResetChanged() = 0;
  // Whether the key may move the grid's cursor out of the cell; the key reaches the control
  // when not.
  virtual bool AllowsLeave(const KeyEvent& rEvent) const;
  // Called with the controller after each change the user makes; an empty link clears it.
  virtual void SetChangeLink(const Link& rLink) = 0;

 protected:
  ~CellController() override;

 private:
  Window* pWindow;
};
