/*
 * Gives the pages their common handling of the modified flag: edits set it through the link, and
 * TakeModified reads and clears it in one step.
 */
#include "core/datasourcepage.h"

#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"

DataSourcePage::DataSourcePage(Window* pNewParent, uint16_t nResId, const ItemSet& rSet)
    : FrameworkTabPage(pNewParent, TbxResId(nResId), rSet) {}

DataSourcePage::~DataSourcePage() = default;

void DataSourcePage::EndResource() {
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
}

int16_t DataSourcePage::DeactivatePage(ItemSet* pOutput) {
  if (pOutput) (void)FillItemSet(*pOutput);
  // Leaving is allowed whether or not FillItemSet wrote anything.
  return TABPAGE_LEAVE;
}

bool DataSourcePage::TakeModified() {
  const bool bOld = bModified;
  bModified = false;
  return bOld;
}

int32_t DataSourcePage::ModifyHdl(void*) {
  bModified = true;
  return 0;
}

Link DataSourcePage::GetModifyLink() { return Link::Create<&DataSourcePage::ModifyHdl>(this); }
