/*
 * Measures both widths once, at construction, and lets the combo box handle focus changes before
 * the bar hears of them.
 */
#include "app/explorer/hyperlinkbarfield.h"

#include "app/explorer/hyperlinkbar.h"
#include "foundation/resourceid.h"

HyperlinkBarField::HyperlinkBarField(HyperlinkBar* pNewBar, const ResourceId& rResId,
                                     const String& rSample)
    : ComboBox(pNewBar, rResId),
      pBar(pNewBar),
      nResourceWidth(GetSize().Width()),
      nMinWidth(GetTextSize(rSample + "www").Width()) {
  EnableDrop(true);
}

HyperlinkBarField::~HyperlinkBarField() = default;

int32_t HyperlinkBarField::GetShrinkableWidth() const {
  // Widths of 120 and 90 leave 30 to lose; 80 and 90 give 0, not -10.
  return nResourceWidth > nMinWidth ? nResourceWidth - nMinWidth : 0;
}

// The combo box gets no key from here: its own handling runs only when DefaultKeyInput is called.
void HyperlinkBarField::KeyInput(const KeyEvent& rEvent) { pBar->FieldKeyInput(*this, rEvent); }

void HyperlinkBarField::GetFocus() {
  ComboBox::GetFocus();
  pBar->GetFocus();
}

void HyperlinkBarField::LoseFocus() {
  ComboBox::LoseFocus();
  pBar->LoseFocus();
}
