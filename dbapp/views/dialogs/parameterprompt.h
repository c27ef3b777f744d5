// ParameterPrompt: the views' answer to the core's question for a parameter's value: the
// parameter dialog, with the proposal in its edit.
#pragma once

#include "core/tbxparameterprompt.h"

class ParameterPrompt : public TbxParameterPrompt {
 public:
  bool AskValue(Window* pParent, const String& rName, String& rValue) override;
};
