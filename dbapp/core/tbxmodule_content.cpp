// The module's operations on content objects, browse windows, the data source dialog and the
// address book. They stand on classes of their own (the kinds of content, the browse windows
// of the views, the data source dialog, the address book window); where such a class is not
// part of the module yet, the operation makes and finds nothing.
#include "app/window.h"
#include "core/tbxbrowsewindowfactory.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "tavfrm/frameworkapplication.h"

TbxDbObject* TbxModule::CreateContent(TbeDatabase*, uint16_t, const String&, bool) {
  return nullptr;
}

TbxDbObject* TbxModule::OpenContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                    bool bShowErrors) {
  return CreateContent(pDatabase, nKind, rName, bShowErrors);
}

TbxDbObject* TbxModule::NewTable(TbeDatabase*, const String&, bool) { return nullptr; }
TbxDbObject* TbxModule::NewQuery(TbeDatabase*, const String&, bool) { return nullptr; }
TbxDbObject* TbxModule::NewForm(TbeDatabase*, const String&, bool) { return nullptr; }
TbxDbObject* TbxModule::NewReport(TbeDatabase*, const String&, bool) { return nullptr; }

Window* TbxModule::CreateBrowseWindow(Window* pParent, TbxDbObject& rObject, void* pOwner) {
  TbxBrowseWindowFactory* pFactory = GetBrowseWindowFactory();
  if (!pFactory) return nullptr;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  // The window's controllers bind to the application's slots as it is made: they are told
  // once, when it is whole.
  if (pApp) pApp->GetBindings().EnterUpdate();
  Window* pWindow = pFactory->CreateBrowseWindow(pParent, rObject, pOwner);
  if (pApp) pApp->GetBindings().LeaveUpdate();
  if (pWindow && pServices) pServices->SetBrowsedObject(&rObject);
  return pWindow;
}

TypeId TbxModule::GetBrowseWindowType(const TbxDbObject& rObject) {
  TbxBrowseWindowFactory* pFactory = GetBrowseWindowFactory();
  return pFactory ? pFactory->GetBrowseWindowType(rObject) : nullptr;
}

ToolBox* TbxModule::TakeBrowseToolBox(TbxDbObject& rObject) {
  if (!pServices) return nullptr;
  TbxDbObject* pCurrent = pServices->GetBrowsedObject();
  TbxBrowseWindowFactory* pFactory = GetBrowseWindowFactory();
  ToolBox* pToolBox = nullptr;
  if (pCurrent && pFactory && pFactory->GetBrowseWindowType(rObject))
    pToolBox = pFactory->GetBrowseToolBox(*pCurrent);
  pServices->SetBrowsedObject(nullptr);
  return pToolBox;
}

TbxDbObject* TbxModule::OpenAddressSource(bool, uint16_t) { return nullptr; }

bool TbxModule::OpenAddressBook(bool, bool) { return pAddressBook != nullptr; }

void TbxModule::CloseAddressBook() {
  if (!pAddressBook) return;
  pAddressBook->Hide();
  delete pAddressBook;
  pAddressBook = nullptr;
}

void TbxModule::SearchAddress(const String&, uint16_t) {}
void TbxModule::NewAddress(const String&, uint16_t) {}

uint32_t TbxModule::LookupAddress(const String&, String& rResult, uint16_t, uint16_t& rVariant) {
  rResult = String();
  rVariant = 0;
  return 0;
}
