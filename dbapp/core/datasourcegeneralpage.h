// DataSourceGeneralPage: the general page of the data source dialog (resource 15605): the
// name of the data source, its type, and its database file with the file's two times. The
// dialog's OK button stays disabled while the name is empty or the source is read-only.
#pragma once

#include "controls/fixed.h"
#include "core/datasourcepage.h"
#include "core/nameedit.h"

class DataSourceGeneralPage : public DataSourcePage {
 public:
  DataSourceGeneralPage(Window* pNewParent, const ItemSet& rSet);
  ~DataSourceGeneralPage() override;

  bool FillItemSet(ItemSet& rOutput) override;
  void Reset(const ItemSet& rInput) override;
  void ActivatePage(const ItemSet& rInput) override;

  NameEdit& GetNameEdit() { return aName; }
  FixedText& GetTypeText() { return aTypeValue; }
  FixedText& GetFileText() { return aFileValue; }
  FixedText& GetFirstTimeText() { return aFirstValue; }
  FixedText& GetSecondTimeText() { return aSecondValue; }

 private:
  int32_t NameModifyHdl(Edit*);
  void ShowType();
  void EnableOK();

  FixedImage aImage;
  NameEdit aName;
  FixedLine aLine1;
  FixedText aTypeLabel;
  FixedText aTypeValue;
  FixedText aFileLabel;
  FixedText aFileValue;
  FixedLine aLine2;
  FixedText aFirstLabel;
  FixedText aFirstValue;
  FixedText aSecondLabel;
  FixedText aSecondValue;
  String aReadOnlySuffix;
  String aSavedName;
  bool bEditable = false;
};
