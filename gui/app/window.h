// Window: the base of every window, control, dialog and view. It is an output device of the
// window kind: drawing on a window goes through the inherited output-device operations. The
// window adds its native window, its place in the tree of windows, its state and style bits
// and its type, and the virtual event handlers that the message dispatch calls. The default
// handlers pass the event on to the parent as a NotifyEvent, so that a parent (a dialog) can
// watch its children without each of them being derived.
#pragma once

#include <cstdint>
#include <memory>

#include "app/commandevent.h"
#include "app/helpevent.h"
#include "app/keyevent.h"
#include "app/mouseevent.h"
#include "app/notifyevent.h"
#include "app/pointer.h"
#include "app/trackingevent.h"
#include "foundation/resourceid.h"
#include "foundation/windowtype.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "output/outputdevice.h"

class Bitmap;
class Cursor;
class List;
class ResourceManager;

// Window style (16-bit). Child windows and top-level windows read some bits differently.
constexpr uint16_t WB_BORDER = 0x0001;
constexpr uint16_t WB_CLIPCHILDREN = 0x0002;
constexpr uint16_t WB_3DLOOK = 0x0004;
constexpr uint16_t WB_TABSTOP = 0x0010;   // child windows
constexpr uint16_t WB_SIZEABLE = 0x0010;  // top-level and floating windows
constexpr uint16_t WB_GROUP = 0x0020;     // child windows
constexpr uint16_t WB_MOVEABLE = 0x0020;  // top-level windows: a caption
constexpr uint16_t WB_MINABLE = 0x0040;
constexpr uint16_t WB_MAXABLE = 0x0080;
constexpr uint16_t WB_DEFBUTTON = 0x0100;
constexpr uint16_t WB_CONTROLPARENT = 0x0200;
constexpr uint16_t WB_APP = 0x0400;
constexpr uint16_t WB_DROPDOWN = 0x0800;
constexpr uint16_t WB_HSCROLL = 0x1000;
constexpr uint16_t WB_VSCROLL = 0x2000;
constexpr uint16_t WB_HIDE = 0x8000;  // in a resource only

// Kind flags, set by the creation of the native window.
constexpr uint32_t WK_OWNCLASS = 0x1;
constexpr uint32_t WK_TOPLEVEL = 0x2;
constexpr uint32_t WK_WORK = 0x4;
constexpr uint32_t WK_DIALOG = 0x8;
constexpr uint32_t WK_DIALOGPREP = 0x10;
constexpr uint32_t WK_DIALOGSHOWN = 0x20;  // first made as a plain window, shown as a dialog
constexpr uint32_t WK_NATIVECONTROL = 0x40;
constexpr uint32_t WK_NATIVEBUTTON = 0x80;
constexpr uint32_t WK_EDIT = 0x100;
constexpr uint32_t WK_MULTILINEEDIT = 0x200;
constexpr uint32_t WK_LISTBOX = 0x400;
constexpr uint32_t WK_COMBOBOX = 0x800;
constexpr uint32_t WK_DROPDOWN = 0x1000;
constexpr uint32_t WK_MULTISELECT = 0x2000;
constexpr uint32_t WK_MDICHILD = 0x4000;
constexpr uint32_t WK_FLOATING = 0x8000;
constexpr uint32_t WK_LIBCONTROL = 0x10000;
constexpr uint32_t WK_FIXEDTEXT = 0x20000;
constexpr uint32_t WK_GROUPBOX = 0x40000;
constexpr uint32_t WK_OWNTEXT = 0x80000;
constexpr uint32_t WK_PUSHBUTTON = 0x100000;
constexpr uint32_t WK_LIBBUTTON = 0x200000;
constexpr uint32_t WK_BORDERED = 0x400000;
constexpr uint32_t WK_LIBSPINFIELD = 0x800000;
constexpr uint32_t WK_SYSTEMDIALOG = 0x1000000;
constexpr uint32_t WK_TABPAGE = 0x2000000;
constexpr uint32_t WK_SELFDRAWN = 0x4000000;

