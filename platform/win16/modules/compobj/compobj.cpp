// The module "COMPOBJ": external locks on objects.
#include <map>
#include <type_traits>

#include "win16.h"

namespace win16::compobj {

namespace {

struct CompObjState : MachineState {
  explicit CompObjState(Machine&) {}
  std::map<IUnknown*, int> locks;
};

// In process a lock is a reference held for the caller. Nothing keeps a weak connection to
// the object, so the last unlock lets it go whatever fLastUnlockReleases says.
HRESULT CoLockObjectExternal(IUnknown* pUnk, BOOL fLock, BOOL) {
  Machine* m = Machine::Current();
  if (m == nullptr) return E_UNEXPECTED;
  if (pUnk == nullptr) return E_INVALIDARG;
  std::map<IUnknown*, int>& locks = m->State<CompObjState>().locks;
  if (fLock) {
    pUnk->AddRef();
    ++locks[pUnk];
    return S_OK;
  }
  auto it = locks.find(pUnk);
  if (it == locks.end()) return S_OK;  // never locked: nothing to let go
  if (--it->second == 0) locks.erase(it);
  pUnk->Release();
  return S_OK;
}

static_assert(std::is_same_v<decltype(&CoLockObjectExternal), LPFNCOLOCKOBJECTEXTERNAL>);

// The ordinal is the module's own; programs bind the entry by name.
const ModuleExport kExports[] = {
    {"COLOCKOBJECTEXTERNAL", 1, ExportAddress(&CoLockObjectExternal)},
};

}  // namespace

extern const ExportTable kTable;
const ExportTable kTable{kExports};

}  // namespace win16::compobj
