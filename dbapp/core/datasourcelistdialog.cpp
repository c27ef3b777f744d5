/*
 * Fills the list with one entry per token and selects the first, so that a choice exists from the
 * start; the caller reads it through GetSelectEntry.
 */
#include "core/datasourcelistdialog.h"

#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"
#include "kutils/link.h"

DataSourceListDialog::DataSourceListDialog(Window* pNewParent, const String& rText)
    : ModalDialog(pNewParent, TbxResId(15602)),
      aList(this, TbxResId(3)),
      aOK(this, TbxResId(2)),
      aCancel(this, TbxResId(3)),
      aHelp(this, TbxResId(4)),
      aGroup(this, TbxResId(1)) {
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
  // An empty text is caught here so that it adds no blank entry.
  const uint16_t nCount = rText.IsEmpty() ? 0 : rText.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n) aList.InsertEntry(rText.GetToken(n, ';'));
  if (aList.GetEntryCount()) aList.SelectEntryPos(0);
  aList.SetDoubleClickHdl(Link::Create<&DataSourceListDialog::DoubleClickHdl>(this));
}

DataSourceListDialog::~DataSourceListDialog() = default;

int32_t DataSourceListDialog::DoubleClickHdl(ListBox*) {
  // A double click ends the dialog with result 1, but only while an entry is selected.
  if (aList.GetSelectEntryCount()) EndDialog(1);
  return 0;
}