// State bits.
constexpr uint8_t WSB_NOSIZE = 0x01;
constexpr uint8_t WSB_NOPOS = 0x02;
constexpr uint8_t WSB_MAINWINDOW = 0x08;
constexpr uint8_t WSB_ATTACHED = 0x10;
constexpr uint8_t WSB_INTERNAL = 0x20;
constexpr uint8_t WSB_UPDATEMODE = 0x40;
constexpr uint8_t WSB_VISIBLE = 0x80;
// Default-reached bits.
constexpr uint8_t WD_MOUSEMOVE = 0x01;
constexpr uint8_t WD_BUTTONDOWN = 0x02;
constexpr uint8_t WD_BUTTONUP = 0x04;
constexpr uint8_t WD_KEYINPUT = 0x08;
constexpr uint8_t WD_PAINT = 0x10;
constexpr uint8_t WD_COMMAND = 0x20;
constexpr uint8_t WD_MOUSEOVER = 0x40;
constexpr uint8_t WD_FOCUSRECT = 0x80;  // also: Paint runs
// Look bits.
constexpr uint8_t WL_READTEXT = 0x01;
constexpr uint8_t WL_3D = 0x02;
constexpr uint8_t WL_DROP = 0x04;
constexpr uint8_t WL_CONTROLPARENT = 0x08;
constexpr uint8_t WL_OWNNAVIGATION = 0x10;
constexpr uint8_t WL_SELFDEFAULT = 0x20;
constexpr uint8_t WL_DEFBUTTON = 0x40;
constexpr uint8_t WL_NOMOUSENOTIFY = 0x80;
// Internal bits.
constexpr uint8_t WI_MNEMONICS = 0x01;
constexpr uint8_t WI_MODALDISABLED = 0x04;
constexpr uint8_t WI_INITFONT = 0x08;
constexpr uint8_t WI_INRESOURCE = 0x10;
constexpr uint8_t WI_DIALOGINIT = 0x20;
constexpr uint8_t WI_ANIMATING = 0x40;

// What the creation writes for a derived class before that class is whole (list and combo
// box fields, the scroll bar's own-class flag and orientation, the tab control's layout): the
// derived class takes the record over once its constructor runs.
struct WindowCreateRecord {
  uint16_t hExtentWindow = 0;  // the window that gets the horizontal extent message
  uint16_t nExtentMessage = 0;
  uint8_t bHScroll = 0;
  uint8_t bAutoWidth = 0;
  uint16_t hComboEdit = 0;
  Size aEntrySize;
  uint8_t bOwnScrollBarClass = 0;
  uint8_t nOrientation = 0;  // 0 horizontal, 1 vertical
  uint8_t bLayoutCleared = 0;
  uint16_t hPrivateSegment = 0;  // an edit's own data segment
  // The output size asked for while a tab control reads its window part.
  Size aPendingTabOutputSize;
};

struct TrackRectState {
  Rectangle aRect{Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY)};
  uint16_t nFlags = 0;
  uint8_t bShown = 0;
};

class Window : public OutputDevice, public WindowDeviceOwner {
 public:
  Window(Window* pParent, uint16_t nStyle);
  Window(Window* pParent, const ResourceId& rResId);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  // Slot order of the virtual operations.
  Size GetOutputSizePixel() const override;
  virtual void MouseMove(const MouseEvent& rEvent);
  virtual void MouseButtonDown(const MouseEvent& rEvent);
  virtual void MouseButtonUp(const MouseEvent& rEvent);
  virtual void KeyInput(const KeyEvent& rEvent);
  virtual void Paint(const Rectangle& rRect);
  virtual void Resize();
  virtual void Move();
  virtual void GetFocus();
  virtual void LoseFocus();
  virtual void RequestHelp(const HelpEvent& rEvent);
  virtual void Command(const CommandEvent& rEvent);
  virtual void SettingsChanged(uint16_t nKind, const uint32_t* pData);
  virtual void Tracking(const TrackingEvent& rEvent);
  virtual bool QueryDrop(void* pDropEvent);
  virtual bool ExecuteDrop(void* pDropEvent);
  virtual void OnAuxEvent(const void* pArgument);
  virtual int32_t PreNotify(NotifyEvent& rEvent);
  virtual int32_t Notify(NotifyEvent& rEvent);

  // The tree.
  void SetParent(Window* pNewParent);
  Window* GetParent() const { return pParent; }
  uint16_t GetChildCount() const;
  Window* GetChild(uint16_t nIndex) const;

  // Visibility and enabling.
  void Show();
  void Hide();
  bool IsVisible() const { return (nStateBits & WSB_VISIBLE) != 0; }
  void ToTop(bool bRestore);
  void Enable(bool bOn);
  bool IsEnabled() const;

  // Geometry, in pixels.
  void SetPosition(const Point& rPos);
  Point GetPosition() const;
  void SetSize(const Size& rSize);
  Size GetSize() const;
  Size GetFrameSize() const;
  void SetPositionAndSize(const Point& rPos, const Size& rSize);
  void SetOutputSize(const Size& rSize);
  Point OutputToScreen(const Point& rPos) const;
  Point ScreenToOutput(const Point& rPos) const;

