// OdbcPage: the settings of an ODBC source (resource 15601): user, password (masked), further
// driver settings and the character set.
#pragma once

#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "core/charsetlist.h"
#include "core/datasourcepage.h"

class OdbcPage : public DataSourcePage {
 public:
  OdbcPage(Window* pNewParent, const ItemSet& rSet);
  ~OdbcPage() override;

  // Puts nothing and returns false while the page is unmodified.
  bool FillItemSet(ItemSet& rOutput) override;
  void ActivatePage(const ItemSet& rInput) override;

  Edit& GetUserEdit() { return aUser; }
  Edit& GetPasswordEdit() { return aPassword; }
  Edit& GetOptionsEdit() { return aOptions; }
  ListBox& GetCharSetBox() { return aCharSet; }

 private:
  // The controls are constructed in the order of these declarations, whatever the order of the
  // constructor's initializers.
  FixedText aUserLabel;
  Edit aUser;
  FixedText aPasswordLabel;
  Edit aPassword;
  FixedLine aLine;
  FixedText aOptionsLabel;
  Edit aOptions;
  FixedText aCharSetLabel;
  ListBox aCharSet;
  // Translates between the entries of aCharSet and the codes stored under DSK_CHARSET.
  CharSetList aCharSets;
  // What the controls held after the last ActivatePage.
  String aSavedUser;
  String aSavedPassword;
  String aSavedOptions;
  // A position in aCharSet's list, not a character set code.
  uint16_t nSavedCharSet = 0;
};
