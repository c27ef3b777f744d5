/*
 * Builds a tab dialog whose pages are chosen by the caller's option bits. The constructor walks a
 * table of bit, page id and title and registers a creator for each page wanted. PageCreated later
 * receives each page and supplies the shared item or value it needs, looked up by the same page
 * id.
 */
#include "views/dialogs/columnformatdialog.h"

#include "core/tbxmodule.h"
#include "core/tbxresid.h"
#include "core/tbxservices.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "kotlib/fontlistitem.h"
#include "kotlib/numberformat/numberinfoitem.h"
#include "qimlib/alignmentpage.h"
#include "qimlib/characterpage.h"
#include "qimlib/formatpagefactory.h"
#include "qimlib/numberformatpage.h"

namespace {

// The value the alignment page is given.
constexpr uint16_t kAlignmentPageValue = 59;

// The pages by option bit, with the dialog's local string of their titles.
struct FormatPage {
  // Tested against the caller's nPageBits.
  uint16_t nBit;
  uint16_t nId;
  // A string id local to the dialog's resource, so it can be loaded only until the constructor
  // pops the resource context.
  uint16_t nTitle;
};
constexpr FormatPage kFormatPages[] = {{TBX_FORMAT_PAGE_CHARACTER, QIM_PAGE_CHARACTER, 1},
                                       {TBX_FORMAT_PAGE_NUMBER, QIM_PAGE_NUMBER_FORMAT, 2},
                                       {TBX_FORMAT_PAGE_ALIGNMENT, QIM_PAGE_ALIGNMENT, 4}};

}  // namespace

ColumnFormatDialog::ColumnFormatDialog(Window* pNewParent, const ItemSet& rSet,
                                       TbxDbObject* pNewObject, uint16_t nPageBits,
                                       bool bTableTitle)
    : FrameworkTabDialog(pNewParent, TbxResId(15606), &rSet), pObject(pNewObject) {
  // Bits 5, for example, add the character and alignment pages, in table order.
  for (const FormatPage& r : kFormatPages)
    if (nPageBits & r.nBit)
      AddTabPage(r.nId, ResourceString(TbxResId(r.nTitle)), GetFormatPageCreator(r.nId));
  if (bTableTitle) SetText(ResourceString(TbxResId(5)));
  if (ResourceManager* pManager = TbxResId::GetModuleResourceManager()) pManager->PopContext();
}

ColumnFormatDialog::~ColumnFormatDialog() = default;

void ColumnFormatDialog::PageCreated(uint16_t nId, FrameworkTabPage& rPage) {
  auto* pPage = dynamic_cast<QimItemPage*>(&rPage);
  // Pages of another class take no shared items and stay as created.
  if (!pPage) return;
  const TbxModule* pModule = TbxModule::Get();
  const TbxServices* pServices = pModule ? pModule->GetServices() : nullptr;
  // Without a module, services or the item itself, the page is left without its shared item; the
  // alignment page depends on none of them.
  if (nId == QIM_PAGE_CHARACTER && pServices && pServices->GetMainWindowInfoItem())
    pPage->SetSharedItem(*pServices->GetMainWindowInfoItem());
  else if (nId == QIM_PAGE_NUMBER_FORMAT && pServices && pServices->GetNumberInfoItem())
    pPage->SetSharedItem(*pServices->GetNumberInfoItem());
  else if (nId == QIM_PAGE_ALIGNMENT)
    pPage->SetPageValue(kAlignmentPageValue);
}
