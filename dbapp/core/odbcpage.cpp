/*
 * Moves the ODBC settings between an item set and the page's controls. ActivatePage fills the
 * controls and remembers what they then hold; FillItemSet compares the controls with those
 * remembered values and puts only the settings that differ. The edits and the character set box
 * share the one modify link of the page.
 */
#include "core/odbcpage.h"

#include "core/datasourcedialog.h"
#include "core/datasourceitems.h"
#include "core/datasourcekey.h"
#include "core/tbxresid.h"
#include "kutils/link.h"

OdbcPage::OdbcPage(Window* pNewParent, const ItemSet& rSet)
    : DataSourcePage(pNewParent, DSP_ODBC, rSet),
      aUserLabel(this, TbxResId(3)),
      aUser(this, TbxResId(3)),
      aPasswordLabel(this, TbxResId(4)),
      aPassword(this, TbxResId(4)),
      aLine(this, TbxResId(1)),
      aOptionsLabel(this, TbxResId(5)),
      aOptions(this, TbxResId(5)),
      aCharSetLabel(this, TbxResId(6)),
      aCharSet(this, TbxResId(2)) {
  EndResource();
  aCharSets = CharSetList();
  const Link aModify = GetModifyLink();
  aUser.SetModifyHdl(aModify);
  aPassword.SetModifyHdl(aModify);
  aOptions.SetModifyHdl(aModify);
  // The list has to be filled before ActivatePage can select an entry in it and remember its
  // position.
  aCharSets.FillList(aCharSet, aModify);
}

OdbcPage::~OdbcPage() = default;

void OdbcPage::ActivatePage(const ItemSet& rInput) {
  aCharSets.Select(aCharSet, SettingText(rInput, DSK_CHARSET));
  aUser.SetText(SettingText(rInput, DSK_UID));
  aPassword.SetText(SettingText(rInput, DSK_PWD));
  aOptions.SetText(SettingText(rInput, DSK_OPTIONS));
  // Read back from the controls, not from rInput, so that FillItemSet later compares like with
  // like.
  aSavedUser = aUser.GetText();
  aSavedPassword = aPassword.GetText();
  aSavedOptions = aOptions.GetText();
  nSavedCharSet = aCharSet.GetSelectEntryPos();
  aUser.ClearModifyFlag();
  aPassword.ClearModifyFlag();
  aOptions.ClearModifyFlag();
  // Cleared last, so that nothing set off by filling the controls counts as the user's edit.
  bModified = false;
}

bool OdbcPage::FillItemSet(ItemSet& rOutput) {
  if (!bModified) return false;
  // The flag only says that something was touched. A text changed and then changed back differs
  // from nothing saved, so no item is put for it.
  if (aCharSet.GetSelectEntryPos() != nSavedCharSet)
    (void)rOutput.Put(StringItem(DSK_CHARSET, aCharSets.GetSelectedCode(aCharSet)));
  if (aUser.GetText() != aSavedUser) (void)rOutput.Put(StringItem(DSK_UID, aUser.GetText()));
  if (aPassword.GetText() != aSavedPassword)
    (void)rOutput.Put(StringItem(DSK_PWD, aPassword.GetText()));
  if (aOptions.GetText() != aSavedOptions)
    (void)rOutput.Put(StringItem(DSK_OPTIONS, aOptions.GetText()));
  return TakeModified();
}
