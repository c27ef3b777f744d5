/*
 * Connects the options services to the application through a record of function pointers, so the
 * application can create the items and run the dialogs without naming their classes. A static
 * initialiser fills the record.
 */
#include "services/options/optionshooks.h"

#include <new>

#include "app/tlvservicehooks.h"
#include "services/options/autocorrectconfigitem.h"
#include "services/options/autocorrectdialog.h"
#include "services/options/calendarwindowholder.h"
#include "services/options/htmloptionsconfigitem.h"
#include "services/options/internetoptionsdialog.h"
#include "services/options/languageoptionsdialog.h"
#include "kotlib/itemset.h"

namespace {

ConfigItem* CreateHtmlOptions() { return new (std::nothrow) HtmlOptionsConfigItem; }

ConfigItem* CreateAutoCorrect() { return new (std::nothrow) AutoCorrectConfigItem; }

// The list travels as an untyped pointer; an item of another class gives null.
void* AutoCorrectListOf(ConfigItem& rItem) {
  auto* pItem = dynamic_cast<AutoCorrectConfigItem*>(&rItem);
  return pItem ? pItem->GetAutoCorrectList() : nullptr;
}

int16_t RunAutoCorrectDialog(Window* pParent, ItemSet& rSet) {
  AutoCorrectDialog aDialog(pParent, rSet);
  return aDialog.Execute();
}

// A confirmed run hands its output set over.
template <class Dialog>
int16_t RunOptions(Window* pParent, ItemSet& rSet, std::unique_ptr<ItemSet>& rpOut) {
  Dialog aDialog(pParent, rSet);
  const int16_t nResult = aDialog.Execute();
  // The output set is cloned because aDialog ends with this function. On any other result, or
  // without an output set, rpOut stays as the caller passed it.
  if (nResult == 1 && aDialog.GetOutputSet())
    rpOut = aDialog.GetOutputSet()->Clone();
  return nResult;
}

// The variable exists for the side effect of its initialiser, which runs during the static
// initialisation of this library.
[[maybe_unused]] const bool bFilled = [] {
  FillOptionsHooks(GetTlvServiceHooks());
  return true;
}();

}  // namespace

void FillOptionsHooks(TlvServiceHooks& rHooks) {
  rHooks.pCreateHtmlOptions = &CreateHtmlOptions;
  rHooks.pCreateAutoCorrect = &CreateAutoCorrect;
  rHooks.pGetAutoCorrectList = &AutoCorrectListOf;
  rHooks.pRunAutoCorrectDialog = &RunAutoCorrectDialog;
  rHooks.pRunInternetDialog = &RunOptions<InternetOptionsDialog>;
  rHooks.pRunLanguageDialog = &RunOptions<LanguageOptionsDialog>;
  rHooks.pCalendarUrl = &CalendarWindowHolder::HandleUrl;
}
