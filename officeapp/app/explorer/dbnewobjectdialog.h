// DbNewObjectDialog: asks how a new table or query of the explorer is made: now, under the
// name typed (the dialog creates it through the database module's services and stays open
// when they refuse the name), or by the wizard of its kind.
#pragma once

#include <cstdint>

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"

class TbeDatabase;
class TbxDbObject;

constexpr uint16_t RID_NEWOBJECT_DIALOG = 16607;

class DbNewObjectDialog : public ModalDialog {
 public:
  // nNewKind 0 creates a table, any other value a query.
  DbNewObjectDialog(Window* pNewParent, TbeDatabase* pNewDatabase, const String& rKindTitle,
                    uint16_t nNewKind, const String& rDefaultName);
  ~DbNewObjectDialog() override;

  bool IsCreateChecked() const { return aCreate.IsChecked(); }
  bool IsWizardChecked() const { return aWizard.IsChecked(); }
  // The object made by OK under the name; null until then.
  TbxDbObject* GetResult() const { return pResult.Get(); }
  RadioButton& GetCreateButton() { return aCreate; }
  RadioButton& GetWizardButton() { return aWizard; }
  Edit& GetNameEdit() { return aName; }
  OKButton& GetOKButton() { return aOK; }

 private:
  int32_t ClickHdl(Button* pButton);

  GroupBox aGroup;
  RadioButton aCreate;
  RadioButton aWizard;
  FixedText aLabel;
  Edit aName;
  OKButton aOK;
  CancelButton aCancel;
  HelpButton aHelp;
  TbeDatabase* pDatabase;
  uint16_t nKind;
  CountedRef<TbxDbObject> pResult;
};
