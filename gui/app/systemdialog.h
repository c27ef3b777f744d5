// SystemDialog: the base of the library's common dialogs (file, printer, colour, font). The
// object keeps the empty native dialog its construction made, holding the user's own controls;
// while a common dialog of the system runs, the object is bound to that native dialog, its
// user windows are moved into it, and the hook of the derived class routes the messages it
// does not handle itself through HookMessage.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/window.h"

class SystemDialog : public Window {
 public:
  ~SystemDialog() override;

  // The modal run; 1 when the user confirmed, else the hook result.
  virtual int16_t Execute() { return 0; }

  bool IsRunning() const { return bRunning != 0; }
  bool IsInExecute() const { return bExecuting != 0; }
  bool IsAttached() const { return bAttached != 0; }
  uint16_t GetHookResult() const { return nHookResult; }
  void SetHookResult(uint16_t nResult) { nHookResult = nResult; }
  // The empty dialog made at construction, which holds the user windows between runs.
  uint16_t GetOwnHandle() const { return hOwnWindow; }

  // Binds the object to the running native dialog (per-task table).
  static void AttachNativeDialog(uint16_t hNative, SystemDialog& rDialog);
  // Ends the binding as the native dialog's destruction does: the native dialog's position
  // becomes the object's, the user windows go back to the object.
  static void ReleaseNativeDialog(uint16_t hNative);
  // Centred over its parent while the object's position was never set, else at that position.
  static void CenterOnParent(uint16_t hNative, SystemDialog& rDialog);
  // The common routing of a hook: the pre-filter, the help button psh15 and the commands of
  // the user's controls, WM_DESTROY. 1 for WM_INITDIALOG, else 0 unless the pre-filter answered.
  static intptr_t HookMessage(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam);
  // The object bound to a native dialog, null for none.
  static SystemDialog* FromNativeDialog(uint16_t hNative);

  // The user windows go into the native dialog, the visible ones one under the other below
  // the item nBelow, as wide as the widest user text + 12 and at least as OK, as high as OK,
  // at the distance between OK and Cancel. A wider text widens the items of aWiden and the
  // dialog by as much, about its centre while the object's position was never set. Windows
  // of the kinds nSkipKinds are neither measured nor placed. Answers that width.
  int32_t PlaceUserWindows(uint16_t hNative, std::initializer_list<uint16_t> aWiden,
                           uint16_t nBelow, uint32_t nSkipKinds = 0);
  // The user windows become children of the native dialog where they stand.
  void AdoptUserWindows(uint16_t hNative);

 protected:
  // The style keeps its high byte and the 3D bit, and gains the caption bit.
  SystemDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle);
  SystemDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);

  // The frame of every run: the owner found, the wait cursor suspended, the running marks and
  // the modal state; undone by the destructor, which also releases a native dialog still
  // bound. The native call is made inside CallNative, with the 3D look told to leave the
  // dialog alone when the object is not in the 3D look.
  class RunFrame {
   public:
    explicit RunFrame(SystemDialog& rNewDialog);
    ~RunFrame();
    RunFrame(const RunFrame&) = delete;
    RunFrame& operator=(const RunFrame&) = delete;
    uint16_t GetOwner() const { return hOwner; }
    template <class F>
    bool CallNative(F aCall) {
      Before();
      const bool b = aCall();
      After();
      return b;
    }

   private:
    void Before();
    void After();
    SystemDialog& rDialog;
    uint16_t hOwner = 0;
    uint16_t nWaitCount = 0;
  };

  // The user windows: the object's children that are not system windows, in order.
  std::vector<Window*> GetUserWindows() const;
  // The widest text of the user windows (in the native dialog's font) plus 12; 0 for none.
  int32_t MeasureUserWindows(uint16_t hNative, uint32_t nSkipKinds = 0) const;

 private:
  uint16_t hOwnWindow = 0;
  uint16_t nHookResult = 0;
  uint8_t bAttached = 0;
  uint8_t bRunning = 0;
  uint8_t bExecuting = 0;
};

// Geometry of native dialog items, in the dialog's client coordinates.
struct NativeItemRect {
  int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  int32_t Width() const { return nRight - nLeft; }
  int32_t Height() const { return nBottom - nTop; }
};
// The rectangle of a native dialog's item; false without the item.
bool GetNativeItemRect(uint16_t hNative, uint16_t nId, NativeItemRect& rRect);
void SetNativeWindowRect(uint16_t hWnd, int32_t nX, int32_t nY, int32_t nW, int32_t nH);
// Widens (or narrows) the native dialog by nDelta, keeping its centre.
void WidenNativeDialog(uint16_t hNative, int32_t nDelta);

// The controls layer enters the constructor of its file dialog as it loads, for
// Application::CreateFileDialog.
using FileDialogConstructor = SystemDialog* (*)(Window* pParent, uint16_t nStyle);
void SetFileDialogConstructor(FileDialogConstructor pConstruct);
