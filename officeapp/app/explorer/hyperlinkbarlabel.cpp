/*
 * Runs the fixed text's own focus handling first and then tells the bar, for focus gained and lost
 * alike.
 */
#include "app/explorer/hyperlinkbarlabel.h"

#include "app/explorer/hyperlinkbar.h"

HyperlinkBarLabel::HyperlinkBarLabel(HyperlinkBar* pNewBar, const ResourceId& rResId)
    : FixedText(pNewBar, rResId), pBar(pNewBar) {
  EnableDrop(true);
}

HyperlinkBarLabel::~HyperlinkBarLabel() = default;

void HyperlinkBarLabel::GetFocus() {
  FixedText::GetFocus();
  pBar->GetFocus();
}

void HyperlinkBarLabel::LoseFocus() {
  FixedText::LoseFocus();
  pBar->LoseFocus();
}
