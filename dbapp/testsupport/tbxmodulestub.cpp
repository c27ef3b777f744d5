/*
 * Stands in module slot 23 until the database library is loaded, then hands over to the module
 * which the library puts there. The loader and the note that loading was tried are shared by all
 * the static methods, so creating documents, looking up entries and uninstalling work after the
 * placeholder itself is gone. Install comes first, then Load, and Uninstall resets the state for
 * the next run.
 */
#include "tbxmodulestub.h"

#include <memory>
#include <new>

#include "kutils/string.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentshell.h"

namespace {

// Its address serves as the type's id; the value does not matter.
const char cStubType = 0;

// The library is loaded at most once a run: a failure is remembered until Uninstall.
struct LibraryState {
  std::unique_ptr<LibraryLoader> pLoader;
  bool bTried = false;
};
LibraryState& State() {
  static LibraryState aState;
  return aState;
}

using EntryFunc = void();
using CreateFunc = Shell*(uint16_t);

DocumentShell* MakeQueryDocument(uint16_t nMode) {
  return static_cast<DocumentShell*>(TbxModuleStub::CreateQueryDocument(nMode));
}

DocumentShell* MakeTableDocument(uint16_t nMode) {
  return static_cast<DocumentShell*>(TbxModuleStub::CreateTableDocument(nMode));
}

// The registration callback receives just the factory, so the pattern is a template argument,
// which needs an array with static storage.
template <const char* pPattern>
void RegisterContentFilter(DocumentFactory& rFactory) {
  DocumentFilter* pFilter =
      rFactory.AddFilter(rFactory.GetShortName(), String(), 0, 0, String(), String(), 0, String(),
                         String());
  if (pFilter) pFilter->GetData(0)->SetUrlPattern(String(pPattern));
}

constexpr char kQueryPattern[] = "private:explorer/database/*.pmb#Query:*";
constexpr char kTablePattern[] = "private:explorer/database/*.pmb#Table:*";

}  // namespace

TbxTestModuleStub::TbxTestModuleStub() : TbxModuleBase(nullptr, nullptr, nullptr) {}

TbxTestModuleStub::~TbxTestModuleStub() = default;

TypeId TbxTestModuleStub::StaticType() { return &cStubType; }

bool TbxTestModuleStub::IsA(TypeId aType) const {
  return aType == StaticType() || TbxModuleBase::IsA(aType);
}

TbxTestModuleStub* TbxTestModuleStub::Install(DocumentFactory* pQuery, DocumentFactory* pTable) {
  TbxModuleBase* pOld = GetSlotModule();
  // The slot is emptied before the delete, so it never points at a destroyed module. If the new
  // placeholder cannot be allocated, it stays empty.
  SetSlotModule(nullptr);
  delete pOld;
  auto* pStub = new (std::nothrow) TbxTestModuleStub;
  if (!pStub) return nullptr;
  pStub->pQueryFactory = pQuery;
  pStub->pTableFactory = pTable;
  SetSlotModule(pStub);
  return pStub;
}

Module* TbxTestModuleStub::Load() {
  LibraryState& r = State();
  if (!r.bTried) {
    // Set before the attempt, so that a failed load counts as tried too.
    r.bTried = true;
    r.pLoader.reset(new (std::nothrow) LibraryLoader(String("TBXAPP")));
    // A loader that loaded nothing is dropped, so the other methods need to test the pointer
    // alone.
    if (r.pLoader && !r.pLoader->IsLoaded()) r.pLoader.reset();
    // The library's start deletes this placeholder: nothing of it is used afterwards.
    if (EntryFunc* pInit = reinterpret_cast<EntryFunc*>(GetTbxDllFunction("InitTbxDll"))) pInit();
  }
  TbxModuleBase* pModule = GetSlotModule();
  // When the library's start did not run, the slot still holds this object; the comparison then
  // gives null instead of calling Load on itself without end.
  return pModule && pModule != this ? pModule->Load() : nullptr;
}

void TbxTestModuleStub::Uninstall() {
  LibraryState& r = State();
  // The end entry is code of the library, so it must run before the loader is reset.
  if (EntryFunc* pDeInit = reinterpret_cast<EntryFunc*>(GetTbxDllFunction("DeInitTbxDll")))
    pDeInit();
  r.pLoader.reset();
  r.bTried = false;
  // Without a loaded library the placeholder is still in the slot and is deleted here; after a
  // normal end the pointer is null and the delete does nothing.
  TbxModuleBase* pModule = GetSlotModule();
  SetSlotModule(nullptr);
  delete pModule;
}

LibraryFunction TbxTestModuleStub::GetTbxDllFunction(const String& rName) {
  const LibraryState& r = State();
  if (!r.pLoader) return nullptr;
  String aEntry("_");
  aEntry += rName;
  return r.pLoader->GetFunction(aEntry);
}

bool TbxTestModuleStub::IsLibraryLoaded() { return State().pLoader != nullptr; }

Shell* TbxTestModuleStub::CreateQueryDocument(uint16_t nMode) {
  auto* pCreate = reinterpret_cast<CreateFunc*>(GetTbxDllFunction("CreateObjTbxQueryDocShDll"));
  return pCreate ? pCreate(nMode) : nullptr;
}

Shell* TbxTestModuleStub::CreateTableDocument(uint16_t nMode) {
  auto* pCreate = reinterpret_cast<CreateFunc*>(GetTbxDllFunction("CreateObjTbxTableDocShDll"));
  return pCreate ? pCreate(nMode) : nullptr;
}

void TbxModuleStub::SetUpFactories(DocumentFactory& rQuery, DocumentFactory& rTable) {
  rQuery.Init(String("Query"), 0, &MakeQueryDocument, 0);
  rQuery.SetFilterRegistration(&RegisterContentFilter<kQueryPattern>);
  rTable.Init(String("Table"), 0, &MakeTableDocument, 1);
  rTable.SetFilterRegistration(&RegisterContentFilter<kTablePattern>);
}
