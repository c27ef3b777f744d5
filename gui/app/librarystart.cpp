#include "app/librarystart.h"

#include <new>

#include "app/eventlibrary.h"
#include "app/globaldata.h"
#include "foundation/color.h"
#include "foundation/dccache.h"
#include "foundation/nativeobjects.h"
#include "foundation/resourcemanager.h"
#include "international.h"
#include "keyedtable.h"
#include "list.h"
#include "string.h"

namespace {

// Library-wide, the same for every task; plain values, set by the start.
uint16_t hLibInstance = 0;

template <class T>
void DeleteAndClear(T*& rpObject) {
  delete rpObject;
  rpObject = nullptr;
}

}  // namespace

int LibMain(uint16_t hInstance, uint16_t, uint16_t, const char*) {
  hLibInstance = hInstance;
  RegisterGlobalData(&CreateGlobalData, &DestroyGlobalData);
  return 1;
}

int WEP(int) { return 1; }

uint16_t GetLibraryInstance() { return hLibInstance; }

bool LibraryStart() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return false;
  StartTask();

  StartWinVersion();

  // A failed class ends the start at once; nothing made so far is undone.
  if (!RegisterLibraryClasses()) return false;

  pData->aFoundation.nLanguage = 0;
  pData->aFoundation.pResourceData = CreateResourceManagerData();

  UpdateSystemColors(true);
  // System look settings: with their owner.
  ReadKeyboardLayout();

  pData->nOptions = 1;
  pData->aDDEClientName[0] = 0;
  // Pending open and print requests and the command-line flag: with the application events.

  InstallMessageFilterHook();

  pData->aOutput.pPrinterList = new (std::nothrow) List;
  pData->aFoundation.pDCCache = new (std::nothrow) DCCache;
  StartNativeObjects();

  pData->bAutoMenuAccel = 1;
  // Accelerator list: with the accelerators.
  pData->pControlTable = new (std::nothrow) KeyedTable;
  pData->pDialogTable = new (std::nothrow) KeyedTable;
  pData->pMenuTable = new (std::nothrow) KeyedTable;
  pData->pCommandTable = new (std::nothrow) KeyedTable;
  pData->pPopupStack = new (std::nothrow) List;
  pData->bCursorShown = 1;

  RegisterGetWinMsg();
  MakeMouseState();
  return true;
}

void LibraryEnd() {
  GlobalData* pData = GetGlobalData();
  if (!pData) return;

  // Resource menu: with the menus.
  DeleteAndClear(pData->aOutput.pInternational);
  RemoveMessageFilterHook();
  // Quick-help window: with its owner.

  // Registry, floating windows, application name, fonts, accelerators, system dialogs: with
  // their owners.
  DeleteAndClear(pData->pControlTable);
  DeleteAndClear(pData->pDialogTable);

  // Idle handler: with its owner, before the timer manager.
  FreeMouseStateAndTimers();

  DeleteAndClear(pData->pMenuTable);
  DeleteAndClear(pData->pCommandTable);
  DeleteAndClear(pData->pPopupStack);
  // Clipboard formats, drag server, drop lists, print jobs: with their owners.

  // Printer data, sound, 3D look, check bitmap: with their owners.
  FreeMDIMenus();
  // The DC cache goes first: its bitmap DCs hold the system palette, which the end of the
  // native objects deletes; the system-colour objects outlive the caches that share them.
  DeleteAndClear(pData->aFoundation.pDCCache);
  EndNativeObjects();
  DeleteSystemColorObjects();

  // OLE 2 and the system palette: with their owners.
  DeleteAndClear(pData->aOutput.pPrinterList);

  // System look settings: with their owner.
  ResourceManagerData* pResData = pData->aFoundation.pResourceData;
  pData->aFoundation.pResourceData = nullptr;
  DestroyResourceManagerData(pResData);

  RestorePointerAndCaret();

  EndTask();
}
