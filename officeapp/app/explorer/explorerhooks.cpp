// The explorer layer's part of the office start: when the library loads, it gives the
// application layer the hyperlink bar's child-window registration and the hyperlink item's
// creation function, and the bar the application's lookup of names; the registration of the
// database explorer's entries.
#include "app/explorer/dbexplorerkinds.h"
#include "app/explorer/hyperlinkbar.h"
#include "app/explorer/hyperlinkbarchildwindow.h"
#include "app/explorer/stringtripleitem.h"
#include "app/explorer/tlvhyperlinklookup.h"
#include "app/tlvservicehooks.h"

namespace {

TypedObject* CreateHyperlinkItem() { return StringTripleItem::CreateInstance().release(); }

TlvHyperlinkLookup aLookup;

[[maybe_unused]] const bool bFilled = [] {
  TlvServiceHooks& r = GetTlvServiceHooks();
  r.pRegisterHyperlinkBar = &HyperlinkBarChildWindow::Register;
  r.pCreateHyperlinkItem = &CreateHyperlinkItem;
  r.pRegisterDbExplorer = &RegisterDbExplorerEntries;
  HyperlinkBar::SetLookup(&aLookup);
  return true;
}();

}  // namespace
