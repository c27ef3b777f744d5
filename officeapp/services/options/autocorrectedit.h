// AutoCorrectEdit: a text field of the autocorrect pages: Return alone calls its Return
// handler (and goes no further), Return with a modifier is dropped, and the space bar is
// dropped unless spaces are allowed; every other key is the field's own.
#pragma once

#include "controls/edit.h"
#include "kutils/link.h"

class AutoCorrectEdit final : public Edit {
 public:
  AutoCorrectEdit(Window* pNewParent, const ResourceId& rResId, bool bSpaces);
  ~AutoCorrectEdit() override;

  void SetReturnHdl(const Link& rLink) { aReturnHdl = rLink; }
  bool IsSpacesAllowed() const { return bSpacesAllowed; }

  void KeyInput(const KeyEvent& rEvent) override;

 private:
  Link aReturnHdl;
  bool bSpacesAllowed;
};
