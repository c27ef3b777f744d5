/*
 * Builds the tabbed Internet options dialog from a table of library page numbers plus the HTML
 * page. The constructor reads the titles first, closes the resource and then adds the pages in tab
 * order. The destructor has the bindings refresh one slot.
 */
#include "services/options/internetoptionsdialog.h"

#include "app/tlvapplication.h"
#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "qimlib/qimoptionspage.h"
#include "services/options/htmloptionspage.h"
#include "services/options/officeresources.h"
#include "services/options/optionspagefactory.h"
#include "tavfrm/bindings.h"

namespace {

// The dialogs library's pages, in the order of their tabs; their titles are the dialog's
// texts 1 to 11, the HTML page's text 12.
constexpr uint16_t kLibraryPages[] = {10157, 10158, 10160, 10159, 10155, 10200,
                                      10182, 10185, 10186, 10188, 10192};

}  // namespace

InternetOptionsDialog::InternetOptionsDialog(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabDialog(pNewParent, TlvResId(RESOURCE_ID), &rSet) {
  // The titles are copied out before EndOfficeResource, because their numbers are relative to the
  // dialog's resource, which is still open here.
  String aTitles[12];
  for (uint16_t n = 0; n < 12; ++n) aTitles[n] = ResourceString(TlvResId(static_cast<uint16_t>(n + 1)));
  EndOfficeResource();
  uint16_t nTab = 0;
  for (const uint16_t nId : kLibraryPages)
    AddTabPage(nId, aTitles[nTab++], GetOptionsPageCreator(nId));
  AddTabPage(HtmlOptionsPage::RESOURCE_ID, aTitles[11], &CreateOptionsPage<HtmlOptionsPage>);
}

InternetOptionsDialog::~InternetOptionsDialog() {
  if (TlvApplication* pApp = TlvApplication::Get()) pApp->GetBindings().Invalidate(10465);
}
