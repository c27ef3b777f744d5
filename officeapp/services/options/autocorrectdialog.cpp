/*
 * Assembles the tab dialog from its resource: the constructor reads the three tab titles, ends the
 * resource and then registers the pages. It builds no page itself but hands over a creating
 * function for each.
 */
#include "services/options/autocorrectdialog.h"

#include "app/tlvresid.h"
#include "foundation/resourcestring.h"
#include "services/options/autocorrectpage.h"
#include "services/options/officeresources.h"
#include "services/options/optionspagefactory.h"
#include "services/options/replacementtablepage.h"
#include "services/options/wordlistspage.h"

AutoCorrectDialog::AutoCorrectDialog(Window* pNewParent, const ItemSet& rSet)
    : FrameworkTabDialog(pNewParent, TlvResId(RESOURCE_ID), &rSet) {
  // The ids 1 to 3 are local to the dialog's resource, so the titles are read before
  // EndOfficeResource.
  const String aOptions(ResourceString(TlvResId(1)));
  const String aTable(ResourceString(TlvResId(2)));
  const String aLists(ResourceString(TlvResId(3)));
  EndOfficeResource();
  AddTabPage(AutoCorrectPage::RESOURCE_ID, aOptions, &CreateOptionsPage<AutoCorrectPage>);
  AddTabPage(ReplacementTablePage::RESOURCE_ID, aTable, &CreateOptionsPage<ReplacementTablePage>);
  AddTabPage(WordListsPage::RESOURCE_ID, aLists, &CreateOptionsPage<WordListsPage>);
}

AutoCorrectDialog::~AutoCorrectDialog() = default;