  // Focus and mouse.
  void GrabFocus();
  bool HasFocus() const;
  void CaptureMouse();
  void ReleaseMouse();
  bool IsMouseCaptured() const;

  // Painting and scrolling; rectangles are logical.
  void Invalidate();
  void InvalidateNoErase();
  void InvalidateRect(const Rectangle& rRect);
  void InvalidateRectNoErase(const Rectangle& rRect);
  void Update();
  void SetUpdateMode(bool bOn);
  bool IsUpdateMode() const { return (nStateBits & WSB_UPDATEMODE) != 0; }
  void Flash();
  void Scroll(int32_t nDX, int32_t nDY);
  void Scroll(int32_t nDX, int32_t nDY, const Rectangle& rRect, bool bClip);

  // Texts; a tilde marks the mnemonic.
  void SetText(const String& rText);
  String GetText() const;
  void DrawControlText(const Point& rPos, const String& rText, uint16_t nStart, uint16_t nLen,
                       uint16_t nFlags);
  int32_t GetControlTextWidth(const String& rText, uint16_t nStart, uint16_t nLen);

  // Help.
  const String& GetHelpText();
  void SetHelpText(const String& rText) { aHelpText = rText; }
  uint32_t GetHelpId() const { return nHelpId; }
  void SetHelpId(uint32_t nId) { nHelpId = nId; }
  uint32_t GetUniqueId() const { return nUniqueId; }
  void SetUniqueId(uint32_t nId) { nUniqueId = nId; }
  const String& GetQuickHelpText() const { return aQuickHelpText; }
  void SetQuickHelpText(const String& rText) { aQuickHelpText = rText; }
  uint32_t GetExtraValue() const { return nExtraValue; }

  // Pointer and text cursor.
  void SetPointer(const Pointer& rPointer);
  const Pointer& GetPointer() const { return aPointer; }
  void SetCursor(Cursor* pNewCursor);
  Cursor* GetCursor() const { return pCursor; }

  bool Is3DLook() const { return (nLookBits & WL_3D) != 0; }

  // Drag and drop (dragserver.h). A drag carries the drag server's items and answers the drop
  // action; the options are DRAG_ bits. The form with a data object is for OLE 2 only.
  void EnableDrop(bool bEnable);
  bool IsDropEnabled() const { return (nLookBits & WL_DROP) != 0; }
  uint16_t ExecuteDrag(const Pointer& rMovePointer, const Pointer& rCopyPointer,
                       const Pointer& rLinkPointer, uint16_t nOptions);
  uint16_t ExecuteDrag(const Pointer& rMovePointer, const Pointer& rCopyPointer,
                       uint16_t nOptions) {
    return ExecuteDrag(rMovePointer, rCopyPointer, rCopyPointer, nOptions);
  }
  uint16_t ExecuteDrag(void* pDataObject, const Pointer& rMovePointer, const Pointer& rCopyPointer,
                       const Pointer& rLinkPointer, uint16_t nOptions);
  uint16_t ExecuteDrag(void* pDataObject, const Pointer& rMovePointer, const Pointer& rCopyPointer,
                       uint16_t nOptions) {
    return ExecuteDrag(pDataObject, rMovePointer, rCopyPointer, rCopyPointer, nOptions);
  }

  // Tracking rectangle and tracking mode.
  void ShowTrackingRect(const Rectangle& rRect, uint16_t nFlags);
  void HideTrackingRect();
  void StartTracking(uint16_t nFlags);
  void EndTracking(uint16_t nFlags);
  bool IsTracking() const;

  Bitmap Snapshot();

  // The framework's context of a frame, found from any of its windows.
  void SetModalContext(void* pContext) { pModalContext = pContext; }
  void* GetModalContext() const;

  // What the creation, the dispatch and the derived classes read and keep.
  WindowType GetType() const { return eType; }
  uint16_t GetStyle() const { return nStyle; }
  uint16_t GetWindowHandle() const { return hWindow; }
  void SetWindowHandle(uint16_t hWnd) { hWindow = hWnd; }
  uint32_t GetKindFlags() const { return nKindFlags; }
  bool IsTopLevel() const { return (nKindFlags & WK_TOPLEVEL) != 0; }
  uint8_t nStateBits = 0;
  uint8_t nDefaultBits = 0;
  uint8_t nLookBits = 0;
  uint8_t nInternalBits = 0;
  uint16_t hFocusMemory = 0;
  uint16_t nShowCommand = 5;
  uint16_t nRestoreShowCommand = 5;
  uint16_t nControlId = 0;
  Window* pInnerWindow = nullptr;
  void* pDropTarget = nullptr;
  // The native procedure that the library's subclass replaced.
  intptr_t nPrevWndProc = 0;
  WindowType eLastChildType = WindowType::Default;
  // The window's stored geometry, kept in step by the dispatch.
  int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0, nOutWidth = 0, nOutHeight = 0;
  // The text of a window that keeps it in the object.
  String aOwnText;
  std::unique_ptr<WindowCreateRecord> pCreateRecord;

