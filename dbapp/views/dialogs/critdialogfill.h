// What the sort-order and filter dialogs share in filling their rows: the field lists (the
// no-field entry, then the columns after the first) and the display of a failed analysis.
#pragma once

#include "controls/listbox.h"
#include "core/tbxstringlist.h"
#include "kutils/string.h"

class TbxSqlIterator;

void FillFieldList(ListBox& rList, const String& rNoField, const TbxStringList& rColumns);
// Selects the entry of that text, the no-field entry when there is none.
void SelectField(ListBox& rList, const String& rName);
// Whether a field other than the no-field entry is selected.
bool HasField(const ListBox& rList);
// The engine status through the module's error display (kind 3, an invalid statement).
void ShowAnalysisError(const TbxSqlIterator& rIterator);
