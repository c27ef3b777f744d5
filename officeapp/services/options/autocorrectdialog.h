// AutoCorrectDialog: the autocorrect options (resource 16601) with the pages of the list's
// options (16602), its replacement table (16603) and its word lists (16604). The pages write
// into the autocorrect list themselves; the dialog's set carries nothing back.
#pragma once

#include "tavfrm/frameworktabdialog.h"

class ItemSet;

class AutoCorrectDialog final : public FrameworkTabDialog {
 public:
  static constexpr uint16_t RESOURCE_ID = 16601;

  AutoCorrectDialog(Window* pNewParent, const ItemSet& rSet);
  ~AutoCorrectDialog() override;
};
