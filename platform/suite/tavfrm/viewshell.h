// ViewShell: a view of a document, made on the frame that shows it (ViewFactory), with the
// view's flags (VIEW_FLAG_*), the id of the interface that holds its slots (told by the view,
// looked up in the application's registry), and the window it shows in the frame (the view
// owns it; the frame places it). The frame asks the view to lay its windows out in a
// rectangle, to let itself be closed, to take the keys the frame's window gets, and for the
// text selected in it.
#pragma once

#include <cstdint>

#include "kutils/point.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "tavfrm/shell.h"

class DocumentShell;
class KeyEvent;
class SlotInterface;
class ViewFrame;
class Window;

// The id of the framework view shell's own interface, the parent of views' own.
constexpr uint16_t FRAMEWORK_VIEW_INTERFACE = 4;
// View flags: the view shows a window in its frame; the frame keeps no margin around it.
constexpr uint16_t VIEW_FLAG_WINDOW = 0x0001;
constexpr uint16_t VIEW_FLAG_NO_MARGIN = 0x0080;

class ViewShell : public Shell {
 public:
  ViewShell(ViewFrame& rNewFrame, uint16_t nNewFlags);
  ~ViewShell() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The framework view interface (no slots of its own), complete.
  static const SlotInterface& GetFrameworkInterface();
  // The interface registered under the id told; else the one set; else the framework's.
  const SlotInterface* GetInterface() const override;
  void SetInterfaceId(uint16_t nId) { nInterfaceId = nId; }
  uint16_t GetInterfaceId() const { return nInterfaceId; }

  ViewFrame& GetFrame() const { return rFrame; }
  DocumentShell* GetDocument() const;
  uint16_t GetFlags() const { return nFlags; }

  // The window the view shows in its frame; placed over the frame's area when set.
  Window* GetWindow() const { return pWindow; }
  void SetWindow(Window* pNewWindow);
  // Drops on the frame's window.
  void EnableDrop(bool bOn = true);

  // The class id text of the interface's type library; empty without one.
  virtual String GetClassIdText() const;
  // The resource id of the view's icon; 0 for none.
  virtual uint16_t GetIconId() const { return 0; }
  // A new view of the same kind on another frame; the base makes none.
  virtual ViewShell* CreateAnother(ViewFrame& rOtherFrame);
  // The view's area in its frame's window (inner: within the frame's margins; outer: the
  // whole window); the base gives the window all of it.
  virtual void InnerResizePixel(const Point& rPos, const Size& rSize);
  virtual void OuterResizePixel(const Point& rPos, const Size& rSize);
  // Whether the view may close now; the base agrees.
  virtual bool PrepareClose(bool bUI = true);
  // The frame became current or stopped being.
  virtual void Activate();
  virtual void Deactivate();
  // A key the frame's window got; true when the view used it. The base uses none.
  virtual bool KeyInput(const KeyEvent& rEvent);
  // The selected text: the whole selection (bComplete) or its first word; empty for none.
  virtual String GetSelectionText(bool bComplete);
  // Shows what it shows anew, as the application's views are refreshed; the base repaints
  // its window.
  virtual void Refresh();

  // The view of the current frame; null when there is none.
  static ViewShell* Current();

 private:
  ViewFrame& rFrame;
  uint16_t nFlags;
  uint16_t nInterfaceId = 0;
  Window* pWindow = nullptr;
};
