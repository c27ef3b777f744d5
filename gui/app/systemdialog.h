// The base of the common dialogs (file, printer, colour, font): a modal dialog bound to a
// native common dialog while one runs. It centres the native dialog over its owner and is the
// body of the common dialogs' hook procedure; between runs the object keeps its own dialog
// window and its library children there.
#pragma once

#include <cstdint>

#include "app/dialog.h"

class SystemDialog : public ModalDialog {
 public:
  ~SystemDialog() override;

  // The native common dialog becomes the object's window while it runs.
  static void AttachNativeDialog(uint16_t hNative, SystemDialog& rDialog);
  // Moves the native dialog to the centre over the owner while the object has no position
  // of its own, else to that position.
  static void CenterOnParent(uint16_t hNative, SystemDialog& rDialog);
  // The hook procedure's body for the native dialog's messages.
  static intptr_t HookMessage(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

  bool IsAttached() const { return bAttached != 0; }
  uint16_t GetOwnHandle() const { return hOwnWindow; }
  // The code EndDialog stored; the common dialog's Execute answers it.
  int16_t GetCommonEndCode() const { return nCommonEndCode; }
  void SetCommonEndCode(int16_t nCode) { nCommonEndCode = nCode; }

 protected:
  // Only the 3D bit of the style is kept; the dialog has a caption.
  SystemDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  SystemDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId);

 private:
  void Construct();
  void Detach(uint16_t hNative);

  uint16_t hOwnWindow = 0;
  int16_t nCommonEndCode = 0;
  uint8_t bAttached = 0;
};
