// DataSourceListDialog: offers the names a driver knows (resource 15602), one list entry per
// ";"-separated token of the text; a double click on an entry takes it.
#pragma once

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/listbox.h"

class DataSourceListDialog : public ModalDialog {
 public:
  DataSourceListDialog(Window* pNewParent, const String& rText);
  ~DataSourceListDialog() override;

  ListBox& GetList() { return aList; }
  String GetSelectEntry() const { return aList.GetSelectEntry(); }

 private:
  int32_t DoubleClickHdl(ListBox*);

  ListBox aList;
  OKButton aOK;
  CancelButton aCancel;
  HelpButton aHelp;
  GroupBox aGroup;
};
