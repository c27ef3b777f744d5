/*
 * Holds the database slot with a stub and makes the two factories for query and table documents.
 * Install fills the slot, then makes the factories from two constant rows and gives the stub plain
 * pointers to them, while a static structure here owns them. A factory creates a document through
 * its row's function, which asks the bridge for the library's entry of the same name. Uninstall
 * first has the application forget its module, then takes the library down and ends the factories
 * last.
 */
#include "tbxmodulestub.h"

#include <memory>
#include <new>

#include "kutils/string.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/suitelog.h"
#include "tlvapplication.h"
#include "tlvdllbridge.h"

namespace {

const char cStubType = 0;

// The framework's meaning: the filters' flags, the factories' value.
constexpr uint16_t kFilterFlags = 0xB00B;
constexpr uint32_t kFactoryValue = 1;

// The values in which the two factories differ; the code that makes them and registers their
// filters is the same for both.
struct DatabaseKind {
  const char* pShortName;
  uint16_t nNumber;
  DocumentCreateFunc pCreate;
  const char* pFilterName;
  const char* pUrlPattern;
  uint16_t nFactoryId;
};

void RegisterFilters(const DatabaseKind& rKind, DocumentFactory& rFactory) {
  (void)rFactory.AddFilter(String(rKind.pFilterName), String(), kFilterFlags, 0, String("0"),
                           String(), 0, String(), String());
  // The filter just added is fetched back from the factory to receive its URL pattern. Either step
  // may give null, and then the factory goes on without the pattern.
  if (DocumentFilter* pFilter = rFactory.GetFilter(1))
    if (FilterData* pData = pFilter->GetData(0)) pData->SetUrlPattern(String(rKind.pUrlPattern));
  rFactory.SetApplicationName(String("tolvane4"));
  rFactory.SetFactoryId(rKind.nFactoryId);
}

// The rows have static storage, so the registration functions in Install can name them without
// capturing anything.
const DatabaseKind kQuery{"Query", 0, &TbxModuleStub::CreateObjTbxQueryDocShDll, "DBQuery",
                          "private:explorer/database/*.pmb#Query:*", 3202};
const DatabaseKind kTable{"Table", 1, &TbxModuleStub::CreateObjTbxTableDocShDll, "DBTable",
                          "private:explorer/database/*.pmb#Table:*", 3188};

struct Factories {
  std::unique_ptr<DocumentFactory> pQuery;
  std::unique_ptr<DocumentFactory> pTable;
};
// Both pointers are null from the first call on until Install fills them, so the factory getters
// may be called before it.
Factories& GetFactories() {
  static Factories aFactories;
  return aFactories;
}

std::unique_ptr<DocumentFactory> MakeFactory(const DatabaseKind& rKind, FilterRegisterFunc pFunc) {
  std::unique_ptr<DocumentFactory> p(new (std::nothrow) DocumentFactory(GlobalName(), String(),
                                                                        nullptr));
  // Without memory the caller stores a null factory, and its getter then answers null.
  if (!p) return p;
  p->Init(String(rKind.pShortName), kFactoryValue, rKind.pCreate, rKind.nNumber);
  p->SetFilterRegistration(pFunc);
  return p;
}

using CreateEntry = Shell*(uint16_t);

// The entry is looked up by name at each call, and a missing one creates nothing. Its declared
// result is a mere Shell, so IsA has to confirm a document shell before the cast down.
DocumentShell* CreateBy(const char* pEntry, uint16_t nMode) {
  auto* pCreate = GetTbxBridge().GetFunctionAs<CreateEntry>(pEntry);
  Shell* pShell = pCreate ? pCreate(nMode) : nullptr;
  return pShell && pShell->IsA(DocumentShell::StaticType()) ? static_cast<DocumentShell*>(pShell)
                                                            : nullptr;
}

}  // namespace

TbxModuleStub::TbxModuleStub() : TbxModuleBase(nullptr, nullptr, nullptr) {}

TbxModuleStub::~TbxModuleStub() = default;

TypeId TbxModuleStub::StaticType() { return &cStubType; }

bool TbxModuleStub::IsA(TypeId aType) const {
  return aType == StaticType() || TbxModuleBase::IsA(aType);
}

Module* TbxModuleStub::Load() { return GetTbxBridge().LoadModule(StaticType()); }

TbxModuleStub* TbxModuleStub::Install() {
  LogSuiteCall("tlv.Install", APPDATA_TBX_MODULE);
  auto* pStub = new (std::nothrow) TbxModuleStub;
  SetSlotModule(pStub);
  // The factories are made even when the stub could not be; the pointers are then not handed to a
  // module, but the getters still give them.
  Factories& r = GetFactories();
  r.pQuery = MakeFactory(kQuery, [](DocumentFactory& rF) { RegisterFilters(kQuery, rF); });
  r.pTable = MakeFactory(kTable, [](DocumentFactory& rF) { RegisterFilters(kTable, rF); });
  if (pStub) {
    pStub->pQueryFactory = r.pQuery.get();
    pStub->pTableFactory = r.pTable.get();
  }
  return pStub;
}

void TbxModuleStub::Uninstall() {
  LogSuiteCall("tlv.Uninstall", APPDATA_TBX_MODULE);
  // Nothing may reach the module once it is deleted.
  if (TlvApplication* pApp = TlvApplication::Get()) pApp->ForgetDatabaseModule();
  GetTbxBridge().Uninstall(StaticType());
  // The module that took the stub's place has plain pointers to these factories, so they must
  // outlive it and end after the bridge has removed it.
  Factories& r = GetFactories();
  r.pQuery.reset();
  r.pTable.reset();
}

bool TbxModuleStub::InitTbxDll() { return GetTbxBridge().Init(); }
void TbxModuleStub::DeInitTbxDll() { GetTbxBridge().DeInit(); }
LibraryFunction TbxModuleStub::GetTbxDllFunction(const String& rName) {
  return GetTbxBridge().GetFunction(rName);
}

DocumentShell* TbxModuleStub::CreateObjTbxQueryDocShDll(uint16_t nMode) {
  return CreateBy("CreateObjTbxQueryDocShDll", nMode);
}

DocumentShell* TbxModuleStub::CreateObjTbxTableDocShDll(uint16_t nMode) {
  return CreateBy("CreateObjTbxTableDocShDll", nMode);
}

DocumentFactory* TbxModuleStub::GetQueryFactory() { return GetFactories().pQuery.get(); }
DocumentFactory* TbxModuleStub::GetTableFactory() { return GetFactories().pTable.get(); }
