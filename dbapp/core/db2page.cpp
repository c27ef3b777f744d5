/*
 * Edits how many rows of a DB2 source are fetched. ActivatePage loads the controls from the
 * settings and remembers what they show; FillItemSet compares against that and puts only changed
 * values.
 */
#include "core/db2page.h"

#include "core/datasourcedialog.h"
#include "core/datasourceitems.h"
#include "core/datasourcekey.h"
#include "core/tbxresid.h"
#include "kutils/link.h"

Db2Page::Db2Page(Window* pNewParent, const ItemSet& rSet)
    : DataSourcePage(pNewParent, DSP_DB2, rSet),
      aFetchAll(this, TbxResId(8)),
      aRowLimitLabel(this, TbxResId(17)),
      aRowLimit(this, TbxResId(8)) {
  EndResource();
  aFetchAll.SetClickHdl(Link::Create<&Db2Page::FetchAllHdl>(this));
  aRowLimit.SetModifyHdl(GetModifyLink());
}

Db2Page::~Db2Page() = default;

void Db2Page::ActivatePage(const ItemSet& rInput) {
  aRowLimit.SetText(SettingText(rInput, DSK_MAXROWS));
  aFetchAll.Check(SettingFlag(rInput, DSK_FETCHALL));
  // Sets the starting state of the field; FetchAllHdl keeps it in step with the box on later
  // clicks.
  aRowLimit.Enable(aFetchAll.IsChecked());
  aSavedRowLimit = aRowLimit.GetText();
  bSavedFetchAll = aFetchAll.IsChecked();
  // Cleared last, so that a modify call caused by filling the controls would not count as an edit.
  bModified = false;
}

int32_t Db2Page::FetchAllHdl(Button*) {
  aRowLimit.Enable(aFetchAll.IsChecked());
  bModified = true;
  return 0;
}

bool Db2Page::FillItemSet(ItemSet& rOutput) {
  if (!bModified) return false;
  // Compared as text, so "100" and "0100" count as different limits.
  if (aRowLimit.GetText() != aSavedRowLimit)
    (void)rOutput.Put(StringItem(DSK_MAXROWS, aRowLimit.GetText()));
  if (aFetchAll.IsChecked() != bSavedFetchAll)
    (void)rOutput.Put(BoolItem(DSK_FETCHALL, aFetchAll.IsChecked()));
  return TakeModified();
}
