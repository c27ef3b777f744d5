/*
 * Keeps what the module's parts share while they work together: the number formatter and font list
 * with the items that carry them, the offered and the browsed object, the temporary files and the
 * texts of own statements. Objects are held by reference count, and the files are removed when
 * their document closes or, at the latest, when the services end. Calls that need the module
 * itself are passed on to rOwner. Statements are made here, and CreateFormStatement uses up an
 * entry of the own statements to decide whether a statement is limited to selecting.
 */
#include "core/tbxservices.h"

#include <new>

#include "app/application.h"
#include "app/window.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxquerydesignaccess.h"
#include "core/tbxstatementform.h"
#include "core/tbxstatementobject.h"
#include "kotlib/fontlist.h"
#include "kotlib/fontlistitem.h"
#include "kotlib/numberformat/numberformatter.h"
#include "kotlib/numberformat/numberinfoitem.h"
#include "kutils/filesystem.h"
#include "kutils/international.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/shell.h"
#include "tbelib.h"

namespace {

// Falls back to the system language while the application has no international settings.
LanguageType ApplicationLanguage() {
  const International* pInternational = Application::GetInternational();
  return pInternational ? pInternational->GetLanguage() : LANGUAGE_SYSTEM;
}

}  // namespace

// Each item is made after the object it points to, and the destructor takes them down the other
// way round. Allocation does not throw, so any of the four can be null.
TbxServices::TbxServices(TbxModule& rModule) : rOwner(rModule) {
  if (FrameworkApplication* pApp = FrameworkApplication::Get()) StartListening(*pApp);
  pFormatter.reset(new (std::nothrow) NumberFormatter(ApplicationLanguage()));
  pNumberInfoItem.reset(new (std::nothrow) NumberInfoItem(NUMBERINFO_ITEM_ID, pFormatter.get()));
  // The faces of the main window's device; a printer's join when the pages ask for one.
  pWindowObject.reset(new (std::nothrow) FontList(Application::GetMainWindow(), nullptr, true));
  pWindowInfoItem.reset(new (std::nothrow) FontListItem(FONTLIST_ITEM_ID, pWindowObject.get()));
}

TbxServices::~TbxServices() {
  // The items go before the formatter and the font list because they were given plain pointers to
  // them.
  pNumberInfoItem.reset();
  pFormatter.reset();
  pWindowInfoItem.reset();
  pWindowObject.reset();
  // The files listed are the module's own copies, which nobody shows any more.
  for (const Url& r : aTempFiles) RemoveFile(r.GetPath());
  aTempFiles.clear();
  // Passing null only releases the object held so far.
  SetBrowsedObject(nullptr);
  ReleaseOfferedObject();
  EndListeningAll();
}

// Waits for a document to close and removes its file if it is one of the listed temporary copies;
// all other hints are ignored.
void TbxServices::Notify(Broadcaster&, const Hint& rHint) {
  if (!rHint.IsA(EventHint::StaticType())) return;
  const auto& rEvent = static_cast<const EventHint&>(rHint);
  if (rEvent.GetEventId() != FRAMEWORK_EVENT_DOC_CLOSING || !rEvent.GetDocument()) return;
  // A document's name is the URL it was opened from.
  const Url aDocument(rEvent.GetDocument()->GetName());
  // A name that is no valid URL cannot match a listed file.
  if (!aDocument.IsValid()) return;
  for (auto it = aTempFiles.begin(); it != aTempFiles.end(); ++it) {
    if (*it != aDocument) continue;
    RemoveFile(it->GetPath());
    aTempFiles.erase(it);
    // The erase has made the iterator invalid, so the loop must end here; one closing removes one
    // entry.
    return;
  }
}

// The first offer stands: while an object is offered, a further one is ignored and gets no
// reference, until ReleaseOfferedObject is called.
void TbxServices::OfferObject(TbxDbObject* pObject) {
  if (pOfferedObject || !pObject) return;
  pOfferedObject = pObject;
  pOfferedObject->AddRef();
}

void TbxServices::ReleaseOfferedObject() {
  if (TbxDbObject* p = pOfferedObject) {
    // Cleared before the release, so that code run by the object's end no longer finds it here.
    pOfferedObject = nullptr;
    p->Release();
  }
}

void TbxServices::SetBrowsedObject(TbxDbObject* pObject) {
  // The new reference is taken before the old one is released. If the same object is set again
  // with a count of 1, it goes to 2 and back to 1 instead of reaching 0.
  if (pObject) pObject->AddRef();
  TbxDbObject* pOld = pCurrentObject;
  pCurrentObject = pObject;
  if (pOld) pOld->Release();
}

// A listed file is deleted later by Notify or the destructor, so only copies that may be lost
// belong here.
void TbxServices::AddTempFile(const String& rFile) {
  aTempFiles.emplace_back(URL_PROTOCOL_FILE, rFile);
}

