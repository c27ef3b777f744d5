/*
 * Opens a table entry in its data or design view, and lets its menu rename it or make it the
 * address source. What the entry offers depends on two things: the content object and whether the
 * database's connection can create tables. FillMenu must run before RenameLabel, because it stores
 * the framework's rename handler that RenameLabel calls. The address source is kept by the
 * database module as a pair of database and table names.
 */
#include "app/explorer/dbexplorertable.h"

#include <new>

#include "app/application.h"
#include "app/messagedialog.h"
#include "app/tlvresid.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "foundation/resourcestring.h"
#include "tavfrm/entrymenu.h"
#include "tbeengine.h"

namespace {

constexpr uint16_t kViewDesign = 12236;
constexpr uint16_t kViewData = 12235;

}  // namespace

DbExplorerTable::~DbExplorerTable() = default;

ExplorerEntry* DbExplorerTable::Create() { return new (std::nothrow) DbExplorerTable(); }

bool DbExplorerTable::CanMakeTables() const {
  // A missing database or connection counts as unable to create tables.
  TbeDatabase* pDb = GetDatabase();
  TbeConnection* pConnection = pDb ? pDb->GetConnection() : nullptr;
  return pConnection && pConnection->HasCapability(TBE_CAN_CREATE_TABLES);
}

bool DbExplorerTable::IsAllowed(uint16_t nOperation) {
  if (nOperation != 6) return DbExplorerObjectEntry::IsAllowed(nOperation);
  return CanMakeTables() && GetContentObject();
}

bool DbExplorerTable::InitAsNew(ExplorerEntry* pNewParent) {
  return CreateThroughDialog(pNewParent, 16525, kViewDesign);
}

bool DbExplorerTable::Rename(const String& rNewName) { return RenameObject(rNewName, true); }

bool DbExplorerTable::Commit() {
  if (!IsInitialised() && IsNew() && !GetHeldContent()) return false;
  if (IsNew()) {
    SetNew(false);
    // The entry takes the object's own name here, since the object may have been named while the
    // entry was still new.
    if (TbxDbObject* p = GetHeldContent()) SetName(p->GetName());
  }
  SetInitialised();
  return true;
}

// The explorer never shows a table itself: "_explorer" opens it in "_browser", as for every
// object entry.
bool DbExplorerTable::Open(const String& rTarget) {
  GetContentObject();
  if (rTarget == String("_browser") || rTarget == String("_explorer"))
    return GetStoredContent() && !IsInBrowser() && ExplorerEntry::Open(String("_browser"));
  // Commit clears the new flag, so a table opens in design before it and in data afterwards.
  const uint16_t nView = IsNew() ? kViewDesign : kViewData;
  if (rTarget == String("_null")) return ShowContent(true, nView, false, String());
  return ShowContent(true, nView, true, OpenTarget(rTarget));
}

bool DbExplorerTable::Delete() { return DeleteShown(); }

bool DbExplorerTable::IsAddressSource() const {
  TbxModule* pModule = GetDbExplorerModule();
  TbeDatabase* pDb = GetDatabase();
  // Both names must match: a table of the same name in another database is not the address source.
  return pModule && pDb && pModule->GetAddressDatabase() == String(pDb->GetName().c_str()) &&
         pModule->GetAddressTable() == GetName();
}

void DbExplorerTable::FillMenu(EntryMenu& rMenu) {
  ExplorerEntry::FillMenu(rMenu);
  TbxDbObject* pObject = GetContentObject();
  if (!CanMakeTables()) rMenu.EnableItem(ENTRY_CMD_NEW, false);
  if (!pObject || !pObject->IsStored()) rMenu.EnableItem(ENTRY_CMD_DELETE, false);
  rMenu.InsertItem(DBEXPLORER_ITEM_TABLE_DESIGN, ResourceString(TlvResId(16532)),
                   Link::Create<&DbExplorerTable::OpenDesign>(this),
                   rMenu.GetItemPos(ENTRY_CMD_DELETE));
  // A new entry gets neither the wrapped rename nor the address source item.
  if (IsNew()) return;
  // The handler being replaced is kept, as RenameLabel wraps it rather than doing the rename
  // itself.
  aRenameLink = rMenu.ReplaceHandler(ENTRY_CMD_RENAME, Link::Create<&DbExplorerTable::RenameLabel>(this));
  rMenu.InsertSeparator();
  rMenu.InsertItem(DBEXPLORER_ITEM_ADDRESS_SOURCE, ResourceString(TlvResId(16528)),
                   Link::Create<&DbExplorerTable::MakeAddressSource>(this));
  if (IsAddressSource()) rMenu.SetItemState(DBEXPLORER_ITEM_ADDRESS_SOURCE, ENTRYMENU_STATE_CHECKED);
}

int32_t DbExplorerTable::OpenDesign(EntryMenu*) {
  return ShowContent(false, kViewDesign, false, String("_top")) ? 1 : 0;
}

// While the label is edited it shows the table's own name, without owner or catalogue.
int32_t DbExplorerTable::RenameLabel(EntryMenu* pMenu) {
  TbxDbObject* p = GetContentObject();
  if (!p) return 1;
  const String aName = GetName();
  const uint16_t nParts = aName.GetTokenCount('.');
  // The last part is the plain name: "cat.owner.orders" has 3 parts and gives token 2, "orders".
  // Names with one part, or more than three, stay whole.
  if (nParts == 3 || nParts == 2) SetName(aName.GetToken(static_cast<uint16_t>(nParts - 1), '.'));
  (void)aRenameLink.Call(pMenu);
  // Brings the qualifiers back after the edit and picks up a new name if the object was renamed.
  SetName(p->GetName());
  return 0;
}

int32_t DbExplorerTable::MakeAddressSource(EntryMenu*) {
  TbxModule* pModule = GetDbExplorerModule();
  TbeDatabase* pDb = GetDatabase();
  // A table that is already the address source is left alone without asking the user.
  if (!pModule || !pDb || IsAddressSource()) return 0;
  QueryMessageDialog aBox(Application::GetMainWindow(), WB_YES_NO | WB_DEF_YES,
                          ResourceString(TlvResId(16510)));
  if (aBox.Execute() == RET_YES && pModule->GetServices())
    pModule->GetServices()->SetAddressSource(String(pDb->GetName().c_str()), GetName());
  return 0;
}
