// The image library's entries, bound by the office module by name. Init puts the library's
// module into application data slot 26 in place of the office module's stub; exit takes it out
// again. Its documents are the framework's plain document shells. The forwarded entries log
// their name and first value, let the counted reference they are handed go and answer the
// value plus one.
#include <cstdint>
#include <new>

#include "kutils/countedobject.h"
#include "kutils/taskdata.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/module.h"
#include "tavfrm/suitelog.h"
#include "win16.h"

namespace {

constexpr uint16_t kImageSlot = 26;

Module* pImageModule = nullptr;

void InitImage() {
  LogSuiteCall("rst.Init");
  void** ppSlot = GetAppData(kImageSlot);
  if (!ppSlot || pImageModule) return;
  Module* pStub = static_cast<Module*>(*ppSlot);
  pImageModule = new (std::nothrow) Module(nullptr, 1);
  *ppSlot = pImageModule;
  delete pStub;
}

void ExitImage() {
  LogSuiteCall("rst.DeInit");
  void** ppSlot = GetAppData(kImageSlot);
  if (ppSlot && *ppSlot == pImageModule) *ppSlot = nullptr;
  delete pImageModule;
  pImageModule = nullptr;
}

DocumentShell* CreateImage() {
  LogSuiteCall("rst.CreateDocument");
  return new (std::nothrow) DocumentShell(0);
}

DocumentShell* CreateImageObject(uint16_t nMode) {
  LogSuiteCall("rst.CreateObject", nMode);
  return new (std::nothrow) DocumentShell(nMode);
}

template <const char* pName>
intptr_t Counted(CountedObject* pObject, intptr_t n1) {
  LogSuiteCall(pName, static_cast<uint32_t>(n1));
  if (pObject) pObject->Release();
  return n1 + 1;
}
template <const char* pName>
intptr_t Counted2(CountedObject* pObject, intptr_t n1, intptr_t) {
  return Counted<pName>(pObject, n1);
}
template <const char* pName>
intptr_t Plain2(intptr_t n1, intptr_t) {
  LogSuiteCall(pName, static_cast<uint32_t>(n1));
  return n1 + 1;
}

constexpr char cClipbrd[] = "rst.RstUpdateClipbrd";
constexpr char cUpdate[] = "rst.RstUpdate";
constexpr char cBitmap[] = "rst.RstGetBitmap";
constexpr char cUpdateGraphic[] = "rst.RstUpdateGraphic";
constexpr char cGetGraphic[] = "rst.RstGetGraphic";
constexpr char cReplace[] = "rst.RstReplaceGraphic";

const win16::ModuleExport kExports[] = {
    {"_INITRSTDLL", 1, win16::ExportAddress(&InitImage)},
    {"_DEINITRSTDLL", 2, win16::ExportAddress(&ExitImage)},
    {"_CREATERSTDRAWDOCSHELLDLL", 3, win16::ExportAddress(&CreateImage)},
    {"_CREATEOBJRSTDRAWDOCSHELLDLL", 4, win16::ExportAddress(&CreateImageObject)},
    {"_RSTUPDATECLIPBRD", 10, win16::ExportAddress(&Counted<cClipbrd>)},
    {"_RSTUPDATE", 11, win16::ExportAddress(&Counted2<cUpdate>)},
    {"_RSTGETBITMAP", 12, win16::ExportAddress(&Counted<cBitmap>)},
    {"_RSTUPDATEGRAPHIC", 13, win16::ExportAddress(&Counted2<cUpdateGraphic>)},
    {"_RSTGETGRAPHIC", 14, win16::ExportAddress(&Counted<cGetGraphic>)},
    {"_RSTREPLACEGRAPHIC", 15, win16::ExportAddress(&Plain2<cReplace>)},
};

}  // namespace

// Bound to this library's own table even in a program that links another module with one.
extern "C" __attribute__((visibility("protected"))) const win16::ExportTable win16_export_table{
    kExports};
