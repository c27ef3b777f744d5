// DbasePage: the settings of a dBase source (resource 15603): whether deleted records show,
// and the character set.
#pragma once

#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "core/charsetlist.h"
#include "core/datasourcepage.h"

class DbasePage : public DataSourcePage {
 public:
  DbasePage(Window* pNewParent, const ItemSet& rSet);
  ~DbasePage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void ActivatePage(const ItemSet& rInput) override;

  CheckBox& GetDeletedBox() { return aDeleted; }
  ListBox& GetCharSetBox() { return aCharSet; }

 private:
  CheckBox aDeleted;
  FixedText aCharSetLabel;
  ListBox aCharSet;
  CharSetList aCharSets;
  bool bSavedDeleted = false;
  uint16_t nSavedCharSet = 0;
};
