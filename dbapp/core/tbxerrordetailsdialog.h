// TbxErrorDetailsDialog: the details of an engine status (resource 15601), read-only in a
// multi-line edit, with OK and Cancel.
#pragma once

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"

class TbeStatus;

class TbxErrorDetailsDialog : public ModalDialog {
 public:
  TbxErrorDetailsDialog(Window* pNewParent, const TbeStatus& rStatus);
  ~TbxErrorDetailsDialog() override;

  const MultiLineEdit& GetDetails() const { return aDetails; }

 private:
  MultiLineEdit aDetails;
  GroupBox aGroup;
  OKButton aOK;
  CancelButton aCancel;
};
