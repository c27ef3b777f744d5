// HyperlinkBarField: one of the hyperlink bar's two text fields (the name and the URL), a combo
// box whose list is the bar's history. It knows its width in the resource and the least width
// it may shrink to (the width of a typical text of its kind followed by "www"), and its share
// in percent of the width the bar loses when it is made narrower. Keys and focus changes go to
// the bar.
#pragma once

#include <cstdint>

#include "controls/edit.h"

class HyperlinkBar;
class ResourceId;
class String;

class HyperlinkBarField final : public ComboBox {
 public:
  HyperlinkBarField(HyperlinkBar* pNewBar, const ResourceId& rResId, const String& rSample);
  ~HyperlinkBarField() override;

  int32_t GetResourceWidth() const { return nResourceWidth; }
  int32_t GetMinWidth() const { return nMinWidth; }
  // What the field may lose, never below 0 (a font wider than the resource's).
  int32_t GetShrinkableWidth() const;
  uint16_t GetShare() const { return nShare; }
  void SetShare(uint16_t nNewShare) { nShare = nNewShare; }

  void KeyInput(const KeyEvent& rEvent) override;
  void GetFocus() override;
  void LoseFocus() override;
  // The combo box's own key handling, for the bar.
  void DefaultKeyInput(const KeyEvent& rEvent) { ComboBox::KeyInput(rEvent); }

 private:
  HyperlinkBar* pBar;
  int32_t nResourceWidth;
  int32_t nMinWidth;
  uint16_t nShare = 50;
};
