// The formula library's entries, bound by the office module by name. Init puts the library's
// module into application data slot 27 in place of the office module's stub; exit takes it out
// again. Its documents are the framework's plain document shells.
#include <cstdint>
#include <new>

#include "kutils/taskdata.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/module.h"
#include "tavfrm/suitelog.h"
#include "win16.h"

namespace {

constexpr uint16_t kFormulaSlot = 27;

Module* pFormulaModule = nullptr;

void InitFormula() {
  LogSuiteCall("eq.Init");
  void** ppSlot = GetAppData(kFormulaSlot);
  if (!ppSlot || pFormulaModule) return;
  Module* pStub = static_cast<Module*>(*ppSlot);
  pFormulaModule = new (std::nothrow) Module(nullptr, 1);
  *ppSlot = pFormulaModule;
  delete pStub;
}

void ExitFormula() {
  LogSuiteCall("eq.DeInit");
  void** ppSlot = GetAppData(kFormulaSlot);
  if (ppSlot && *ppSlot == pFormulaModule) *ppSlot = nullptr;
  delete pFormulaModule;
  pFormulaModule = nullptr;
}

DocumentShell* CreateFormula() {
  LogSuiteCall("eq.CreateDocument");
  return new (std::nothrow) DocumentShell(0);
}

DocumentShell* CreateFormulaObject(uint16_t nMode) {
  LogSuiteCall("eq.CreateObject", nMode);
  return new (std::nothrow) DocumentShell(nMode);
}

const win16::ModuleExport kExports[] = {
    {"_INITEQDLL", 1, win16::ExportAddress(&InitFormula)},
    {"_DEINITEQDLL", 2, win16::ExportAddress(&ExitFormula)},
    {"_CREATEEQDOCSHELLDLL", 3, win16::ExportAddress(&CreateFormula)},
    {"_CREATEOBJEQDOCSHELLDLL", 4, win16::ExportAddress(&CreateFormulaObject)},
};

}  // namespace

// Bound to this library's own table even in a program that links another module with one.
extern "C" __attribute__((visibility("protected"))) const win16::ExportTable win16_export_table{
    kExports};
