// A floating window: a small tool window owned by a frame, with a thin frame and a small
// caption of its own drawing (a close button at the left end, an optional roll-up button at the
// right end that shrinks it to its caption). It can track its own resizing, so that its contents
// may snap the size, and can run in popup mode: opened beside an anchor like a menu, it holds
// the mouse, passes the mouse to its children, closes on a click elsewhere and can be torn off
// into a free floating window by dragging it away.
#pragma once

#include <cstdint>
#include <memory>

#include "app/systemwindow.h"
#include "app/timer.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"

class DockingWindow;
struct UserEvent;

// Floating window style (beside WB_BORDER, WB_SIZEABLE, WB_MOVEABLE for the caption and
// WB_CLOSEABLE).
constexpr uint16_t WB_ROLLABLE = 0x0080;
constexpr uint16_t WB_OWNSIZETRACKING = 0x0200;
// Activates like a normal window: its caption follows its own activation.
constexpr uint16_t WB_OWNACTIVATION = 0x0800;

// StartPopupMode: tear-off allowed, the side to open on, only the last side tried (no
// clamping), no zoom across the side, no zoom at all.
constexpr uint16_t POPUP_ALLOWTEAROFF = 0x0001;
constexpr uint16_t POPUP_DOWN = 0x0010;
constexpr uint16_t POPUP_UP = 0x0020;
constexpr uint16_t POPUP_LEFT = 0x0040;
constexpr uint16_t POPUP_RIGHT = 0x0080;
constexpr uint16_t POPUP_NOCROSSZOOM = 0x0100;
constexpr uint16_t POPUP_NOAUTOARRANGE = 0x0200;
constexpr uint16_t POPUP_NOANIMATION = 0x0400;
// EndPopupMode: cancelled, torn off (the window stays open), without the end request (the
// mode stays active), without ending the popups left on the stack.
constexpr uint16_t POPUPEND_CANCEL = 0x0001;
constexpr uint16_t POPUPEND_TEAROFF = 0x0002;
constexpr uint16_t POPUPEND_NOENDREQUEST = 0x0004;
constexpr uint16_t POPUPEND_KEEPSTACK = 0x0008;

// What the popup mode asks of the tool box whose item opens it; the tool box answers it.
class PopupAnchor {
 public:
  // The id of the current item, 0 for none.
  virtual uint16_t GetCurItemId() const = 0;
  // The item's rectangle in the tool box's output coordinates.
  virtual Rectangle GetItemRect(uint16_t nId) = 0;
  // Ends the pressed item: bKeep leaves it drawn pressed and only lets go of the mouse.
  virtual void StopItemTracking(bool bKeep) = 0;
  virtual bool IsHorizontal() const = 0;
  virtual bool IsFloatingMode() const = 0;
  virtual uint16_t GetAlign() const = 0;
  virtual Window& GetAnchorWindow() = 0;

 protected:
  ~PopupAnchor() = default;
};

struct PopupModeState;

class FloatingWindow : public SystemWindow {
 public:
  FloatingWindow(Window* pNewParent, uint16_t nNewStyle);
  // From a resource: the window part, then the floating window's flags, its map unit, the
  // roll-up output size and whether it starts rolled up; shown unless the resource keeps it
  // hidden.
  FloatingWindow(Window* pNewParent, const ResourceId& rResId);
  ~FloatingWindow() override;

  Size GetOutputSizePixel() const override;
  void MouseMove(const MouseEvent& rEvent) override;
  void MouseButtonDown(const MouseEvent& rEvent) override;
  void MouseButtonUp(const MouseEvent& rEvent) override;
  void Tracking(const TrackingEvent& rEvent) override;
  int32_t Notify(NotifyEvent& rEvent) override;
  // After the roll-up button or a caption double click changed the roll-up state.
  virtual void OnTitleButton();
  // The popup mode ended; the default answers the popup-end link.
  virtual int32_t OnEndRequest();
  // Own size tracking proposes an output size, which may be changed here.
  virtual void Resizing(Size& rSize);

  void RollUp();
  void RollDown();
  bool IsRolledUp() const { return (nStateBits2 & kRolledUp) != 0; }
  void SetRollUpOutputSize(const Size& rSize);
  const Size& GetRollUpOutputSize() const { return aRollUpOutSize; }
  void SetMinOutputSize(const Size& rSize) { aMinOutSize = rSize; }
  Size GetMinOutputSize() const override { return aMinOutSize; }
  void ShowCaption(bool bShow);
  bool HasCaption() const { return (nStyleBits2 & kCaption) != 0; }
  // The frame the window belongs to.
  Window* GetFrameWindow() const { return pFrameWindow; }

