// FilterCritDialog: the filter of a data browse view (resource 15612): up to three rows of a
// field list, a condition list (operator = position + 97) and a value, joined by two
// connector lists, preset from the document's WHERE. A row (with the connector before it) is
// enabled only while the row before it has a field.
//
// A condition read back whose value is no literal (a parameter, a second column or a text the
// engine keeps as it stands) shows ":name", "[name]" or the column and is written back with
// its kind while the user leaves the row's value as shown.
#pragma once

#include <array>

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "core/tbxcriterion.h"
#include "core/tbxstringlist.h"
#include "kutils/string.h"

class TbxSqlIterator;

class FilterCritDialog : public ModalDialog {
 public:
  static constexpr int kRows = 3;

  // The column list's first entry (the row handle) is not offered.
  FilterCritDialog(Window* pNewParent, TbxSqlIterator& rNewIterator,
                   const TbxStringList& rColumns);
  ~FilterCritDialog() override;

  // " WHERE " and the conditions; empty when row 1 has no field.
  String GetFilterText() const;

  ListBox& GetFieldList(int nRow) { return *aFields[static_cast<size_t>(nRow)]; }
  ListBox& GetConditionList(int nRow) { return *aConditions[static_cast<size_t>(nRow)]; }
  Edit& GetValueEdit(int nRow) { return *aValues[static_cast<size_t>(nRow)]; }
  // The connector list before row 2 (nRow 1) or row 3 (nRow 2).
  ListBox& GetConnectorList(int nRow) { return *aConnectors[static_cast<size_t>(nRow - 1)]; }

  // The value as the dialog shows it: LIKE patterns with "*" and "?", booleans in the
  // module's words, parameters with their marks.
  static String GetDisplayValue(const TbxCriterion& rCriterion);

 private:
  int32_t FieldSelectHdl(ListBox* pList);
  void UpdateEnabling();

  TbxSqlIterator& rIterator;
  ListBox aField1, aCondition1;
  Edit aValue1;
  ListBox aConnector1;
  ListBox aField2, aCondition2;
  Edit aValue2;
  ListBox aConnector2;
  ListBox aField3, aCondition3;
  Edit aValue3;
  FixedText aText1, aText2, aText3, aText4;
  GroupBox aGroup;
  OKButton aOK;
  CancelButton aCancel;
  HelpButton aHelp;
  std::array<ListBox*, kRows> aFields{&aField1, &aField2, &aField3};
  std::array<ListBox*, kRows> aConditions{&aCondition1, &aCondition2, &aCondition3};
  std::array<Edit*, kRows> aValues{&aValue1, &aValue2, &aValue3};
  std::array<ListBox*, kRows - 1> aConnectors{&aConnector1, &aConnector2};
  // The conditions read back, with the value each row showed for them.
  std::array<TbxCriterion, kRows> aPreset;
  std::array<String, kRows> aPresetShown;
  std::array<bool, kRows> aHasPreset{};
};
