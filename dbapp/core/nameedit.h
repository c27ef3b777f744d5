// NameEdit: the name field of a data source, which never takes "'" or ";" (they would not
// survive in the registry of databases).
#pragma once

#include "controls/edit.h"

class NameEdit : public Edit {
 public:
  NameEdit(Window* pNewParent, const ResourceId& rResId) : Edit(pNewParent, rResId) {}
  void KeyInput(const KeyEvent& rEvent) override;
};