// From here to EndBusy the calls go to the module unchanged, with its results handed back as they
// are.
void TbxServices::BroadcastDatabaseRemoved(const String& rName) {
  rOwner.BroadcastDatabaseRemoved(rName);
}
void TbxServices::BroadcastDatabaseRenamed(const String& rName) {
  rOwner.BroadcastDatabaseRenamed(rName);
}
bool TbxServices::EditDataSource(const String& rText, bool bFlag, String& rName,
                                 String& rConnection) {
  return rOwner.EditDataSource(rText, bFlag, rName, rConnection);
}
void TbxServices::AddBookmark(const String& rFile, const String& rTitle) {
  rOwner.AddBookmark(rFile, rTitle);
}
TbxDbObject* TbxServices::OpenContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                      bool bShowErrors) {
  return rOwner.OpenContent(pDatabase, nKind, rName, bShowErrors);
}
TbxDbObject* TbxServices::CreateContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                        bool bShowErrors) {
  return rOwner.CreateContent(pDatabase, nKind, rName, bShowErrors);
}
TbxDbObject* TbxServices::NewTable(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return rOwner.NewTable(pDatabase, rName, bShowErrors);
}
TbxDbObject* TbxServices::NewQuery(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return rOwner.NewQuery(pDatabase, rName, bShowErrors);
}
TbxDbObject* TbxServices::NewForm(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return rOwner.NewForm(pDatabase, rName, bShowErrors);
}
TbxDbObject* TbxServices::NewReport(TbeDatabase* pDatabase, const String& rName, bool bShowErrors) {
  return rOwner.NewReport(pDatabase, rName, bShowErrors);
}
Window* TbxServices::CreateBrowseWindow(Window* pParent, TbxDbObject& rObject, FrameLinkOwner* pOwner) {
  return rOwner.CreateBrowseWindow(pParent, rObject, pOwner);
}
TypeId TbxServices::GetBrowseWindowType(const TbxDbObject& rObject) {
  return rOwner.GetBrowseWindowType(rObject);
}
ToolBox* TbxServices::TakeBrowseToolBox(TbxDbObject& rObject) {
  return rOwner.TakeBrowseToolBox(rObject);
}
void TbxServices::SetAddressSource(const String& rDatabase, const String& rTable) {
  rOwner.SetAddressSource(rDatabase, rTable);
}
void TbxServices::BeginBusy() { rOwner.BeginBusy(); }
void TbxServices::ResetBusy() { rOwner.ResetBusy(); }
void TbxServices::EndBusy() { rOwner.EndBusy(); }

// Each call adds an entry, even for a text already listed, so a text added twice can be taken
// twice.
void TbxServices::AddOwnStatement(const String& rSql) { aOwnStatements.push_back(rSql); }

// Uses up one entry with exactly this text; a difference in blanks or case is no match.
bool TbxServices::TakeOwnStatement(const String& rSql) {
  for (auto it = aOwnStatements.begin(); it != aOwnStatements.end(); ++it) {
    if (*it != rSql) continue;
    aOwnStatements.erase(it);
    return true;
  }
  return false;
}

// Null means that memory ran out or that the statement was not usable.
TbxStatementObject* TbxServices::CreateStatement(TbeDatabase* pDatabase, const String& rSql,
                                                 uint16_t nKind, bool bShowErrors) {
  auto* pStatement =
      new (std::nothrow) TbxStatementObject(pDatabase, rSql, nKind, String(), bShowErrors);
  if (pStatement && !pStatement->IsUsable()) {
    // The statement is counted by reference, so an unusable one is given back with Release, not
    // delete.
    pStatement->Release();
    return nullptr;
  }
  return pStatement;
}

// On a missing part rReport names the reason, the query design coming first if both are missing;
// otherwise the design access fills it.
bool TbxServices::DescribeQueryDesign(TbeDatabase* pDatabase, const String& rSql,
                                      std::string& rReport) {
  TbxQueryDesignAccess* pDesign = rOwner.GetQueryDesignAccess();
  TbeConnection* pConnection = pDatabase ? pDatabase->GetConnection() : nullptr;
  if (!pDesign || !pConnection) {
    rReport = pDesign ? "the database has no connection" : "the module has no query design";
    return false;
  }
  return pDesign->DescribeRoundTrip(*pConnection, rSql, rReport);
}

// Makes a statement from a split statement form and gives it the form's name; a failed rename does
// not stop it.
TbxStatementObject* TbxServices::CreateFormStatement(TbeDatabase* pDatabase,
                                                     const TbxStatementForm& rForm,
                                                     bool bShowErrors) {
  TbxStatementObject* pStatement = CreateStatement(
      pDatabase, rForm.aSql, rForm.bNative ? TBX_STATEMENT_NATIVE : TBX_STATEMENT_SQL,
      bShowErrors);
  if (pStatement) {
    (void)pStatement->Rename(rForm.aName);
    // A listed text lifts the limit to selecting, but only once: the entry is used up, so the same
    // text run again is limited unless it was added again. When no statement was made, the entry
    // stays.
    pStatement->SetSelectOnly(!TakeOwnStatement(rForm.aSql));
  }
  return pStatement;
}
