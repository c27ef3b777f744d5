// ParameterDialog: the value of one statement parameter (resource 15620): its name in a fixed
// text and an edit for the value, with OK and Cancel.
#pragma once

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/edit.h"
#include "controls/fixed.h"
#include "kutils/string.h"

class ParameterDialog : public ModalDialog {
 public:
  ParameterDialog(Window* pNewParent, const String& rName);
  ~ParameterDialog() override;

  Edit& GetValueEdit() { return aValue; }
  const FixedText& GetNameText() const { return aName; }

 private:
  FixedText aName;
  Edit aValue;
  OKButton aOK;
  CancelButton aCancel;
};
