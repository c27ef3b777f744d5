// The chart library's entries, bound by the office module by name. Init puts the library's
// module into application data slot 25 in place of the office module's stub; exit takes it
// out again. The forwarded entries log their name and first value and let the counted
// reference they are handed go.
#include <cstdint>
#include <new>

#include "kutils/countedobject.h"
#include "kutils/taskdata.h"
#include "plwchartdocshell.h"
#include "tavfrm/module.h"
#include "tavfrm/suitelog.h"
#include "win16.h"

namespace {

constexpr uint16_t kChartSlot = 25;

Module* pChartModule = nullptr;

void InitChart() {
  LogSuiteCall("plw.Init");
  void** ppSlot = GetAppData(kChartSlot);
  if (!ppSlot || pChartModule) return;
  Module* pStub = static_cast<Module*>(*ppSlot);
  pChartModule = new (std::nothrow) Module(nullptr, 1);
  *ppSlot = pChartModule;
  delete pStub;
}

void ExitChart() {
  LogSuiteCall("plw.DeInit");
  void** ppSlot = GetAppData(kChartSlot);
  if (ppSlot && *ppSlot == pChartModule) *ppSlot = nullptr;
  delete pChartModule;
  pChartModule = nullptr;
}

DocumentShell* CreateChart() {
  LogSuiteCall("plw.CreateDocument");
  return new (std::nothrow) PlwChartDocShell(0);
}

DocumentShell* CreateChartObject(uint16_t nMode) {
  LogSuiteCall("plw.CreateObject", nMode);
  return new (std::nothrow) PlwChartDocShell(nMode);
}

// The first value an entry is given, 0 when it has none.
template <class... A>
intptr_t First(A... aValues) {
  const intptr_t aAll[] = {0, aValues...};
  return sizeof...(A) > 0 ? aAll[1] : 0;
}
template <const char* pName, class... A>
intptr_t Counted(CountedObject* pObject, A... aValues) {
  LogSuiteCall(pName, static_cast<uint32_t>(First(aValues...)));
  if (pObject) pObject->Release();
  return First(aValues...) + 1;
}
template <const char* pName, class... A>
intptr_t Plain(A... aValues) {
  LogSuiteCall(pName, static_cast<uint32_t>(First(aValues...)));
  return First(aValues...) + 1;
}

constexpr char cClipbrd[] = "plw.PlwUpdateClipbrd";
constexpr char cStream[] = "plw.PlwUpdateStream";
constexpr char cUpdate[] = "plw.PlwUpdate";
constexpr char cAttr[] = "plw.PlwUpdateAttr";
constexpr char cPilot[] = "plw.PlwCreateDiagramAutoPilotDlg";
constexpr char cChange[] = "plw.PlwChangeChartData";
constexpr char cOptions[] = "plw.PlwCreateOptionsDlg";
constexpr char cGetData[] = "plw.PlwGetChartData";
constexpr char cNone[] = "plw.PlwNewMemChartNone";
constexpr char cXY[] = "plw.PlwNewMemChartXY";
constexpr char cCopy[] = "plw.PlwNewMemChartCopy";
constexpr char cModel[] = "plw.PlwGetModel";
using V = intptr_t;

const win16::ModuleExport kExports[] = {
    {"_INITPLWDLL", 1, win16::ExportAddress(&InitChart)},
    {"_DEINITPLWDLL", 2, win16::ExportAddress(&ExitChart)},
    {"_CREATEPLWCHARTDOCSHELLDLL", 3, win16::ExportAddress(&CreateChart)},
    {"_CREATEOBJPLWCHARTDOCSHELLDLL", 4, win16::ExportAddress(&CreateChartObject)},
    {"_PLWUPDATECLIPBRD", 10, win16::ExportAddress(&Counted<cClipbrd, V>)},
    {"_PLWUPDATESTREAM", 11, win16::ExportAddress(&Counted<cStream, V, V>)},
    {"_PLWUPDATE", 12, win16::ExportAddress(&Counted<cUpdate, V, V>)},
    {"_PLWUPDATEATTR", 13, win16::ExportAddress(&Counted<cAttr, V, V, V>)},
    {"_PLWCREATEDIAGRAMAUTOPILOTDLG", 14, win16::ExportAddress(&Plain<cPilot, V, V, V, V, V>)},
    {"_PLWCHANGECHARTDATA", 15, win16::ExportAddress(&Plain<cChange, V, V>)},
    {"_PLWCREATEOPTIONSDLG", 16, win16::ExportAddress(&Plain<cOptions, V, V, V>)},
    {"_PLWGETCHARTDATA", 17, win16::ExportAddress(&Counted<cGetData>)},
    {"_PLWNEWMEMCHARTNONE", 18, win16::ExportAddress(&Plain<cNone>)},
    {"_PLWNEWMEMCHARTXY", 19, win16::ExportAddress(&Plain<cXY, V>)},
    {"_PLWNEWMEMCHARTCOPY", 20, win16::ExportAddress(&Plain<cCopy, V>)},
    {"_PLWGETMODEL", 21, win16::ExportAddress(&Counted<cModel>)},
};

}  // namespace

// Bound to this library's own table even in a program that links another module with one.
extern "C" __attribute__((visibility("protected"))) const win16::ExportTable win16_export_table{
    kExports};
