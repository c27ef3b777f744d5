/*
 * Assembles the language options dialog and supplies its library pages with what they need. The
 * constructor registers the pages with their titles. CreateInputItemSet provides the general
 * page's own input set, and PageCreated prepares a page once it exists. The general page works on
 * pointers into this dialog, so the dialog has to outlive it.
 */
#include "services/options/languageoptionsdialog.h"

#include <new>

#include "app/longvalueitem.h"
#include "app/tlvapplication.h"
#include "app/tlvhandleregistry.h"
#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "kotlib/itemset.h"
#include "koxlib/koxgeneralitem.h"
#include "koxlib/koxitempool.h"
#include "qimlib/qimoptionspage.h"
#include "services/options/languageflagspage.h"
#include "services/options/languagepage.h"
#include "services/options/officeresources.h"
#include "services/options/optionspagefactory.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"

namespace {

// The dialogs library's pages before the general page; their titles are the dialog's texts 1
// to 4, the general page's 5, the office module's pages' 6 and 7.
constexpr uint16_t kLibraryPages[] = {12000, 12006, 12001, 12007};

}  // namespace

LanguageOptionsDialog::LanguageOptionsDialog(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabDialog(pNewParent, TlvResId(RESOURCE_ID), &rSet) {
  // All seven titles must be read while the dialog's resource is still open, so EndOfficeResource
  // follows the loop.
  String aTitles[7];
  for (uint16_t n = 0; n < 7; ++n) aTitles[n] = ResourceString(TlvResId(static_cast<uint16_t>(n + 1)));
  EndOfficeResource();
  uint16_t nTab = 0;
  for (const uint16_t nId : kLibraryPages) AddTabPage(nId, aTitles[nTab++], GetOptionsPageCreator(nId));
  AddTabPage(GENERAL_PAGE, aTitles[4], GetOptionsPageCreator(GENERAL_PAGE), true);
  AddTabPage(LanguagePage::RESOURCE_ID, aTitles[5], &CreateOptionsPage<LanguagePage>);
  AddTabPage(LanguageFlagsPage::RESOURCE_ID, aTitles[6], &CreateOptionsPage<LanguageFlagsPage>);
}

LanguageOptionsDialog::~LanguageOptionsDialog() = default;

void LanguageOptionsDialog::PageCreated(uint16_t nId, FrameworkTabPage& rPage) {
  TlvApplication* pApp = TlvApplication::Get();
  if (nId == GENERAL_PAGE && pApp) {
    QimGeneralValues aValues;
    // The path list's handle is asked for with a synchronous call, since the result is needed on
    // the next line. If the answer is not a LongValueItem, the handle is taken from the
    // application's own path list.
    const std::unique_ptr<PoolItem> pResult =
        pApp->GetDispatcher().Execute(10441, CALLMODE_NOW, {});
    if (const auto* p = dynamic_cast<const LongValueItem*>(pResult.get()))
      aValues.nPathList = p->GetValue();
    else
      aValues.nPathList = TlvHandleRegistry::HandleOf(pApp->GetPathList());
    // The page gets addresses, not copies, so whatever it stores through them lands in the
    // dialog's public members.
    aValues.pValue1 = &nValue1;
    aValues.pValue2 = &nValue2;
    aValues.pValue3 = &bValue3;
    aValues.pValue4 = &nValue4;
    aValues.pValue5 = &nValue5;
    aValues.pValue6 = &bValue6;
    (void)QimPrepareGeneralPage(rPage, aValues);
    // The page is reset again now that it has its values.
    if (const ItemSet* pInput = GetInputSet()) rPage.Reset(*pInput);
  } else if (nId == 12001 || nId == 12007) {
    (void)QimPrepareOptionsPage(rPage, 0);
  }
}

std::unique_ptr<ItemSet> LanguageOptionsDialog::CreateInputItemSet(uint16_t nId) {
  TlvApplication* pApp = TlvApplication::Get();
  KoxItemPool* pPool = pApp ? pApp->GetExtensionItemPool() : nullptr;
  // Null means there is no special set, either because the page is another one or because the pool
  // is missing.
  if (nId != GENERAL_PAGE || !pPool) return nullptr;
  std::unique_ptr<ItemSet> pSet(new (std::nothrow) ItemSet(
      pPool->GetPool(), {{KoxGeneralItem::WHICH, KoxGeneralItem::WHICH}}));
  // A set without its one item is useless to the page, so a failed Put gives null instead of an
  // empty set.
  if (pSet && !pSet->Put(KoxGeneralItem())) pSet.reset();
  return pSet;
}
