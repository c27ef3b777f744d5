/*
 * Runs a set of lazily made pages against one output set. AddTabPage only records a page; Execute
 * prepares the output set and shows the start page, and from then on the tab control's two
 * handlers, or SetCurPageId, leave one page and show the next. Make and InputFor are the common
 * path by which a page comes to exist and gets its items. OK goes through OkHdl, which leaves the
 * current page, lets Ok collect from the pages and sets bConfirmed, the flag by which Execute
 * decides whether the output set survives.
 */
#include "tavfrm/frameworktabdialog.h"

#include <algorithm>
#include <new>

#include "controls/button.h"
#include "controls/tabcontrol.h"
#include "kotlib/itemset.h"
#include "kutils/link.h"
#include "tavfrm/calllog.h"
#include "tavfrm/frameworkapplication.h"

FrameworkTabDialog::FrameworkTabDialog(Window* pNewParent, const ResourceId& rResId,
                                       const ItemSet* pSet)
    : TabDialog(pNewParent, rResId), pInputSet(pSet) {
  Init();
}

FrameworkTabDialog::FrameworkTabDialog(Window* pNewParent, uint16_t nNewStyle, const ItemSet* pSet)
    : TabDialog(pNewParent, nNewStyle), pInputSet(pSet) {
  Init();
}

FrameworkTabDialog::~FrameworkTabDialog() {
  // The pages are the tab control's children: they go before it.
  aPages.clear();
}

void FrameworkTabDialog::Init() {
  if (!pInputSet)
    if (FrameworkApplication* pApp = FrameworkApplication::Get())
      pEmptySet.reset(new (std::nothrow) ItemSet(pApp->GetItemPool()));
  pTabs.reset(new (std::nothrow) TabControl(this, 0));
  pOK.reset(new (std::nothrow) OKButton(this, WB_DEFBUTTON | WB_TABSTOP));
  pCancel.reset(new (std::nothrow) CancelButton(this, WB_TABSTOP));
  // A failed allocation leaves its pointer null; Execute tests the same three pointers and answers
  // 0.
  if (!pTabs || !pOK || !pCancel) return;
  pTabs->aActivateHdl = Link::Create<&FrameworkTabDialog::ActivateHdl>(this);
  pTabs->aDeactivateHdl = Link::Create<&FrameworkTabDialog::DeactivateHdl>(this);
  pOK->SetText(String("OK"));
  pOK->SetClickHdl(Link::Create<&FrameworkTabDialog::OkHdl>(this));
  pCancel->SetText(String("Cancel"));
  SetOKButton(pOK.get());
  SetCancelButton(pCancel.get());
}

void FrameworkTabDialog::Record(const char* pStep, uint16_t nId) const {
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetCallLog().Record(pStep, nId);
}

FrameworkTabDialog::Page* FrameworkTabDialog::Find(uint16_t nId) {
  for (Page& r : aPages)
    if (r.nId == nId) return &r;
  return nullptr;
}

const FrameworkTabDialog::Page* FrameworkTabDialog::Find(uint16_t nId) const {
  for (const Page& r : aPages)
    if (r.nId == nId) return &r;
  return nullptr;
}

void FrameworkTabDialog::AddTabPage(uint16_t nId, const String& rTitle,
                                    TabPageCreateFunc pCreate, bool bItemsOnDemand,
                                    uint16_t nPos) {
  // An id names one page: adding it again changes nothing, not even the title.
  if (!pTabs || Find(nId)) return;
  pTabs->InsertPage(nId, rTitle, nPos);
  // Asking for the position shows whether the tab was really inserted; a record without a tab
  // could never be shown.
  if (pTabs->GetPagePos(nId) == TAB_PAGE_NOTFOUND) return;
  aPages.push_back(Page{nId, pCreate, bItemsOnDemand, nullptr, nullptr});
}

void FrameworkTabDialog::RemoveTabPage(uint16_t nId) {
  auto it = std::find_if(aPages.begin(), aPages.end(), [nId](const Page& r) { return r.nId == nId; });
  if (it == aPages.end()) return;
  // The tab goes first, so that the control no longer has the page when erasing the record deletes
  // it.
  pTabs->RemovePage(nId);
  aPages.erase(it);
  // The page that takes the removed one's place is shown as a switch by the user shows it.
  if (IsInExecute())
    if (Page* p = Find(pTabs->GetCurPageId()))
      if (!p->pPage && Make(*p)) {
        pTabs->SetTabPage(p->nId, p->pPage.get());
        p->pPage->ActivatePage(InputFor(*p));
      }
}

uint16_t FrameworkTabDialog::GetCurPageId() const {
  return pTabs ? pTabs->GetCurPageId() : 0;
}

FrameworkTabPage* FrameworkTabDialog::GetTabPage(uint16_t nId) const {
  const Page* p = Find(nId);
  return p ? p->pPage.get() : nullptr;
}

// Picks the set in the order own, dialog's, empty. A set from CreateInputItemSet is kept and
// reused; when that answers null, it is asked again at the next call.
const ItemSet& FrameworkTabDialog::InputFor(Page& rPage) {
  if (rPage.pOwnSet) return *rPage.pOwnSet;
  if (rPage.bItemsOnDemand) {
    rPage.pOwnSet = CreateInputItemSet(rPage.nId);
    if (rPage.pOwnSet) return *rPage.pOwnSet;
  }
  // Without a set of the caller's the dialog's own empty one stands in (made with the dialog;
  // a dialog without either does not run).
  return pInputSet ? *pInputSet : *pEmptySet;
}

