/*
 * Edits the deleted-records flag and the character set of a dBase source. The constructor fills
 * the character set list, ActivatePage selects from it and records the starting state, and
 * FillItemSet puts only the settings that differ from that state.
 */
#include "core/dbasepage.h"

#include "core/datasourcedialog.h"
#include "core/datasourceitems.h"
#include "core/datasourcekey.h"
#include "core/tbxresid.h"
#include "kutils/link.h"

DbasePage::DbasePage(Window* pNewParent, const ItemSet& rSet)
    : DataSourcePage(pNewParent, DSP_DBASE, rSet),
      aDeleted(this, TbxResId(2)),
      aCharSetLabel(this, TbxResId(6)),
      aCharSet(this, TbxResId(2)) {
  EndResource();
  aCharSets = CharSetList();
  const Link aModify = GetModifyLink();
  aDeleted.SetClickHdl(aModify);
  // The list must be filled here, before ActivatePage can select an entry in it.
  aCharSets.FillList(aCharSet, aModify);
}

DbasePage::~DbasePage() = default;

void DbasePage::ActivatePage(const ItemSet& rInput) {
  aCharSets.Select(aCharSet, SettingText(rInput, DSK_CHARSET));
  aDeleted.Check(SettingFlag(rInput, DSK_DELETED));
  // The position is saved after Select, so it is what the list really shows, even if the code in
  // the settings differs.
  nSavedCharSet = aCharSet.GetSelectEntryPos();
  bSavedDeleted = aDeleted.IsChecked();
  bModified = false;
}

bool DbasePage::FillItemSet(ItemSet& rOutput) {
  if (!bModified) return false;
  if (aCharSet.GetSelectEntryPos() != nSavedCharSet)
    (void)rOutput.Put(StringItem(DSK_CHARSET, aCharSets.GetSelectedCode(aCharSet)));
  if (aDeleted.IsChecked() != bSavedDeleted)
    (void)rOutput.Put(BoolItem(DSK_DELETED, aDeleted.IsChecked()));
  return TakeModified();
}
