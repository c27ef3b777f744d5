// Db2Page: the row fetching of a DB2 source (resource 15604): all rows at once, or up to a
// row limit, which can be edited only while all rows are fetched.
#pragma once

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "core/datasourcepage.h"

class Db2Page : public DataSourcePage {
 public:
  Db2Page(Window* pNewParent, const ItemSet& rSet);
  ~Db2Page() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void ActivatePage(const ItemSet& rInput) override;

  CheckBox& GetFetchAllBox() { return aFetchAll; }
  Edit& GetRowLimitEdit() { return aRowLimit; }

 private:
  int32_t FetchAllHdl(Button*);

  CheckBox aFetchAll;
  FixedText aRowLimitLabel;
  Edit aRowLimit;
  bool bSavedFetchAll = false;
  String aSavedRowLimit;
};