FrameworkTabPage* FrameworkTabDialog::Make(Page& rPage) {
  if (rPage.pPage) return rPage.pPage.get();
  if (!rPage.pCreate || !pTabs) return nullptr;
  // The page keeps a reference to this set rather than a copy, so the set must live as long as the
  // page.
  const ItemSet& rSet = InputFor(rPage);
  rPage.pPage.reset(rPage.pCreate(pTabs.get(), rSet));
  if (!rPage.pPage) return nullptr;
  // The dialog is entered before PageCreated and Reset, so both can already reach it through the
  // page. PageCreated comes first, which lets a derived dialog prepare the page before its values
  // are filled in.
  rPage.pPage->pDialog = this;
  rPage.pPage->Hide();
  Record("PageCreated", rPage.nId);
  PageCreated(rPage.nId, *rPage.pPage);
  Record("Reset", rPage.nId);
  rPage.pPage->Reset(rSet);
  return rPage.pPage.get();
}

void FrameworkTabDialog::ResetPage(uint16_t nId) {
  if (Page* p = Find(nId); p && p->pPage) {
    Record("Reset", nId);
    p->pPage->Reset(InputFor(*p));
  }
}

void FrameworkTabDialog::SetCurPageId(uint16_t nId) {
  Page* pNew = Find(nId);
  if (!pNew || !pTabs) return;
  if (!IsInExecute()) {
    // Before a run there is nothing to switch; Execute takes the id up as its start page, and the
    // last call wins.
    nStartId = nId;
    return;
  }
  // A refusal by the current page ends the switch before the new page is made or told anything.
  if (nId == pTabs->GetCurPageId() || DeactivateHdl(pTabs.get()) == 0) return;
  if (Make(*pNew)) {
    pTabs->SetTabPage(nId, pNew->pPage.get());
    Record("ActivatePage", nId);
    pNew->pPage->ActivatePage(InputFor(*pNew));
  }
  pTabs->SetCurPageId(nId);
}

bool FrameworkTabDialog::MakeOutputSet() {
  // One of the two sets must exist here; Execute checks that before it calls this.
  const ItemSet& rOver = pInputSet ? *pInputSet : *pEmptySet;
  pOutputSet.reset(new (std::nothrow) ItemSet(rOver.GetPool(), rOver.GetRanges()));
  return pOutputSet != nullptr;
}

int16_t FrameworkTabDialog::Execute() {
  bConfirmed = false;
  // The order matters: MakeOutputSet comes last because it follows pEmptySet when there is no
  // input set.
  if (!pTabs || !pOK || !pCancel || aPages.empty() || (!pInputSet && !pEmptySet) ||
      !MakeOutputSet()) {
    pOutputSet.reset();
    return 0;
  }
  Page* pFirst = Find(nStartId);
  // No start id, or one whose page was removed, falls back to the leftmost tab.
  if (!pFirst) pFirst = Find(pTabs->GetPageId(0));
  if (pFirst && Make(*pFirst)) {
    pTabs->SetCurPageId(pFirst->nId);
    pTabs->SetTabPage(pFirst->nId, pFirst->pPage.get());
    Record("ActivatePage", pFirst->nId);
    pFirst->pPage->ActivatePage(InputFor(*pFirst));
  }
  pTabs->Show();
  pOK->Show();
  pCancel->Show();
  const int16_t nResult = TabDialog::Execute();
  // Pages may have written into the set while being left, so an unconfirmed run has to drop it.
  if (!bConfirmed) pOutputSet.reset();
  return nResult;
}

int32_t FrameworkTabDialog::ActivateHdl(TabControl*) {
  // A switch by the user: the page to be shown is the one activating.
  Page* p = Find(pTabs->GetCurPageId());
  if (!p) return 0;
  // Must be read before Make, which fills pPage; only a page made just now still has to be handed
  // to the control.
  const bool bNew = !p->pPage;
  if (!Make(*p)) return 0;
  if (bNew) pTabs->SetTabPage(p->nId, p->pPage.get());
  Record("ActivatePage", p->nId);
  p->pPage->ActivatePage(InputFor(*p));
  return 0;
}

// Answers 1 to let the switch go on and 0 to stop it. A tab whose page was not made has nobody to
// refuse. SetCurPageId and OkHdl call this directly for the same question.
int32_t FrameworkTabDialog::DeactivateHdl(TabControl*) {
  Page* p = Find(pTabs->GetCurPageId());
  if (!p || !p->pPage) return 1;
  Record("DeactivatePage", p->nId);
  return p->pPage->DeactivatePage(pOutputSet.get()) == TABPAGE_LEAVE ? 1 : 0;
}

bool FrameworkTabDialog::Ok() {
  // Goes by tab position, since aPages is in the order of adding: pages 1 and 2, then 3 inserted
  // at position 0, are filled as 3, 1, 2.
  for (uint16_t n = 0; n < pTabs->GetPageCount(); ++n) {
    Page* p = Find(pTabs->GetPageId(n));
    if (!p || !p->pPage) continue;
    Record("FillItemSet", p->nId);
    (void)p->pPage->FillItemSet(*pOutputSet);
  }
  return true;
}

int32_t FrameworkTabDialog::OkHdl(Button*) {
  if (!pOutputSet || DeactivateHdl(pTabs.get()) == 0) return 0;
  if (!Ok()) return 0;
  // Set before the dialog ends, because Execute reads it as soon as the base run returns.
  bConfirmed = true;
  EndDialog(1);
  return 1;
}

void FrameworkTabDialog::PageCreated(uint16_t, FrameworkTabPage&) {}

std::unique_ptr<ItemSet> FrameworkTabDialog::CreateInputItemSet(uint16_t) { return nullptr; }
