// InternetOptionsDialog: the Internet options (resource 16606): eleven pages of the dialogs
// library and the HTML options page (16600). When it ends, the state of slot 10465 is asked
// again.
#pragma once

#include "tavfrm/frameworktabdialog.h"

class ItemSet;

class InternetOptionsDialog final : public FrameworkTabDialog {
 public:
  static constexpr uint16_t RESOURCE_ID = 16606;

  InternetOptionsDialog(Window* pNewParent, const ItemSet& rSet);
  ~InternetOptionsDialog() override;
};
