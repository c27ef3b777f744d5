// QimDialogObject: the dialogs library's object that the office module keeps for the
// application; it brings up the macro development window in two steps (made, then shown).
#pragma once

#include "qimlib/qimobject.h"

class QimDialogObject final : public QimObject {
 public:
  QimDialogObject();
  ~QimDialogObject() override;

  // Log "qim.CreateIde" and "qim.ShowIde".
  void CreateIdeWindow();
  void ShowIdeWindow();
};
