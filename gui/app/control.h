// Control: the base of the library's controls. It adds the focus rectangle that a
// library-drawn control shows while it has the focus.
#pragma once

#include <cstdint>

#include "app/deletionguard.h"
#include "app/window.h"
#include "kutils/link.h"
#include "kutils/rectangle.h"

class Image;

class Control : public Window {
 public:
  Control(Window* pNewParent, uint16_t nNewStyle);
  Control(Window* pNewParent, const ResourceId& rNewResId);

  // The focus change handlers, called with the control before the window's own handling.
  void GetFocus() override;
  void LoseFocus() override;
  void SetGetFocusHdl(const Link& rLink) { aGetFocusHdl = rLink; }
  const Link& GetGetFocusHdl() const { return aGetFocusHdl; }
  void SetLoseFocusHdl(const Link& rLink) { aLoseFocusHdl = rLink; }
  const Link& GetLoseFocusHdl() const { return aLoseFocusHdl; }

  // Shows the focus rectangle (output coordinates, inclusive) and hides it again; both
  // XOR-draw, except while the library paints the window, when only the rectangle is kept
  // (the paint handler draws it afterwards).
  void ShowFocus(const Rectangle& rRect);
  void HideFocus();
  bool IsFocusShown() const { return bFocusShown != 0; }
  const Rectangle& GetFocusRect() const { return aFocusRect; }
  // After a paint: draws the shown focus rectangle again on the DC; nothing when none is shown.
  void InvertFocusRect(uint16_t hPaintDC);

  // What the native control reported, as the control classes take it: a button was clicked,
  // an entry selected or double-clicked, the text changed (after the modified flag is set).
  virtual int32_t Click() { return 0; }
  virtual void Select() {}
  virtual void DoubleClick() {}
  virtual void Modify() {}
  // A character typed into a list kind that the key handler let through; true when the
  // control used it (the native control then does not see it).
  virtual bool TypeAhead(uint16_t nChar) {
    (void)nChar;
    return false;
  }
  // The text of an owner-drawn item of a list kind that keeps its entries itself; false when
  // the native item has it.
  virtual bool GetDrawnEntryText(uint16_t nItem, String& rText) const {
    (void)nItem;
    (void)rText;
    return false;
  }
  // The image drawn before that text; null when the entry has none.
  virtual const Image* GetDrawnEntryImage(uint16_t nItem) const {
    (void)nItem;
    return nullptr;
  }
  uint8_t bModified = 0;
  // Watched across every call that reaches a handler link, which may delete the control.
  DeletionNotifier& GetDeletionNotifier() { return aDeletion; }

 protected:
  Control(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  Control(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);

 private:
  // The paint handler marks a running Paint with the focus bit of the default bits.
  bool IsPainting() const { return (nDefaultBits & WD_FOCUSRECT) != 0; }
  void InvertFocusOnWindow();
  void FinishResourceConstruction();

  Link aGetFocusHdl;
  Link aLoseFocusHdl;
  Rectangle aFocusRect{Point(0, 0), Point(RECT_EMPTY, RECT_EMPTY)};
  uint8_t bFocusShown = 0;
  // Tells the guards on the stack that the control went.
  DeletionNotifier aDeletion;
};
