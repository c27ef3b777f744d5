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
#include "app/intlsection.h"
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

// The start's and the end's steps are numbered in their order; a watching host hears of each.
void StartStep(const GlobalData& r, uint16_t nStep) {
  if (r.pfnLibraryStep) r.pfnLibraryStep(false, nStep);
}
void EndStep(const GlobalData& r, uint16_t nStep) {
  if (r.pfnLibraryStep) r.pfnLibraryStep(true, nStep);
}

// The start after the classes, in its order. Every step runs, each object left null when its
// memory cannot be had; the answer says whether all of them were made.
bool MakeTaskObjects(GlobalData& r) {
  r.aFoundation.nLanguage = 0;
  r.aFoundation.pResourceData.reset(CreateResourceManagerData());
  StartStep(r, 4);

  UpdateSystemColors(true);
  ReadSystemLook();
  ReadIntlSection();
  ReadKeyboardLayout();
  StartStep(r, 5);

  r.nOptions = 1;
  r.aDDEClientName[0] = 0;
  r.pPendingOpen.reset();
  r.pPendingPrint.reset();
  r.bInCommandLine = 0;
  r.pfnPostedEvent = &DeliverPostedEvent;
  StartStep(r, 6);

  InstallMessageFilterHook();
  StartStep(r, 7);

  MakeOwned(r.aOutput.pPrinterList);
  MakeOwned(r.aFoundation.pDCCache);
  const bool bNativeObjects = StartNativeObjects();
  StartStep(r, 8);

  r.bAutoMenuAccel = 1;
  MakeOwned(r.pAccelList);
  MakeOwned(r.pControlTable);
  MakeOwned(r.pDialogTable);
  MakeOwned(r.pMenuTable);
  MakeOwned(r.pCommandTable);
  MakeOwned(r.pPopupStack);
  r.bCursorShown = 1;
  StartStep(r, 9);

  RegisterGetWinMsg();
  StartStep(r, 10);
  MakeMouseState();
  // The drag server's state belongs with the mouse's.
  StartDragServer();
  StartStep(r, 11);

  const FoundationData& f = r.aFoundation;
  return bNativeObjects && f.pResourceData && r.aOutput.pPrinterList && f.pDCCache && f.pPenCache &&
         f.pBrushCache && f.pFontCache && f.pAppFont && f.pControlFont && r.pControlTable &&
         r.pAccelList && r.pDialogTable && r.pMenuTable && r.pCommandTable && r.pPopupStack &&
         r.pMouseTimer && r.pLastMouseEvent;
}

// The end's steps, in its order; they cope with whatever a start left null.
void FreeTaskObjects(GlobalData& r) {
  FreeResourceMenu();
  EndStep(r, 1);
  r.aOutput.pInternational.reset();
  EndStep(r, 2);
  RemoveMessageFilterHook();
  r.pPendingOpen.reset();
  r.pPendingPrint.reset();
  r.pfnPostedEvent = nullptr;
  CloseHelpWindow(true);
  EndStep(r, 3);

  // The accelerator list goes with its links; the accelerators are the application's. The
  // floating windows' list holds no window of its own.
  r.pRegistry.reset();
  r.pFloatingList.reset();
  r.pAppName.reset();
  r.aFoundation.pAppFont.reset();
  r.aFoundation.pControlFont.reset();
  r.pAccelList.reset();
  r.pControlTable.reset();
  r.pDialogTable.reset();
  r.pSystemDialogTable.reset();
  EndStep(r, 4);

  // The idle handler's timer and the other timers of the library go before the timer
  // manager.
  r.pIdleHandler.reset();
  r.pFocusRetryTimer.reset();
  FreeWindowListTimer();
  FreeMouseStateAndTimers();
  EndStep(r, 5);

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
  EndStep(r, 6);

  FreePrinterQueues();
  FreeSoundModule(r.pSoundModule);
  EndStep(r, 7);
  if (r.b3DLookInstalled) Disable3DLook();
  FreeMenuCheckBitmap();
  EndStep(r, 8);
  FreeMDIMenus();
  EndStep(r, 9);
  // The DC cache goes first: its bitmap DCs hold the system palette, which the end of the
  // native objects deletes with the caches; the system-colour objects outlive the caches that
  // share them.
  r.aFoundation.pDCCache.reset();
  EndNativeObjects();
  EndStep(r, 10);
  DeleteSystemColorObjects();
  EndStep(r, 11);

  ReleaseOle();
  r.aOutput.pPrinterList.reset();
  EndStep(r, 12);

  r.pSettings.reset();
  r.aFoundation.pResourceData.reset();
  EndStep(r, 13);

  RestorePointerAndCaret();
  EndStep(r, 14);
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
  StartStep(*pData, 1);

  StartWinVersion();
  StartStep(*pData, 2);

  // A failed class ends the start at once; nothing is made before the classes.
  if (!RegisterLibraryClasses()) return false;
  StartStep(*pData, 3);

  // An object that cannot be had fails the start: what was made is freed again, and the task
  // keeps the fields the host filled.
  if (MakeTaskObjects(*pData)) {
    StartStep(*pData, 12);
    return true;
  }
  FreeTaskObjects(*pData);
  return false;
}

void LibraryEnd() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;
  FreeTaskObjects(*pData);
  // The record goes with the task's end: the watcher hears of it before.
  EndStep(*pData, 15);
  EndTask();
}
