/*
 * Gives the criteria dialogs one convention for field lists: position 0 means no field, and real
 * columns follow.
 */
#include "views/dialogs/critdialogfill.h"

#include "core/tbxerrorrecord.h"
#include "core/tbxmodule.h"
#include "core/tbxsqliterator.h"
#include "tbelib.h"

void FillFieldList(ListBox& rList, const String& rNoField, const TbxStringList& rColumns) {
  rList.Clear();
  rList.InsertEntry(rNoField);
  // Starting at 1 skips the first column; an empty column list leaves just the no-field entry.
  for (size_t n = 1; n < rColumns.Count(); ++n) rList.InsertEntry(rColumns.Get(n));
  rList.SelectEntryPos(0);
}

void SelectField(ListBox& rList, const String& rName) {
  const uint16_t nPos = rList.GetEntryPos(rName);
  rList.SelectEntryPos(nPos == LISTBOX_ENTRY_NOTFOUND || nPos == 0 ? 0 : nPos);
}

bool HasField(const ListBox& rList) {
  const uint16_t nPos = rList.GetSelectEntryPos();
  // A list without any selection counts as having no field.
  return nPos != 0 && nPos != LISTBOX_ENTRY_NOTFOUND;
}

void ShowAnalysisError(const TbxSqlIterator& rIterator) {
  TbxModule* pModule = TbxModule::Get();
  TbeConnection* pConnection = rIterator.GetConnection();
  // Without a module or connection nothing is displayed.
  if (pModule && pConnection) pModule->ShowDbError(pConnection->GetStatus(), TBX_ERRORKIND_SYNTAX);
}
