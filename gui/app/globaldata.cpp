/*
 * Makes and destroys the task's record and hands the lower layers the addresses of their parts
 * inside it. The full class definitions are included because deleting the record runs the
 * destructors of its owning pointers.
 */
#include "app/globaldata.h"

#include <new>

// What the record owns, for its destruction.
#include "app/accelerator.h"
#include "app/dataformattable.h"
#include "app/dragserver.h"
#include "app/exchangelistener.h"
#include "app/idlehandler.h"
#include "app/menu.h"
#include "app/mouseevent.h"
#include "app/olebinding.h"
#include "app/sound.h"
#include "app/systemlook.h"
#include "app/timer.h"
#include "app/timermanager.h"
#include "foundation/brushcache.h"
#include "foundation/dccache.h"
#include "foundation/font.h"
#include "foundation/fontcache.h"
#include "foundation/pencache.h"
#include "foundation/resourcemanager.h"
#include "kutils/international.h"
#include "kutils/keyedtable.h"
#include "kutils/list.h"
#include "kutils/string.h"
#include "output/printer.h"
#include "output/printerqueues.h"

// The empty braces zero the plain fields, and a failed allocation gives null instead of an
// exception.
GlobalData* CreateGlobalData() { return new (std::nothrow) GlobalData{}; }

void DestroyGlobalData(GlobalData* pData) { delete pData; }

// The lower layers' parts: the record is complete only here.
FoundationData* GetFoundationData() {
  // Callers must allow for null, which they get while the task has no record.
  GlobalData* pData = GetGlobalData();
  return pData ? &pData->aFoundation : nullptr;
}

OutputData* GetOutputData() {
  GlobalData* pData = GetGlobalData();
  return pData ? &pData->aOutput : nullptr;
}
