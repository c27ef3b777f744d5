#include "app/globaldata.h"

#include <new>

GlobalData* CreateGlobalData() { return new (std::nothrow) GlobalData{}; }

void DestroyGlobalData(GlobalData* pData) { delete pData; }

// The lower layers' parts: the record is complete only here.
FoundationData* GetFoundationData() {
  GlobalData* pData = GetGlobalData();
  return pData ? &pData->aFoundation : nullptr;
}

OutputData* GetOutputData() {
  GlobalData* pData = GetGlobalData();
  return pData ? &pData->aOutput : nullptr;
}
