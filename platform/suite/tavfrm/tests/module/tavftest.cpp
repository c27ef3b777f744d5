// A module library as the suite's modules are built: its init entry makes its module and
// registers, for it, an interface over the library's own slot table, a view factory in the
// application's "TestDoc" document factory and a child window; the module's slot answers its
// state with an item of the library's own class. The exit entry deletes the module. Entries
// are exported in upper case.
#include <memory>
#include <new>

#include "kotlib/itemset.h"
#include "kotlib/poolitem.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/module.h"
#include "tavfrm/request.h"
#include "tavfrm/slotrecord.h"
#include "win16/kernel.h"

namespace {

constexpr uint16_t kSlot = 8000;

// An item class whose code lies in this library.
class ModuleItem final : public PoolItem {
 public:
  explicit ModuleItem(uint16_t nId) : PoolItem(nId) {}
  static TypeId StaticType() {
    static const char cType = 0;
    return &cType;
  }
  TypeId GetType() const override { return StaticType(); }
  bool Equals(const PoolItem& r) const override { return r.GetType() == GetType(); }
  std::unique_ptr<PoolItem> Clone() const override {
    return std::unique_ptr<PoolItem>(new (std::nothrow) ModuleItem(Which()));
  }
  std::unique_ptr<PoolItem> Create(Stream&, uint16_t) const override { return Clone(); }
  void Store(Stream&, uint16_t) const override {}
  String GetValueText() const override { return String("module"); }
};

void ExecuteModuleSlot(Shell*, Request& r) {
  (void)r.SetReturnValue(ModuleItem(kSlot));
  r.Done();
}

void ModuleSlotState(Shell*, ItemSet& rState) { (void)rState.Put(ModuleItem(kSlot)); }

const SlotRecord aSlots[] = {
    {kSlot, 0, kSlot, 0, SLOT_NO_MASTER, 0, &ExecuteModuleSlot, &ModuleSlotState, nullptr,
     ".ModuleSlot", ".ModuleSlot", nullptr, &aSlots[0], nullptr, 0, 0},
};

class TestModule final : public Module {
 public:
  TestModule() : Module(nullptr, 1) {}
};

TestModule* pModule = nullptr;

ViewShell* CreateView(ViewFrame*, ViewShell*) { return nullptr; }
void InitView() {}

int InitTavTestDll() {
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp || pModule) return 0;
  pModule = new (std::nothrow) TestModule;
  if (!pModule) return 0;
  auto* pInterface = new (std::nothrow)
      SlotInterface(pModule, "TestModuleShell", ResourceId(0), 950, nullptr, nullptr, aSlots, 1);
  pApp->RegisterInterface(pInterface);
  if (!pApp->CompleteInterface(pInterface)) return 0;
  pModule->SetInterface(pInterface);
  if (DocumentFactory* pDocs = pApp->GetRegistry().FindDocumentFactory("TestDoc"))
    pDocs->AddViewFactory(new (std::nothrow)
                              ViewFactory(pModule, &CreateView, &InitView, 12229, ResourceId(0)));
  pApp->GetRegistry().RegisterChildWindow(pModule, ChildWindowRegistration{nullptr, 10360, 0});
  return 1;
}

void DeInitTavTestDll() {
  delete pModule;
  pModule = nullptr;
}

Module* GetTavTestModule() { return pModule; }

const win16::ModuleExport kExports[] = {
    {"_INITTAVTESTDLL", 1, win16::ExportAddress(&InitTavTestDll)},
    {"_DEINITTAVTESTDLL", 2, win16::ExportAddress(&DeInitTavTestDll)},
    {"_GETTAVTESTMODULE", 3, win16::ExportAddress(&GetTavTestModule)},
};

}  // namespace

extern "C" const win16::ExportTable win16_export_table{kExports};
