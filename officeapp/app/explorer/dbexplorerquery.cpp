/*
 * Chooses the view in which a query entry's content object opens and adds the design and SQL items
 * to its menu. Creation, renaming and deletion go to routines of the base class. Open turns its
 * target into the arguments of ShowContent, which the two menu handlers also call. The new flag
 * links the steps: Open reads it to pick the view, and Commit clears it.
 */
#include "app/explorer/dbexplorerquery.h"

#include <new>

#include "app/tlvresid.h"
#include "core/tbxdbobject.h"
#include "foundation/resourcestring.h"
#include "tavfrm/entrymenu.h"

namespace {

constexpr uint16_t kViewDesign = 12228;
constexpr uint16_t kViewData = 12220;
constexpr uint16_t kViewSql = 12229;

}  // namespace

DbExplorerQuery::~DbExplorerQuery() = default;

ExplorerEntry* DbExplorerQuery::Create() { return new (std::nothrow) DbExplorerQuery(); }

bool DbExplorerQuery::InitAsNew(ExplorerEntry* pNewParent) {
  return CreateThroughDialog(pNewParent, 16527, kViewDesign);
}

bool DbExplorerQuery::Rename(const String& rNewName) { return RenameObject(rNewName, false); }

bool DbExplorerQuery::Commit() {
  // Asks for the held object only, so that a commit does not make one on demand.
  if (!IsInitialised() && IsNew() && !GetHeldContent()) return false;
  SetNew(false);
  SetInitialised();
  return true;
}

// As for every object entry, "_explorer" opens in "_browser": the explorer shows no query.
bool DbExplorerQuery::Open(const String& rTarget) {
  GetContentObject();
  if (rTarget == String("_browser") || rTarget == String("_explorer"))
    return GetStoredContent() && (IsInBrowser() || ExplorerEntry::Open(String("_browser")));
  const uint16_t nView = IsNew() ? kViewDesign : kViewData;
  if (rTarget == String("_null")) return ShowContent(!IsNew(), nView, false, String());
  return ShowContent(!IsNew(), nView, true, OpenTarget(rTarget));
}

bool DbExplorerQuery::Delete() { return DeleteShown(); }

bool DbExplorerQuery::IsNativeSql() {
  TbxDbObject* p = GetContentObject();
  return p && p->IsNativeSql();
}

void DbExplorerQuery::FillMenu(EntryMenu& rMenu) {
  ExplorerEntry::FillMenu(rMenu);
  DisableNewWithoutTable(rMenu);
  TbxDbObject* pObject = GetContentObject();
  if (!pObject || !pObject->IsStored()) rMenu.EnableItem(ENTRY_CMD_DELETE, false);
  // The position is read before the insertions: with Delete at 4, design goes in at 4 and SQL at
  // 5, ahead of Delete. The not-found value is passed on unchanged, as adding one would make it
  // another number.
  const uint16_t nPos = rMenu.GetItemPos(ENTRY_CMD_DELETE);
  rMenu.InsertItem(DBEXPLORER_ITEM_QUERY_DESIGN, ResourceString(TlvResId(16529)),
                   Link::Create<&DbExplorerQuery::OpenDesign>(this), nPos);
  // IsNativeSql is also false without an object, hence the separate test.
  if (!pObject || IsNativeSql()) rMenu.EnableItem(DBEXPLORER_ITEM_QUERY_DESIGN, false);
  rMenu.InsertItem(DBEXPLORER_ITEM_QUERY_SQL, ResourceString(TlvResId(16530)),
                   Link::Create<&DbExplorerQuery::OpenSql>(this),
                   nPos == MENU_ITEM_NOTFOUND ? nPos : static_cast<uint16_t>(nPos + 1));
}

int32_t DbExplorerQuery::OpenDesign(EntryMenu*) {
  return ShowContent(false, kViewDesign, false, String()) ? 1 : 0;
}

int32_t DbExplorerQuery::OpenSql(EntryMenu*) {
  return ShowContent(false, kViewSql, false, String()) ? 1 : 0;
}
