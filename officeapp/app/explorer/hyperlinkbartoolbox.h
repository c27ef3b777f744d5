// HyperlinkBarToolBox: the hyperlink bar's buttons (4 apply, 5 hand on, 6 search, 10 target
// frame); focus changes go to the bar, drops onto it are the bar's.
#pragma once

#include "controls/toolbox.h"

class HyperlinkBar;
class ResourceId;

class HyperlinkBarToolBox final : public ToolBox {
 public:
  HyperlinkBarToolBox(HyperlinkBar* pNewBar, const ResourceId& rResId);
  ~HyperlinkBarToolBox() override;

  void GetFocus() override;
  void LoseFocus() override;

 private:
  HyperlinkBar* pBar;
};
