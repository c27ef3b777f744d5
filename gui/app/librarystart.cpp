#include "app/librarystart.h"

#include <memory>
#include <new>

#include "app/accelerator.h"
#include "app/appevent.h"
#include "app/dataformattable.h"
#include "app/dragserver.h"
#include "app/eventlibrary.h"
#include "app/exchangelistener.h"
#include "app/globaldata.h"
#include "app/helptextwindow.h"
#include "app/idlehandler.h"
#include "app/look3d.h"
#include "app/menu.h"
#include "app/olebinding.h"
#include "app/sound.h"
#include "app/systemlook.h"
#include "foundation/color.h"
#include "foundation/dccache.h"
#include "foundation/libraryentry.h"
#include "foundation/nativeobjects.h"
#include "foundation/resourcemanager.h"
#include "kutils/international.h"
#include "kutils/keyedtable.h"
#include "kutils/list.h"
#include "kutils/string.h"
#include "output/printer.h"
#include "output/printerqueues.h"

namespace {

template <class T>
void MakeOwned(std::unique_ptr<T>& rpObject) {
  rpObject.reset(new (std::nothrow) T);
}

// The start after the classes, in its order. Every step runs, each object left null when its
// memory cannot be had; the answer says whether all of them were made.
bool MakeTaskObjects(GlobalData& r) {
  r.aFoundation.nLanguage = 0;
  r.aFoundation.pResourceData.reset(CreateResourceManagerData());

  UpdateSystemColors(true);
  ReadSystemLook();
  ReadKeyboardLayout();

  r.nOptions = 1;
  r.aDDEClientName[0] = 0;
  r.pPendingOpen.reset();
  r.pPendingPrint.reset();
  r.bInCommandLine = 0;
  r.pfnPostedEvent = &DeliverPostedEvent;

  InstallMessageFilterHook();

  MakeOwned(r.aOutput.pPrinterList);
  MakeOwned(r.aFoundation.pDCCache);
  const bool bNativeObjects = StartNativeObjects();

  r.bAutoMenuAccel = 1;
  MakeOwned(r.pAccelList);
  MakeOwned(r.pControlTable);
  MakeOwned(r.pDialogTable);
  MakeOwned(r.pMenuTable);
  MakeOwned(r.pCommandTable);
  MakeOwned(r.pPopupStack);
  r.bCursorShown = 1;

  RegisterGetWinMsg();
  MakeMouseState();
  StartDragServer();

  const FoundationData& f = r.aFoundation;
  return bNativeObjects && f.pResourceData && r.aOutput.pPrinterList && f.pDCCache && f.pPenCache &&
         f.pBrushCache && f.pFontCache && f.pAppFont && f.pControlFont && r.pControlTable &&
         r.pAccelList && r.pDialogTable && r.pMenuTable && r.pCommandTable && r.pPopupStack &&
         r.pMouseTimer && r.pLastMouseEvent;
}

// The end's steps, in its order; they cope with whatever a start left null.
void FreeTaskObjects(GlobalData& r) {
  FreeResourceMenu();
  r.aOutput.pInternational.reset();
  RemoveMessageFilterHook();
  r.pPendingOpen.reset();
  r.pPendingPrint.reset();
  r.pfnPostedEvent = nullptr;
  CloseHelpWindow(true);

  // Registry, floating windows, application name, fonts: with their owners. The accelerator
  // list goes with its links; the accelerators are the application's.
  r.pRegistry.reset();
  r.pAccelList.reset();
  // System dialogs: with their owner.
  r.pControlTable.reset();
  r.pDialogTable.reset();
  r.pSystemDialogTable.reset();

  r.pAppName.reset();
  // The idle handler's timer and the window list's go before the timer manager.
  r.pIdleHandler.reset();
  FreeWindowListTimer();
  FreeMouseStateAndTimers();

  r.pMenuTable.reset();
  r.pCommandTable.reset();
  r.pPopupStack.reset();
  r.pFormatTable.reset();
  EndDragServer();
  r.pClipboardListeners.reset();
  r.pDragListeners.reset();
  // The queue printers still waiting for their deletion go before the print-job table they
  // leave.
  r.aOutput.pPrinterTrash.reset();
  r.aOutput.pPrintJobTable.reset();

  FreePrinterQueues();
  FreeSoundModule(r.pSoundModule);
  if (r.b3DLookInstalled) Disable3DLook();
  FreeMenuCheckBitmap();
  FreeMDIMenus();
  // The DC cache goes first: its bitmap DCs hold the system palette, which the end of the
  // native objects deletes; the system-colour objects outlive the caches that share them.
  r.aFoundation.pDCCache.reset();
  EndNativeObjects();
  DeleteSystemColorObjects();

  ReleaseOle();
  // The system palette: with its owner.
  r.aOutput.pPrinterList.reset();

  r.pSettings.reset();
  r.aFoundation.pResourceData.reset();

  RestorePointerAndCaret();
  // Last: the library's own cursors and bitmaps belong to it.
  FreeOwnModule();
}

}  // namespace

int LibMain(uint16_t hInstance, uint16_t nDataSegment, uint16_t nHeapSize, const char*) {
  EnterLibrary(hInstance, nDataSegment, nHeapSize);
  RegisterGlobalData(&CreateGlobalData, &DestroyGlobalData);
  return 1;
}

int WEP(int) { return 1; }

bool LibraryStart() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return false;
  StartTask();

  StartWinVersion();

  // A failed class ends the start at once; nothing is made before the classes.
  if (!RegisterLibraryClasses()) return false;

  // An object that cannot be had fails the start: what was made is freed again, and the task
  // keeps the fields the host filled.
  if (MakeTaskObjects(*pData)) return true;
  FreeTaskObjects(*pData);
  return false;
}

void LibraryEnd() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  FreeTaskObjects(*pData);
  EndTask();
}
