#include "app/globaldata.h"

#include <new>

GlobalData* CreateGlobalData() { return new (std::nothrow) GlobalData{}; }

void DestroyGlobalData(GlobalData* pData) { delete pData; }
