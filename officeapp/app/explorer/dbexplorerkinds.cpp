// The kinds' table, the records the explorer keeps, the layout functions and the
// registration of the database explorer.
#include "app/explorer/dbexplorerkinds.h"

#include <memory>
#include <new>

#include "app/explorer/dbexplorerdatabase.h"
#include "app/explorer/dbexplorerform.h"
#include "app/explorer/dbexplorerforms.h"
#include "app/explorer/dbexplorerqueries.h"
#include "app/explorer/dbexplorerquery.h"
#include "app/explorer/dbexplorerreport.h"
#include "app/explorer/dbexplorerreports.h"
#include "app/explorer/dbexplorerstatement.h"
#include "app/explorer/dbexplorertable.h"
#include "tbeengine.h"
#include "app/explorer/dbexplorertables.h"
#include "app/explorer/dbexplorerurl.h"
#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "foundation/resourcestring.h"
#include "tavfrm/configstore.h"
#include "tavfrm/explorer/explorerfolder.h"
#include "tavfrm/frameworkapplication.h"

namespace {

// A layout of one column: header text, width 150, the format.
ExplorerLayout* MakeLayout(ExplorerCreateFunc pKind, uint16_t nText, uint16_t nFormat) {
  // Both allocations may fail and give null, so each is tested before its members are used.
  auto* pLayout = new (std::nothrow) ExplorerLayout(pKind, 0, 0, 0);
  std::unique_ptr<ExplorerColumn> pColumn(new (std::nothrow) ExplorerColumn());
  if (pColumn) {
    pColumn->aText = ResourceString(TlvResId(nText));
    pColumn->nWidth = 150;
    pColumn->nFormat = nFormat;
  }
  // The layout takes over the column. Without a layout the unique pointer frees the column on
  // return, and the caller gets null.
  if (pLayout) pLayout->AppendColumn(std::move(pColumn));
  return pLayout;
}

// Header text and format repeat the layout fields of the same kind's record in aKinds, such as
// 16531 and 2 for the database, so a change must be made in both places.
ExplorerLayout* DatabaseLayout() { return MakeLayout(&DbExplorerDatabase::Create, 16531, 2); }
ExplorerLayout* TablesLayout() { return MakeLayout(&DbExplorerTables::Create, 16524, 0); }
ExplorerLayout* QueriesLayout() { return MakeLayout(&DbExplorerQueries::Create, 16526, 0); }
ExplorerLayout* FormsLayout() { return MakeLayout(&DbExplorerForms::Create, 16533, 0); }
ExplorerLayout* ReportsLayout() { return MakeLayout(&DbExplorerReports::Create, 16535, 0); }

// Other code finds rows by position: the folders use rows 1, 3, 5 and 7, and an object kind k uses
// row 2 + 2 * k, so a query (1) is row 4. Inserting or moving a row shifts these indexes and those
// in aPatternOrder; the statement, which has no folder, comes last.
const DbExplorerKindInfo aKinds[DBEXPLORER_KIND_COUNT] = {
    {"EXPDB", 16523, nullptr, 6338, 16531, 2, 3129, 16534, "private:explorer/database/*.pmb",
     &DbExplorerDatabase::Create, &DatabaseLayout},
    {"EXPDB_TABS", 16524, nullptr, 0, 16524, 0, 3187, 16530,
     "private:explorer/database/*.pmb#Tables", &DbExplorerTables::Create, &TablesLayout},
    {"EXPDB_TABLE", 16525, nullptr, 10560, 0, 0, 3188, 0,
     "private:explorer/database/*.pmb#Table:*", &DbExplorerTable::Create, nullptr},
    {"EXPDB_QRYS", 16526, nullptr, 0, 16526, 0, 3201, 16531,
     "private:explorer/database/*.pmb#Queries", &DbExplorerQueries::Create, &QueriesLayout},
    {"EXPDB_QUERY", 16527, nullptr, 10561, 0, 0, 3202, 0,
     "private:explorer/database/*.pmb#Query:*", &DbExplorerQuery::Create, nullptr},
    {"EXPDB_FORMS", 16533, nullptr, 0, 16533, 0, 3204, 16532,
     "private:explorer/database/*.pmb#Forms", &DbExplorerForms::Create, &FormsLayout},
    {"EXPDB_FORM", 16534, nullptr, 10562, 0, 0, 3203, 0,
     "private:explorer/database/*.pmb#Form:*", &DbExplorerForm::Create, nullptr},
    {"EXPDB_REPORTS", 16535, nullptr, 0, 16535, 0, 3206, 16533,
     "private:explorer/database/*.pmb#Reports", &DbExplorerReports::Create, &ReportsLayout},
    {"EXPDB_REPORT", 16536, nullptr, 10563, 0, 0, 3205, 0,
     "private:explorer/database/*.pmb#Report:*", &DbExplorerReport::Create, nullptr},
    {"EXPDB_STATEMENT", 0, "###Internal Statement", 0, 0, 0, 3202, 0,
     "private:explorer/database/*.pmb#Statement:*", &DbExplorerStatement::Create, nullptr},
};

// The explorer links the records it is given: they live for the whole run.
const DbChildKindRecord aChildKinds[5] = {
    {&DbExplorerDatabase::Create, 0}, {&DbExplorerTable::Create, 0}, {&DbExplorerQuery::Create, 0},
    {&DbExplorerForm::Create, 0},     {&DbExplorerReport::Create, 0},
};
const DbFileTypeRecord aFileType = {&DbExplorerDatabase::Create, "pmb", 0, 0};

// The URL patterns' order: the statement's comes after the query's.
const uint16_t aPatternOrder[DBEXPLORER_KIND_COUNT] = {0, 1, 2, 3, 4, 9, 5, 6, 7, 8};

}  // namespace

