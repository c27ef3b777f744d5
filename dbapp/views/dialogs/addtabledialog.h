// AddTableDialog: the modeless dialog of the query design (resource 15607) that lists the
// data source's tables and adds the one selected as a table window. Add is enabled while the
// source allows several tables in a query or the design has none yet.
#pragma once

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/fixed.h"
#include "controls/listbox.h"
#include "kutils/string.h"

class AddTableOwner;
class TbeConnection;

class AddTableDialog : public ModelessDialog {
 public:
  AddTableDialog(Window* pNewParent, AddTableOwner& rNewOwner, TbeConnection& rNewConnection);
  ~AddTableDialog() override;

  // The Add button and the may-add flag from the source and the design; the design calls it
  // after it removed a table window as well.
  void UpdateAddButton();
  bool MayAdd() const { return bMayAdd; }

  bool OnClose() override;

  ListBox& GetQualifierList() { return aQualifiers; }
  ListBox& GetTableList() { return aTables; }
  PushButton& GetAddButton() { return aAdd; }
  PushButton& GetCloseButton() { return aClose; }

 protected:
  // Whether a query may name several tables (capability 32).
  virtual bool AllowsSeveralTables() const;

 private:
  void FillTables();
  int32_t QualifierHdl(ListBox* pList);
  int32_t TableDoubleClickHdl(ListBox* pList);
  int32_t AddHdl(Button* pButton);
  int32_t CloseHdl(Button* pButton);
  void AddSelected();

  AddTableOwner& rOwner;
  TbeConnection& rConnection;
  FixedText aQualifierText;
  ListBox aQualifiers;
  FixedText aTableText;
  ListBox aTables;
  PushButton aAdd;
  PushButton aClose;
  HelpButton aHelp;
  GroupBox aGroup;
  String aQualifier;
  bool bMayAdd = true;
};
