// HyperlinkBarLabel: the fixed text between the hyperlink bar's two fields; focus changes go
// to the bar, drops onto it are the bar's.
#pragma once

#include "controls/fixed.h"

class HyperlinkBar;
class ResourceId;

class HyperlinkBarLabel final : public FixedText {
 public:
  HyperlinkBarLabel(HyperlinkBar* pNewBar, const ResourceId& rResId);
  ~HyperlinkBarLabel() override;

  void GetFocus() override;
  void LoseFocus() override;

 private:
  HyperlinkBar* pBar;
};