// An index of 10 or more gives the database's record, so the reference is valid for any argument.
const DbExplorerKindInfo& GetDbExplorerKind(uint16_t nIndex) {
  return aKinds[nIndex < DBEXPLORER_KIND_COUNT ? nIndex : 0];
}

// Kinds are told apart by the address of their creation function. The identity functions of the
// abstract bases are not in the table and give null.
const DbExplorerKindInfo* FindDbExplorerKind(ExplorerCreateFunc pCreate) {
  for (const DbExplorerKindInfo& r : aKinds)
    if (r.pCreate == pCreate) return &r;
  return nullptr;
}

// Mode 2 adds the lowest bit to the flags, 0x1001 in place of 0x1000; the image number is the same
// for every mode.
ExplorerImage DbExplorerImage(uint16_t nId, uint16_t nMode) {
  return {nId, static_cast<uint16_t>(nMode == 2 ? 0x1001 : 0x1000)};
}

// Kind and object name keep their defaults, so the URL stands for the database as a whole and can
// be compared with that of a database entry.
String DbExplorerDatabaseUrl(const String& rDatabase) {
  DbExplorerUrl aUrl;
  aUrl.aDatabase = rDatabase;
  return aUrl.GetText();
}

// The caller must take the first reference to the new entry, as the folder does with a CountedRef.
// Null comes back for an unknown kind or when memory runs out. The entry takes its own reference
// to pDb, so the caller keeps the one it has.
DbExplorerObjectEntry* NewDbObjectEntry(uint16_t nKind, const String& rName, TbeDatabase* pDb) {
  switch (nKind) {
    case DBOBJECT_TABLE: return new (std::nothrow) DbExplorerTable(rName, pDb);
    case DBOBJECT_QUERY: return new (std::nothrow) DbExplorerQuery(rName, pDb);
    case DBOBJECT_FORM: return new (std::nothrow) DbExplorerForm(rName, pDb);
    case DBOBJECT_REPORT: return new (std::nothrow) DbExplorerReport(rName, pDb);
    default: return nullptr;
  }
}

// Does nothing at all without the explorer, the application or the database feature. The kinds are
// registered first, then the parent and child pairs, the file type and the URL patterns.
void RegisterDbExplorerEntries(FrameworkExplorer* pExplorer) {
  TlvApplication* pApp = TlvApplication::Get();
  if (!pExplorer || !pApp || !pApp->HasFeature(TLV_FEATURE_DATABASE)) return;
  for (const DbExplorerKindInfo& r : aKinds) {
    // The literal title goes first; the statement needs it because its resource number is 0.
    const String aTitle = r.pTitle ? String(r.pTitle) : String(ResourceString(TlvResId(r.nTitle)));
    pExplorer->RegisterKind(r.pCreate, String(r.pName), aTitle, r.pLayout, r.nCommand);
  }
  // Paired by index with aChildKinds: a plain folder takes databases, the tables folder takes
  // tables, and so on. Both arrays must keep the same order and length.
  const ExplorerCreateFunc aParents[5] = {&ExplorerFolder::Create, &DbExplorerTables::Create,
                                          &DbExplorerQueries::Create, &DbExplorerForms::Create,
                                          &DbExplorerReports::Create};
  for (uint16_t n = 0; n < 5; ++n) pExplorer->RegisterChildKind(aParents[n], &aChildKinds[n]);
  pExplorer->RegisterFileType(&aFileType);
  for (uint16_t n : aPatternOrder)
    pApp->GetRegistry().RegisterUrlPattern(aKinds[n].pCreate, String(aKinds[n].pPattern));
  // The address source is opened (made when missing) at the start when the setting asks.
  ConfigStore* pConfig = pApp->GetConfigManager();
  // Any value other than "Update" ends the function here, so a registration added below this line
  // would depend on the setting.
  if (!pConfig || !(pConfig->ReadKey(CONFIG_PATH_ADDRESS_SOURCE) == String("Update"))) return;
  if (TbxModule* pModule = pApp->GetDatabaseEngine()) {
    // The call is made for its effect; the reference it returns is not needed and is released at
    // once.
    if (TbeDatabase* pSource = pModule->OpenAddressSource(true, false)) pSource->Release();
  }
}
