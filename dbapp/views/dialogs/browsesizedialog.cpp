/*
 * Edits one grid measure in a metric field and lets a check box swap the typed value with the
 * default. The constructor picks resource, default and upper limit from bRowHeight; DefaultHdl
 * then moves values between the field and nCurrent.
 */
#include "views/dialogs/browsesizedialog.h"

#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"

BrowseSizeDialog::BrowseSizeDialog(Window* pNewParent, int32_t nValue, bool bRowHeight)
    : ModalDialog(pNewParent, TbxResId(bRowHeight ? 15618 : 15619)),
      aLabel(this, TbxResId(1)),
      aValue(this, TbxResId(1)),
      aDefault(this, TbxResId(1)),
      aOK(this, TbxResId(1)),
      aCancel(this, TbxResId(1)),
      aHelp(this, TbxResId(1)),
      nCurrent(nValue),
      nDefault(bRowHeight ? TBX_DEFAULT_ROW_HEIGHT : TBX_DEFAULT_COLUMN_WIDTH) {
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  aValue.SetUnit(FUNIT_CM);
  aValue.SetDecimalDigits(2);
  aValue.SetMin(0);
  // With two decimals the limits read as 10.00 cm for a row and 50.00 cm for a column.
  aValue.SetMax(bRowHeight ? 1000 : 5000);
  aValue.SetValue(nValue);
  aDefault.SetClickHdl(Link::Create<&BrowseSizeDialog::DefaultHdl>(this));
}

BrowseSizeDialog::~BrowseSizeDialog() = default;

int32_t BrowseSizeDialog::DefaultHdl(Button*) {
  if (aDefault.IsChecked()) {
    // Saved before the field is overwritten: with 100 in a row-height field, checking shows 45 and
    // unchecking brings back 100.
    nCurrent = aValue.GetValue();
    aValue.SetValue(nDefault);
  } else {
    aValue.SetValue(nCurrent);
  }
  return 0;
}
