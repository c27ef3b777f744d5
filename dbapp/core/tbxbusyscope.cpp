/*
 * Works with levels instead of paired calls: nFound is the count outside the bracket and nFound +
 * 1 the count inside it.
 */
#include "core/tbxbusyscope.h"

#include "core/tbxmodule.h"

TbxBusyScope::TbxBusyScope() : TbxBusyScope(TbxModule::Get()) {}

TbxBusyScope::TbxBusyScope(TbxModule* pNewModule) : pModule(pNewModule) {
  if (!pModule) return;
  nFound = pModule->GetBusyCount();
  pModule->BeginBusy();
}

TbxBusyScope::~TbxBusyScope() { RestoreTo(nFound); }

void TbxBusyScope::Suspend() { RestoreTo(nFound); }

void TbxBusyScope::Resume() {
  // With nFound 2, Suspend leaves 2 and Resume makes it 3; a second Resume finds 3 and changes
  // nothing.
  if (pModule && pModule->GetBusyCount() <= nFound) RestoreTo(nFound + 1);
}

void TbxBusyScope::Reset() {
  if (pModule) pModule->ResetBusy();
}

void TbxBusyScope::RestoreTo(uint32_t nLevel) {
  if (!pModule) return;
  while (pModule->GetBusyCount() > nLevel) pModule->EndBusy();
  while (pModule->GetBusyCount() < nLevel) pModule->BeginBusy();
}