  // The window device's part.
  uint16_t GetDeviceWindowHandle() const override { return hWindow; }
  uint16_t GetTopLevelWindowPalette() const override;
  bool IsNativeControl() const override { return (nKindFlags & WK_NATIVECONTROL) != 0; }
  void MapModeChanged() override;

  // Offers an event to the parent's PreNotify; non-zero swallows it.
  int32_t OfferToParent(uint16_t nCode, void* pData);
  // The nearest top-level ancestor (kind 0x2) or this one, null without.
  Window* GetTopLevelWindow();
  // The index of a child in the child list, or LIST_ENTRY_NOTFOUND.
  uint32_t GetChildPos(const Window* pChild) const;
  // The background and font of a native control or a dialog, chosen as construction does.
  void SetKindFlags(uint32_t nFlags) { nKindFlags = nFlags; }
  void SetStyleBits(uint16_t nNew) { nStyle = nNew; }
  void SetPalette(uint16_t hPal) { hPalette = hPal; }
  uint16_t GetPalette() const { return hPalette; }
  // WM_ERASEBKGND and WM_CTLCOLOR: the background on a DC the dispatch hands over, and the
  // native brush of the background.
  bool EraseBackground(uint16_t hEraseDC);
  uint16_t GetBackgroundHandle() { return GetBackgroundBrushHandle(); }
  // The visible 3D-bordered children whose frames this window paints; null when none.
  const List* GetBorderedChildren() const { return pBorderedChildren; }

 protected:
  // For derived classes: their own type. The resource form reads the window part of the
  // resource; bFinish false leaves the resource open for the class's own part.
  Window(WindowType eType, Window* pParent, uint16_t nStyle);
  Window(WindowType eType, Window* pParent, const ResourceId& rResId);

  // Sends a NotifyEvent to the parent's Notify; 0 when none was sent.
  int32_t NotifyParent(uint16_t nCode, void* pData);

 private:
  friend class WindowCreator;
  friend class WindowResourcePart;

  void InitWindow(Window* pNewParent);
  void ReadWindowResource(const ResourceId& rResId);
  void Init3DLookAndFont();
  void InvalidateBorderArea(Window* pInParent) const;
  void SetNativeSize(int32_t nNewX, int32_t nNewY, int32_t nNewW, int32_t nNewH, uint16_t nFlags);
  // A shown work window that is minimized or maximized is placed in its restored state.
  void RestoreBeforePlacing();
  bool IsBorderedChild() const;
  void JoinBorderedList();
  void LeaveBorderedList();
  void DrawTrackRect(const Rectangle& rRect, uint16_t nFlags);
  void InvalidateNative(const Rectangle* pRect, bool bErase);

  List* pResourceChildren = nullptr;
  // Where the window's resource is open for the own part of its class, while the resource
  // constructors run.
  ResourceManager* pPartManager = nullptr;
  int16_t nPartDepth = 0;
  Window* pParent = nullptr;
  Cursor* pCursor = nullptr;
  uint32_t nExtraValue = 0;
  Pointer aPointer;
  String aHelpText;
  String aQuickHelpText;
  WindowType eType;
  uint16_t nStyle = 0;
  uint32_t nHelpId = 0;
  uint32_t nUniqueId = 0;
  List* pChildren = nullptr;
  List* pBorderedChildren = nullptr;
  uint16_t hWindow = 0;
  std::unique_ptr<TrackRectState> pTrackRect;
  uint32_t nKindFlags = 0;
  void* pModalContext = nullptr;
};

// Sets the focus to the target again, a little later and at most three times, while it still
// sits on the window that had it.
void StartFocusRetry(uint16_t hTarget, uint16_t hOld);

// The window object of a native window of this task, null for any other.
Window* FindWindowObject(uint16_t hWnd);

// Tilde mnemonics to the native ampersand form and back.
String ToNativeMnemonics(const String& rText);
String FromNativeMnemonics(const String& rText);
