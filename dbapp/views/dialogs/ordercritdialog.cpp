/*
 * Turns a parsed ORDER BY into three rows of field and direction and the rows back into text. The
 * constructor fills the lists, presets them from the iterator and reports a failed analysis, after
 * which the rows stay at their defaults. Each field selection passes through UpdateEnabling, which
 * keeps the rows usable from the top down. GetOrderText reads the rows in the same order, so row 1
 * is the leading sort key. The iterator is used again there and must outlive the dialog.
 */
#include "views/dialogs/ordercritdialog.h"

#include <vector>

#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "core/tbxsqliterator.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "views/dialogs/critdialogfill.h"

OrderCritDialog::OrderCritDialog(Window* pNewParent, TbxSqlIterator& rNewIterator,
                                 const TbxStringList& rColumns)
    : ModalDialog(pNewParent, TbxResId(15613)),
      rIterator(rNewIterator),
      aField1(this, TbxResId(1)),
      aField2(this, TbxResId(2)),
      aField3(this, TbxResId(3)),
      aOrder1(this, TbxResId(4)),
      aOrder2(this, TbxResId(5)),
      aOrder3(this, TbxResId(6)),
      aText1(this, TbxResId(1)),
      aText2(this, TbxResId(2)),
      aText3(this, TbxResId(3)),
      aText4(this, TbxResId(4)),
      aText5(this, TbxResId(5)),
      aText6(this, TbxResId(6)),
      aGroup(this, TbxResId(1)),
      aOK(this, TbxResId(1)),
      aCancel(this, TbxResId(2)),
      aHelp(this, TbxResId(3)) {
  // Loaded while the dialog's resource context is still open, as the id is local to it.
  const String aNoField = ResourceString(TbxResId(1));
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  for (int n = 0; n < kRows; ++n) {
    FillFieldList(GetFieldList(n), aNoField, rColumns);
    // Position 0 is ascending, the direction of a row that is not preset.
    GetOrderList(n).SelectEntryPos(0);
    GetFieldList(n).SetSelectHdl(Link::Create<&OrderCritDialog::FieldSelectHdl>(this));
  }
  std::vector<TbxOrderEntry> aItems;
  if (rIterator.GetOrdering(aItems)) {
    // Sort keys beyond the third are not shown.
    for (size_t n = 0; n < aItems.size() && n < kRows; ++n) {
      const int nRow = static_cast<int>(n);
      SelectField(GetFieldList(nRow), aItems[n].aColumn);
      GetOrderList(nRow).SelectEntryPos(aItems[n].bDescending ? 1 : 0);
    }
  } else {
    ShowAnalysisError(rIterator);
  }
  // Runs after the preset, since enabling depends on the fields selected by then.
  UpdateEnabling();
}

OrderCritDialog::~OrderCritDialog() = default;

int32_t OrderCritDialog::FieldSelectHdl(ListBox*) {
  UpdateEnabling();
  return 0;
}

void OrderCritDialog::UpdateEnabling() {
  for (int n = 1; n < kRows; ++n) {
    // Testing the enabled state as well passes a gap downwards: without a field in row 1, row 2 is
    // disabled and so is row 3, even if row 2 still has a field selected.
    const bool bOn = HasField(GetFieldList(n - 1)) && GetFieldList(n - 1).IsEnabled();
    GetFieldList(n).Enable(bOn);
    GetOrderList(n).Enable(bOn);
  }
}

String OrderCritDialog::GetOrderText() const {
  std::vector<TbxOrderEntry> aItems;
  for (int n = 0; n < kRows; ++n) {
    const ListBox& rField = *aFields[static_cast<size_t>(n)];
    // Stops at the first gap, so a field still selected in a disabled row below does not take
    // part: fields in rows 1 and 3 give only the first.
    if (!HasField(rField)) break;
    TbxOrderEntry aItem;
    aItem.aColumn = rField.GetSelectEntry();
    const uint16_t nOrder = aOrders[static_cast<size_t>(n)]->GetSelectEntryPos();
    // A list without a selection counts as ascending.
    aItem.bDescending = nOrder != 0 && nOrder != LISTBOX_ENTRY_NOTFOUND;
    aItems.push_back(aItem);
  }
  return aItems.empty() ? String() : rIterator.GetOrderByList(aItems);
}
