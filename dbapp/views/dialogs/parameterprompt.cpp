/*
 * Runs the parameter dialog modally; rValue is both the proposal and the result, and any answer
 * but OK leaves it unchanged.
 */
#include "views/dialogs/parameterprompt.h"

#include "app/messagedialog.h"
#include "views/dialogs/parameterdialog.h"

bool ParameterPrompt::AskValue(Window* pParent, const String& rName, String& rValue) {
  ParameterDialog aDialog(pParent, rName);
  aDialog.GetValueEdit().SetText(rValue);
  if (aDialog.Execute() != RET_OK) return false;
  rValue = aDialog.GetValueEdit().GetText();
  return true;
}
