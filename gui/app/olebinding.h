// OLE 2, bound at run time: the library loads "ole2.dll" and "compobj.dll" by name on the first
// drop enabling or drag start of a task and binds the few entry points it needs; without them
// the library's own drag protocol serves. The exchange objects between windows and OLE (the
// data object, the drop source and the drop target over the library's clipboard formats) live
// in olebinding_sys.cpp.
#pragma once

#include <cstdint>

class Pointer;
class Window;

struct OleBinding {
  uint8_t bAvailable = 0;
  uint8_t bUninitialize = 0;  // OleInitialize answered S_OK: the release uninitializes
  uint16_t hOle2 = 0;
  uint16_t hCompObj = 0;
  uint8_t bFreeOle2 = 1;
  uint8_t bFreeCompObj = 1;
  // The entry points, as GetProcAddress gave them.
  void* pBuildVersion = nullptr;
  void* pInitialize = nullptr;
  void* pReleaseStgMedium = nullptr;
  void* pDoDragDrop = nullptr;
  void* pRegisterDragDrop = nullptr;
  void* pUninitialize = nullptr;
  void* pRevokeDragDrop = nullptr;
  void* pLockObjectExternal = nullptr;
};

// The task's binding, tried once per task; null when OLE 2 is not usable.
OleBinding* BindOle();
// The binding when it was made, without trying.
OleBinding* GetOleBinding();
// Library end: uninitializes and frees the libraries the binding loaded.
void ReleaseOle();

// The window's drop-target holder: registered with OLE for the window, or revoked and freed.
void* MakeWindowDropTarget(Window& rWindow);
void FreeWindowDropTarget(void* pHolder);
// A window goes: its holder is freed and the drag server forgets it as the drop target.
void ForgetDropWindow(Window& rWindow);

// The OLE drag of Window::ExecuteDrag: from item 0 of the drag server, or from the caller's
// IDataObject when one is given. The drop action, 0 when nothing was dropped.
uint16_t ExecuteOleDrag(Window& rWindow, void* pDataObject, const Pointer& rMove,
                        const Pointer& rCopy, const Pointer& rLink, uint16_t nOptions);
