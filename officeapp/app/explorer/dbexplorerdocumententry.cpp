/*
 * Opens, renames and edits the stored document behind an entry, and adjusts the entry's menu. Each
 * action gets the content object from the base class, which fetches it on first need, and lets
 * ShowContent or the object do the work.
 */
#include "app/explorer/dbexplorerdocumententry.h"

#include "app/tlvresid.h"
#include "core/tbxdbobject.h"
#include "foundation/resourcestring.h"
#include "tavfrm/entrymenu.h"

DbExplorerDocumentEntry::~DbExplorerDocumentEntry() = default;

bool DbExplorerDocumentEntry::InitAsNew(ExplorerEntry* pNewParent) {
  return StartWizardOfFolder(pNewParent);
}

bool DbExplorerDocumentEntry::Rename(const String& rNewName) {
  TbxDbObject* p = GetContentObject();
  return p && p->Rename(rNewName);
}

bool DbExplorerDocumentEntry::Open(const String& rTarget) {
  if (!GetValidContent() || rTarget == String("_browser")) return false;
  // The _null target is passed on as it is and without a frame; the other accepted targets go with
  // the current frame and through OpenTarget, which turns _document into _top.
  if (rTarget == String("_null")) return ShowContent(true, 0, false, rTarget);
  return ShowContent(true, 0, true, OpenTarget(rTarget));
}

void DbExplorerDocumentEntry::FillMenu(EntryMenu& rMenu) {
  ExplorerEntry::FillMenu(rMenu);
  DisableNewWithoutTable(rMenu);
  // The report fetches its object first, the form only looks at the one it holds.
  const bool bReport = GetObjectKind() == DBOBJECT_REPORT;
  if (!(bReport ? GetContentObject() : GetHeldContent())) rMenu.EnableItem(ENTRY_CMD_DELETE, false);
  rMenu.InsertItem(bReport ? DBEXPLORER_ITEM_EDIT_REPORT : DBEXPLORER_ITEM_EDIT_FORM,
                   ResourceString(TlvResId(bReport ? 16537 : 16538)),
                   Link::Create<&DbExplorerDocumentEntry::EditDocument>(this),
                   rMenu.GetItemPos(ENTRY_CMD_DELETE));
}

// Returns 1 when the document was shown and 0 when there is no content or showing failed.
int32_t DbExplorerDocumentEntry::EditDocument(EntryMenu*) {
  return GetContentObject() && ShowContent(false, 0, false, String()) ? 1 : 0;
}
