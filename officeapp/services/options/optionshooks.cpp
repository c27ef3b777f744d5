#include "services/options/optionshooks.h"

#include <new>

#include "app/tlvservicehooks.h"
#include "services/options/autocorrectconfigitem.h"
#include "services/options/autocorrectdialog.h"
#include "services/options/calendarwindowholder.h"
#include "services/options/htmloptionsconfigitem.h"

namespace {

ConfigItem* CreateHtmlOptions() { return new (std::nothrow) HtmlOptionsConfigItem; }

ConfigItem* CreateAutoCorrect() { return new (std::nothrow) AutoCorrectConfigItem; }

void* AutoCorrectListOf(ConfigItem& rItem) {
  auto* pItem = dynamic_cast<AutoCorrectConfigItem*>(&rItem);
  return pItem ? pItem->GetAutoCorrectList() : nullptr;
}

int16_t RunAutoCorrectDialog(Window* pParent, ItemSet& rSet) {
  AutoCorrectDialog aDialog(pParent, rSet);
  return aDialog.Execute();
}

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
  rHooks.pCalendarUrl = &CalendarWindowHolder::HandleUrl;
}
