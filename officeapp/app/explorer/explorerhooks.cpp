// The explorer layer's part of the office start: when the library loads, it gives the
// application layer the hyperlink bar's child-window registration and the hyperlink item's
// creation function, and the bar the application's lookup of names.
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
  HyperlinkBar::SetLookup(&aLookup);
  return true;
}();

}  // namespace
