// TbxParameterPrompt: how the core asks the value of a statement parameter: the database
// views' parameter dialog (a fixed text with the parameter's name, an edit for its value, OK
// and Cancel) implements it; the module hands it to whoever opens a statement.
#pragma once

#include "kutils/string.h"

class Window;

class TbxParameterPrompt {
 public:
  virtual ~TbxParameterPrompt() = default;
  // Shows the prompt on the parent with the parameter's name and rValue as the proposal;
  // false when the user cancelled (rValue is then unchanged).
  virtual bool AskValue(Window* pParent, const String& rName, String& rValue) = 0;
};
