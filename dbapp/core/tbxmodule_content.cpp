// The module's operations on content objects, browse windows, the data source dialog and the
// address book. They stand on classes of their own (the kinds of content, the browse windows
// of the views, the data source dialog, the address book window); where such a class is not
// part of the module yet, the operation makes and finds nothing.
#include <new>
#include <string>

#include "app/window.h"
#include "core/tbxbrowsewindowfactory.h"
#include "core/tbxdbobject.h"
#include "core/tbxformobject.h"
#include "core/tbxmodule.h"
#include "core/tbxqueryobject.h"
#include "core/tbxreportobject.h"
#include "core/tbxservices.h"
#include "core/tbxtableobject.h"
#include "core/tbxtext.h"
#include "tavfrm/frameworkapplication.h"
#include "tbelib.h"

namespace {

// An object whose error record could not be made is never handed out.
TbxDbObject* Usable(TbxDbObject* pObject) {
  if (pObject && !pObject->IsUsable()) {
    pObject->Release();
    return nullptr;
  }
  return pObject;
}

}  // namespace

TbxDbObject* TbxModule::CreateContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                      bool bShowErrors) {
  if (!pDatabase) return nullptr;
  switch (nKind) {
    case TBX_CONTENT_TABLE:
      return Usable(new (std::nothrow) TbxTableObject(pDatabase, rName, false, bShowErrors));
    case TBX_CONTENT_QUERY:
      return Usable(new (std::nothrow) TbxQueryObject(pDatabase, rName, false, bShowErrors));
    case TBX_CONTENT_FORM:
      return Usable(new (std::nothrow) TbxFormObject(pDatabase, rName, false, bShowErrors));
    case TBX_CONTENT_REPORT:
      return Usable(new (std::nothrow) TbxReportObject(pDatabase, rName, false, bShowErrors));
    default: return nullptr;
  }
}

TbxDbObject* TbxModule::OpenContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                    bool bShowErrors) {
  TbxDbObject* pObject = CreateContent(pDatabase, nKind, rName, bShowErrors);
  if (!pObject) return nullptr;
  if (pObject->IsSuccess() && pObject->Open()) return pObject;
  pObject->Release();
  return nullptr;
}

TbxDbObject* TbxModule::NewDataObject(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                      bool bShowErrors) {
  if (!pDatabase) return nullptr;
  // Tables and queries share one name space in the statements that read them.
  const std::string aDataName = TbxStd(rName);
  if (pDatabase->HasTable(aDataName) || pDatabase->HasQuery(aDataName)) {
    if (bShowErrors) ShowDbError(pDatabase->MakeStatus(TBE_ERROR_NAME_EXISTS, nKind, aDataName));
    return nullptr;
  }
  TbxDbObject* pObject = nullptr;
  if (nKind == TBX_CONTENT_TABLE) {
    pObject = Usable(new (std::nothrow) TbxTableObject(pDatabase, rName, true, bShowErrors));
  } else {
    pObject = Usable(new (std::nothrow) TbxQueryObject(pDatabase, rName, true, bShowErrors));
  }
  if (pObject && !pObject->IsSuccess()) {
    pObject->Release();
    return nullptr;
  }
  return pObject;
}

TbxDbObject* TbxModule::NewTable(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return NewDataObject(pDatabase, TBX_CONTENT_TABLE, rName, bShowErrors);
}

TbxDbObject* TbxModule::NewQuery(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return NewDataObject(pDatabase, TBX_CONTENT_QUERY, rName, bShowErrors);
}

TbxDbObject* TbxModule::NewDocument(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                    bool bShowErrors) {
  if (!pDatabase) return nullptr;
  const std::string aDocName = TbxStd(rName);
  if (pDatabase->HasDocument(nKind, aDocName)) {
    if (bShowErrors) ShowDbError(pDatabase->MakeStatus(TBE_ERROR_NAME_EXISTS, nKind, aDocName));
    return nullptr;
  }
  if (nKind == TBX_CONTENT_FORM)
    return Usable(new (std::nothrow) TbxFormObject(pDatabase, rName, true, bShowErrors));
  return Usable(new (std::nothrow) TbxReportObject(pDatabase, rName, true, bShowErrors));
}

TbxDbObject* TbxModule::NewForm(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return NewDocument(pDatabase, TBX_CONTENT_FORM, rName, bShowErrors);
}

TbxDbObject* TbxModule::NewReport(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return NewDocument(pDatabase, TBX_CONTENT_REPORT, rName, bShowErrors);
}

Window* TbxModule::CreateBrowseWindow(Window* pParent, TbxDbObject& rObject, FrameLinkOwner* pOwner) {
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
