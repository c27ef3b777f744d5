// FrameworkDockingWindow: the base of the framework's child windows that dock, over the GUI
// library's docking window: it knows the bindings it serves (for the slot controllers its
// owner binds) and its wrapper, and docks at an alignment it accepts: at an edge of the
// window that holds it, or floating. A drag by the user docks it at the edge the pointer is
// near, when the window accepts that alignment and has a docked size for it.
#pragma once

#include <cstdint>

#include "app/dockingwindow.h"
#include "kutils/size.h"

class Bindings;
class ChildWindow;

class FrameworkDockingWindow : public DockingWindow {
 public:
  FrameworkDockingWindow(Bindings* pNewBindings, ChildWindow* pNewChild, Window* pNewParent,
                         uint16_t nNewStyle);
  FrameworkDockingWindow(Bindings* pNewBindings, ChildWindow* pNewChild, Window* pNewParent,
                         const ResourceId& rResId);
  ~FrameworkDockingWindow() override;

  Bindings* GetBindings() const { return pBindings; }
  ChildWindow* GetChildWindow() const { return pChild; }

  uint16_t GetAlignment() const;
  // Docks at the alignment CheckAlignment gives for the one asked for, or floats.
  void SetAlignment(uint16_t nAlign);
  // The alignment the window takes when nRequested is asked while it stands at nCurrent; the
  // base takes any.
  virtual uint16_t CheckAlignment(uint16_t nCurrent, uint16_t nRequested);
  // The window's size when docked at an alignment (floating: its size of its own); an empty
  // size: it does not dock there (floating: it keeps the size it has). The base keeps its size.
  virtual Size CalcDockingSize(uint16_t nAlign);

  void SetMinOutputSizePixel(const Size& rSize) { aMinSize = rSize; }
  const Size& GetMinOutputSizePixel() const { return aMinSize; }

  bool Docking(const Point& rPos, Rectangle& rRect) override;
  void EndDocking(const Rectangle& rRect, bool bFloatMode) override;
  void Resizing(Size& rSize) override;
  // The close button switches the child window off.
  bool OnClose() override;

 private:
  // The alignment the pointer asks for: an edge of the holding window it is near, else none.
  uint16_t AlignmentAt(const Point& rScreen) const;

  Bindings* pBindings;
  ChildWindow* pChild;
  Size aMinSize;
  uint16_t nDragAlign = 0;
};
