/*
 * Gives pages neutral defaults, so a derived page overrides only the steps it needs; the
 * constructors bind rItemSet to the caller's set without copying, so that set must outlive the
 * page.
 */
#include "tavfrm/frameworktabpage.h"

FrameworkTabPage::FrameworkTabPage(Window* pNewParent, uint16_t nNewStyle, const ItemSet& rSet)
    : TabPage(pNewParent, nNewStyle), rItemSet(rSet) {}

FrameworkTabPage::FrameworkTabPage(Window* pNewParent, const ResourceId& rResId, const ItemSet& rSet)
    : TabPage(pNewParent, rResId), rItemSet(rSet) {}

FrameworkTabPage::~FrameworkTabPage() = default;

bool FrameworkTabPage::FillItemSet(ItemSet&) { return false; }

void FrameworkTabPage::Reset(const ItemSet&) {}

void FrameworkTabPage::ActivatePage(const ItemSet&) {}

int16_t FrameworkTabPage::DeactivatePage(ItemSet*) { return TABPAGE_LEAVE; }
