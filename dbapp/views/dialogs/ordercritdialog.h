// OrderCritDialog: the sort order of a data browse view (resource 15613): up to three rows of
// a field list and an order list, preset from the document's ORDER BY. A row is enabled only
// while the row before it has a field.
#pragma once

#include <array>

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "core/tbxstringlist.h"
#include "kutils/string.h"

class TbxSqlIterator;

class OrderCritDialog : public ModalDialog {
 public:
  static constexpr int kRows = 3;

  // The column list's first entry (the row handle) is not offered.
  OrderCritDialog(Window* pNewParent, TbxSqlIterator& rNewIterator, const TbxStringList& rColumns);
  ~OrderCritDialog() override;

  // " ORDER BY " and the rows with a field up to the first without one; empty for none.
  String GetOrderText() const;

  ListBox& GetFieldList(int nRow) { return *aFields[static_cast<size_t>(nRow)]; }
  ListBox& GetOrderList(int nRow) { return *aOrders[static_cast<size_t>(nRow)]; }

 private:
  int32_t FieldSelectHdl(ListBox* pList);
  void UpdateEnabling();

  TbxSqlIterator& rIterator;
  ListBox aField1, aField2, aField3;
  ListBox aOrder1, aOrder2, aOrder3;
  FixedText aText1, aText2, aText3, aText4, aText5, aText6;
  GroupBox aGroup;
  OKButton aOK;
  CancelButton aCancel;
  HelpButton aHelp;
  std::array<ListBox*, kRows> aFields{&aField1, &aField2, &aField3};
  std::array<ListBox*, kRows> aOrders{&aOrder1, &aOrder2, &aOrder3};
};
