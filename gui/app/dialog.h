// Dialogs: system windows whose native window is a dialog made from an empty template, their
// controls library windows placed as children. Dialog keeps the default button, the OK and
// Cancel buttons and centres itself over its owner on its first showing; ModelessDialog is
// shown like any window; ModalDialog runs modally, in the library's own loop over its owner
// or as a native modal dialog, and answers its end code.
#pragma once

#include <cstdint>
#include <memory>

#include "app/systemwindow.h"

class Dialog : public SystemWindow {
 public:
  Dialog(Window* pNewParent, uint16_t nNewStyle);
  Dialog(Window* pNewParent, const ResourceId& rResId);
  ~Dialog() override;

  // The control id of the default push button, 0 for none.
  uint16_t GetDefaultButtonId() const { return nDefButtonId; }
  void SetDefaultButtonId(uint16_t nId) { nDefButtonId = nId; }
  // The dialog's OKButton and CancelButton (the first of each made in it); null for none.
  Window* GetOKButton() const;
  Window* GetCancelButton() const;
  void SetOKButton(Window* pButton) { pOKButton = pButton; }
  void SetCancelButton(Window* pButton) { pCancelButton = pButton; }
  // A dialog without a native child gets a hidden check box, so that the native dialog
  // manager has a control to work with.
  void MakePlaceholder();

 protected:
  Dialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  Dialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId);

 private:
  // The buttons that the resource made before this class was whole.
  void TakeButtons();

  uint16_t nDefButtonId = 0;
  Window* pOKButton = nullptr;
  Window* pCancelButton = nullptr;
  std::unique_ptr<Window> pPlaceholder;
};

class ModelessDialog : public Dialog {
 public:
  ModelessDialog(Window* pNewParent, uint16_t nNewStyle);
  // Shown unless the resource style keeps it hidden (0x8000).
  ModelessDialog(Window* pNewParent, const ResourceId& rResId);

 protected:
  ModelessDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
};

class ModalDialog : public Dialog {
 public:
  ModalDialog(Window* pNewParent, uint16_t nNewStyle);
  ModalDialog(Window* pNewParent, const ResourceId& rResId);

  // EndDialog(0); true.
  bool OnClose() override;
  // Runs the dialog and answers the end code; -1 or 0 when the native dialog could not run.
  virtual int16_t Execute();
  bool IsInExecute() const { return bInExecute != 0; }
  void EndDialog(int16_t nCode);
  // Whether this run goes through the library's own loop.
  bool IsOwnLoop() const { return bOwnLoop != 0; }

 protected:
  ModalDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  ModalDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId);

  void SetInExecute(bool bOn) { bInExecute = bOn ? 1 : 0; }
  int16_t GetEndCode() const { return nEndCode; }
  void SetEndCode(int16_t nCode) { nEndCode = nCode; }

 private:
  friend bool ShowAsNativeDialog(Window& rWindow, uint16_t hDialog);
  friend void EndNativeDialogShow(Window& rWindow, uint16_t hDialog);

  int16_t RunOwnLoop(Window& rOwner);
  int16_t RunNative(Window* pOwner);

  uint16_t hConstructWindow = 0;  // the native dialog the constructor made
  uint16_t nConstructStyle = 0;
  int16_t nEndCode = 0;
  uint8_t bInExecute = 0;
  uint8_t bOwnLoop = 0;
};

// Where a dialog of the size opens centred over its owner, inside the desktop work area, with
// x on a multiple of 8.
Point ComputeCenteredPosition(Window& rDialog, const Size& rSize);
// Removes every "&" from the window's text.
void StripAmpersands(uint16_t hWnd);

// What Show does for a dialog before its first showing (centring, the placeholder, the close
// command) and for a control parent whose dialog initialisation has not run (the default
// button, the tab stops of the radio groups, the focus on the first tab stop).
void PrepareDialogShow(Window& rWindow);
void InitDialogControls(Window& rWindow, uint16_t hFocus);
// The dialog procedure's part for a modal dialog shown as a native dialog: the window first
// made takes the new native dialog over on WM_INITDIALOG (true when it did) and gets its
// title, position and children back on WM_DESTROY.
bool ShowAsNativeDialog(Window& rWindow, uint16_t hDialog);
void EndNativeDialogShow(Window& rWindow, uint16_t hDialog);
// The creation enters a new OK, Cancel or default push button in its dialog.
void EnterDialogButton(Window& rButton, Window* pParent, bool bDefault);
