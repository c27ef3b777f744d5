/*
 * Turns drops on at construction and passes focus changes to the bar once the tool box has handled
 * them itself.
 */
#include "app/explorer/hyperlinkbartoolbox.h"

#include "app/explorer/hyperlinkbar.h"

HyperlinkBarToolBox::HyperlinkBarToolBox(HyperlinkBar* pNewBar, const ResourceId& rResId)
    : ToolBox(pNewBar, rResId), pBar(pNewBar) {
  EnableDrop(true);
}

HyperlinkBarToolBox::~HyperlinkBarToolBox() = default;

void HyperlinkBarToolBox::GetFocus() {
  ToolBox::GetFocus();
  pBar->GetFocus();
}

void HyperlinkBarToolBox::LoseFocus() {
  ToolBox::LoseFocus();
  pBar->LoseFocus();
}
