/*
 * Passes parent and style on to NotifyFileDialog, logs style and mode, and sets a path only when
 * the text is not empty.
 */
#include "qimlib/qimfiledialog.h"

#include "tavfrm/suitelog.h"

QimFileDialog::QimFileDialog(Window* pNewParent, uint16_t nNewStyle, uint16_t nMode,
                             const String& rText)
    : NotifyFileDialog(pNewParent, nNewStyle) {
  LogSuiteCall("new qim.FileDialog", nNewStyle, nMode);
  if (!rText.IsEmpty()) SetPath(rText);
}

QimFileDialog::~QimFileDialog() { LogSuiteCall("delete qim.FileDialog"); }
