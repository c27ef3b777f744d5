/*
 * Builds placeholder option pages that show their id and log what is done to them. A dialog asks
 * GetOptionsPageCreator for a page's function, calls it with a parent and a set, and may then hand
 * the page its values through one of the two prepare functions. Those check the page's class and
 * id first, so a wrong page is refused and stays unchanged.
 */
#include "qimlib/qimoptionspage.h"

#include <new>

#include "kotlib/itemset.h"
#include "tavfrm/suitelog.h"

namespace {

// The creation function gets only a parent and a set, so the id is fixed as a template argument,
// one function for each page.
template <uint16_t nId>
FrameworkTabPage* CreatePage(Window* pParent, const ItemSet& rSet) {
  return new (std::nothrow) QimOptionsPage(pParent, rSet, nId);
}

struct PageCreator {
  uint16_t nId;
  TabPageCreateFunc pCreate;
};

// The id and the template argument of a row must agree, or the page found under one id would carry
// another.
constexpr PageCreator kPages[] = {
    {10155, &CreatePage<10155>}, {10157, &CreatePage<10157>}, {10158, &CreatePage<10158>},
    {10159, &CreatePage<10159>}, {10160, &CreatePage<10160>}, {10182, &CreatePage<10182>},
    {10185, &CreatePage<10185>}, {10186, &CreatePage<10186>}, {10188, &CreatePage<10188>},
    {10192, &CreatePage<10192>}, {10200, &CreatePage<10200>}, {12000, &CreatePage<12000>},
    {12001, &CreatePage<12001>}, {12006, &CreatePage<12006>}, {12007, &CreatePage<12007>},
    {10060, &CreatePage<10060>},
};

}  // namespace

QimOptionsPage::QimOptionsPage(Window* pNewParent, const ItemSet& rSet, uint16_t nNewId)
    : FrameworkTabPage(pNewParent, 0, rSet), nId(nNewId) {
  LogSuiteCall("new qim.OptionsPage", nId);
  SetOutputSize(Size(400, 240));
  pTitle.reset(new (std::nothrow) FixedText(this, 0));
  // Without memory for the title the page still works, only blank.
  if (pTitle) {
    String aText("Options page ");
    aText += String(static_cast<uint32_t>(nId));
    pTitle->SetText(aText);
    pTitle->SetPositionAndSize(Point(12, 12), Size(376, 20));
    pTitle->Show();
  }
}

QimOptionsPage::~QimOptionsPage() { LogSuiteCall("delete qim.OptionsPage", nId); }

bool QimOptionsPage::FillItemSet(ItemSet&) {
  LogSuiteCall("qim.OptionsPage.FillItemSet", nId);
  return false;
}

void QimOptionsPage::Reset(const ItemSet& rInput) {
  ++nResets;
  LogSuiteCall("qim.OptionsPage.Reset", nId, rInput.Count());
}

void QimOptionsPage::Prepare(uint32_t nValue, const QimGeneralValues* pGeneral) {
  bPrepared = true;
  nPrepared = nValue;
  // A null pGeneral keeps the values of an earlier call; otherwise the addresses are copied, not
  // what they point at, so the dialog's variables must outlive their use through the page.
  if (pGeneral) aGeneral = *pGeneral;
  LogSuiteCall("qim.OptionsPage.Prepare", nId, nValue);
}

TabPageCreateFunc GetOptionsPageCreator(uint16_t nPageId) {
  for (const PageCreator& r : kPages)
    if (r.nId == nPageId) return r.pCreate;
  return nullptr;
}

bool QimPrepareOptionsPage(FrameworkTabPage& rPage, uint32_t nValue) {
  auto* pPage = dynamic_cast<QimOptionsPage*>(&rPage);
  if (!pPage || (pPage->GetPageId() != 12001 && pPage->GetPageId() != 12007)) return false;
  pPage->Prepare(nValue, nullptr);
  return true;
}

bool QimPrepareGeneralPage(FrameworkTabPage& rPage, const QimGeneralValues& rValues) {
  auto* pPage = dynamic_cast<QimOptionsPage*>(&rPage);
  if (!pPage || pPage->GetPageId() != 10060) return false;
  // The path list's handle serves as the prepared value too.
  pPage->Prepare(rValues.nPathList, &rValues);
  return true;
}
