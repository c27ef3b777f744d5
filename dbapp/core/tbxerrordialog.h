// TbxErrorDialog: the module's error dialog (resource 15604): what failed (the message of the
// error record), the engine's text of the status, OK, help and a details button that shows
// the status's details (dialog 15601). It shows a record that its caller keeps.
#pragma once

#include <cstdint>

#include "app/dialog.h"
#include "controls/button.h"
#include "controls/fixed.h"

class TbeStatus;
class TbxErrorRecord;

class TbxErrorDialog : public ModalDialog {
 public:
  TbxErrorDialog(Window* pNewParent, const TbxErrorRecord& rRecord);
  ~TbxErrorDialog() override;

  // The status's first text and its details (the SQL state, the engine's error code and where
  // in the statement it was found); each empty unless the status is of type 11 or 13, the
  // details also when the status carries no error code.
  static String GetStatusText(const TbeStatus& rStatus);
  static String GetDetailText(const TbeStatus& rStatus);

  FixedText& GetMessageLine() { return aMessage; }
  FixedText& GetStatusLine() { return aStatusText; }
  PushButton& GetDetailsButton() { return aDetails; }

 private:
  int32_t DetailsHdl(Button* pButton);

  FixedText aText1;
  FixedText aMessage;
  FixedText aText9;
  FixedText aStatusText;
  OKButton aOK;
  PushButton aDetails;
  HelpButton aHelp;
  GroupBox aGroup;
  const TbxErrorRecord* pRecord;
};
