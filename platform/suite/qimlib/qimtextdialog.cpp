/*
 * Sets up an InputDialog that remembers its kind byte, and touches the title or prompt only when
 * its pointer is not null.
 */
#include "qimlib/qimtextdialog.h"

#include "tavfrm/suitelog.h"

QimTextDialog::QimTextDialog(Window* pNewParent, uint8_t nNewKind, const String* pTitle,
                             const String* pPrompt)
    : InputDialog(pNewParent, 0), nKind(nNewKind) {
  LogSuiteCall("new qim.TextDialog", nKind);
  if (pTitle) SetText(*pTitle);
  if (pPrompt) SetPrompt(*pPrompt);
}

QimTextDialog::~QimTextDialog() { LogSuiteCall("delete qim.TextDialog"); }
