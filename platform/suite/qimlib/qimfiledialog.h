// QimFileDialog: the dialogs library's file dialog: the GUI library's file dialog with its
// notifications, made with a style, a mode and a start text; it logs "new qim.FileDialog" with
// the style.
#pragma once

#include <cstdint>

#include "controls/filedialog.h"

class QimFileDialog final : public NotifyFileDialog {
 public:
  QimFileDialog(Window* pNewParent, uint16_t nNewStyle, uint16_t nMode, const String& rText);
  ~QimFileDialog() override;
};
