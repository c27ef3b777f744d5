// DataSourceTypePage: the type page of the data source dialog (resource 15600): the list of
// types, the data source name (a driver's source) or folder (a file-based source) with a
// browse button. Choosing another type returns every setting of the type to its default.
#pragma once

#include <vector>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "core/datasourcepage.h"

struct DataSourceTypeEntry;

class DataSourceTypePage : public DataSourcePage {
 public:
  DataSourceTypePage(Window* pNewParent, const ItemSet& rSet);
  ~DataSourceTypePage() override;

  void FillTypeList(const std::vector<DataSourceTypeEntry>& rTypes);
  // The code of the entry of the name; empty when none.
  String GetTypeCode(const String& rName) const;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;

  ListBox& GetTypeList() { return aTypes; }
  Edit& GetSourceEdit() { return aSource; }
  FixedText& GetSourceLabel() { return aSourceLabel; }
  PushButton& GetBrowseButton() { return aBrowse; }

 private:
  int32_t TypeSelectHdl(ListBox*);
  int32_t SourceModifyHdl(Edit*);
  int32_t BrowseHdl(Button*);

  FixedText aTypeLabel;
  ListBox aTypes;
  FixedText aSourceLabel;
  Edit aSource;
  PushButton aBrowse;
  String aFolderLabel;  // the label for file-based types
  String aNameLabel;    // the label for ODBC
  uint16_t nSavedPos = LISTBOX_ENTRY_NOTFOUND;
  String aSavedSource;
};
