// DataSourcePage: a page of the data source dialog. It keeps the dialog (given when the dialog
// took it) and whether the user changed what it shows since it last wrote.
#pragma once

#include "kutils/link.h"
#include "tavfrm/frameworktabpage.h"

class DataSourceDialog;
class ItemSet;

class DataSourcePage : public FrameworkTabPage {
 public:
  DataSourcePage(Window* pNewParent, uint16_t nResId, const ItemSet& rSet);
  ~DataSourcePage() override;

  void SetDialog(DataSourceDialog* pNew) { pDialog = pNew; }
  DataSourceDialog* GetDialog() const { return pDialog; }
  bool IsModified() const { return bModified; }
  // Leaving writes the page when there is an output set.
  int16_t DeactivatePage(ItemSet* pOutput) override;

 protected:
  // Closes the page resource once the controls are read.
  static void EndResource();
  // The old flag, cleared.
  bool TakeModified();
  // A handler that marks the page changed.
  Link GetModifyLink();

  DataSourceDialog* pDialog = nullptr;
  bool bModified = false;

 private:
  int32_t ModifyHdl(void*);
};

// The creation function of a page class.
template <class T>
FrameworkTabPage* CreateDataSourcePage(Window* pParent, const ItemSet& rSet) {
  return new (std::nothrow) T(pParent, rSet);
}
