// A modal dialog laid out around the one tab control it holds, each time it runs: the windows
// made before the tab control in a strip above it (with a separator line under the strip), the
// windows made after it (the buttons) in rows below it, the dialog sized to fit.
#pragma once

#include <memory>

#include "app/dialog.h"

class FixedLine;

class TabDialog : public ModalDialog {
 public:
  TabDialog(Window* pNewParent, uint16_t nNewStyle);
  TabDialog(Window* pNewParent, const ResourceId& rResId);
  ~TabDialog() override;

  int16_t Execute() override;
  // The separator line, there only while the dialog runs.
  FixedLine* GetSeparator() const { return pSeparator.get(); }

 private:
  void Layout();

  std::unique_ptr<FixedLine> pSeparator;
};