  // Popup mode; the anchor is in screen pixels.
  void StartPopupMode(const Rectangle& rAnchor, uint16_t nFlags);
  void StartPopupModeFromToolBox(PopupAnchor& rToolBox, uint16_t nFlags);
  void EndPopupMode(uint16_t nFlags);
  bool IsInPopupMode() const { return (nStyleBits2 & kPopupMode) != 0; }
  bool IsPopupModeCancelled() const { return (nStyleBits2 & kCancelled) != 0; }
  bool IsTornOff() const { return (nExtraBits & kTornOff) != 0; }
  void SetPopupEndLink(const Link& rLink) { aPopupEndHdl = rLink; }
  const Link& GetPopupEndLink() const { return aPopupEndHdl; }

  // The docking window a wrapper hosts; null for other floating windows.
  DockingWindow* GetHostedWindow() const { return pHostedWindow; }
  // The frame's widths: left, top (with the caption), right, bottom.
  void GetFrameWidths(int32_t& rLeft, int32_t& rTop, int32_t& rRight, int32_t& rBottom) const;
  // The frame's widths of a floating window made with the style bits (WB_BORDER, WB_MOVEABLE).
  static void GetFrameWidthsFor(uint16_t nStyle, bool b3DLook, int32_t& rLeft, int32_t& rTop,
                                int32_t& rRight, int32_t& rBottom);
  // The outer size for an output size.
  Size OuterSizeFor(const Size& rOutSize) const;

 protected:
  void SetHostedWindow(DockingWindow* pWindow) { pHostedWindow = pWindow; }

 private:
  friend bool FloatingFramePreFilter(Window& rWindow, uint16_t nMsg, uint16_t wParam,
                                     intptr_t lParam, intptr_t& rResult);
  friend struct FloatingFrame;
  friend void RollDownBeforeResize(Window& rWindow);

  // State bits.
  static constexpr uint8_t kOtherFrame = 0x01;
  static constexpr uint8_t kCloseHeld = 0x02;
  static constexpr uint8_t kClosePressed = 0x04;
  static constexpr uint8_t kRollHeld = 0x20;
  static constexpr uint8_t kRollPressed = 0x40;
  static constexpr uint8_t kRolledUp = 0x80;
  // Style bits.
  static constexpr uint8_t kOwnSizing = 0x01;
  static constexpr uint8_t kRollButton = 0x02;
  static constexpr uint8_t kCaption = 0x04;
  static constexpr uint8_t kBorder = 0x08;
  static constexpr uint8_t kSizeable = 0x10;
  static constexpr uint8_t kOwnTracking = 0x20;
  static constexpr uint8_t kPopupMode = 0x40;
  static constexpr uint8_t kCancelled = 0x80;
  // Extra bits.
  static constexpr uint8_t kTornOff = 0x01;

  void InitFloating(uint16_t nStyle);
  int32_t TitleButtonTimeout(Timer* pTimer);
  int32_t PopupEndEvent(void* pData);
  void LayoutCaption();
  // The popup mode's mouse: mapped to the screen, passed to the children.
  void PassToChildren(const MouseEvent& rEvent, uint16_t nKind);
  void StopPopupDrag();
  void ShowPopupDragRect(const Point& rScreen);
  bool IsInsidePopup(const Point& rScreen) const;

  Link aPopupEndHdl;
  Window* pNextPopup = nullptr;  // a FloatingWindow
  DockingWindow* pHostedWindow = nullptr;
  PopupAnchor* pOpeningToolBox = nullptr;
  std::unique_ptr<PopupModeState> pPopupState;
  UserEvent* pEndEvent = nullptr;
  Timer aButtonTimer;
  // Screen rectangles (exclusive right and bottom), laid out with the caption.
  int16_t aWindowRect[4] = {};
  int16_t aCaptionRect[4] = {};
  int16_t aRollRect[4] = {};
  int16_t aCloseRect[4] = {};
  Size aRollUpOutSize;
  Size aNormalSize;
  Size aNormalOutSize;
  Size aMinOutSize;
  Window* pFrameWindow = nullptr;
  uint8_t nStateBits2 = 0;
  uint8_t nStyleBits2 = 0;
  uint8_t nExtraBits = 0;
  uint8_t bActiveLook = 0;
};

// The frame handling of every floating window, run before the window procedure's own table:
// true when it answered the message (its answer in rResult).
bool FloatingFramePreFilter(Window& rWindow, uint16_t nMsg, uint16_t wParam, intptr_t lParam,
                            intptr_t& rResult);
// TrackFrame's hit code of the docking drag (the caption's); the border hit codes 10 to 17
// (left, right, top, top left, top right, bottom, bottom left, bottom right) size.
constexpr uint16_t TRACKFRAME_DOCKING = 2;
// Tracks the pointer without taking messages until the mouse button goes up: resizing a
// floating window (a border hit code) or dragging a docking window (HTCAPTION).
void TrackFrame(FloatingWindow* pFloating, DockingWindow* pDocking, uint16_t nHitCode);
// A rolled-up floating window rolls down before its size is set.
void RollDownBeforeResize(Window& rWindow);
