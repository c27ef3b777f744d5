// TreeListEditField: the edit a tree list box puts over an entry's text while it is edited in
// place. Return ends the editing, Escape cancels it, and losing the focus ends it too.
#pragma once

#include "controls/edit.h"

class TreeListBox;

class TreeListEditField : public Edit {
 public:
  explicit TreeListEditField(TreeListBox& rOwner);

  void KeyInput(const KeyEvent& rEvent) override;
  void LoseFocus() override;

 private:
  TreeListBox& rList;
};
