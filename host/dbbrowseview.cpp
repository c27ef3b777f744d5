#include "dbbrowseview.h"

#include "controls/toolbox.h"
#include "core/tbxdbobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "dbtablegrid.h"
#include "tavfrm/framelink.h"
#include "tbelib.h"

std::unique_ptr<QueryBrowseView> QueryBrowseView::Make(Window* pOwner, TbxModule& rModule,
                                                       const std::string& rDatabase,
                                                       const std::string& rQuery,
                                                       std::string& rWhy) {
  CountedRef<TbxDbObject> xQuery =
      OpenRegisteredContent(rModule, rDatabase, TBX_CONTENT_QUERY, rQuery, rWhy);
  if (!xQuery) return nullptr;
  TbxServices* pServices = rModule.GetServices();
  auto pView = std::make_unique<QueryBrowseView>(pOwner, xQuery);
  pView->pBrowse.reset(pServices->CreateBrowseWindow(pView.get(), *xQuery, nullptr));
  if (!pView->pBrowse) {
    rWhy = "the query \"" + rQuery + "\" cannot be shown in a browse window";
    return nullptr;
  }
  // The window keeps owning its tool box; the view only places and shows it.
  pView->pToolBox = pServices->TakeBrowseToolBox(*xQuery);
  if (pView->pToolBox) pView->pToolBox->Show();
  pView->pBrowse->Show();
  return pView;
}

QueryBrowseView::QueryBrowseView(Window* pNewParent, CountedRef<TbxDbObject> xNewQuery)
    : Window(pNewParent, 0), xQuery(std::move(xNewQuery)) {}

QueryBrowseView::~QueryBrowseView() {
  // The window (and with it its tool box) goes before the query it shows.
  pToolBox = nullptr;
  pBrowse.reset();
}

void QueryBrowseView::Resize() {
  if (!pBrowse) return;
  const Size aArea = GetOutputSizePixel();
  int32_t nTop = 0;
  if (pToolBox) {
    const Size aBox = pToolBox->CalcWindowSize(1);
    pToolBox->SetPositionAndSize(Point(0, 0), Size(aArea.Width(), aBox.Height()));
    nTop = aBox.Height();
  }
  const Size aGrid(aArea.Width(), aArea.Height() - nTop);
  // The grid's first size sets it up, the next lays out its navigation bar.
  if (!bSized) pBrowse->SetPositionAndSize(Point(0, nTop), Size(aGrid.Width() - 1, aGrid.Height()));
  bSized = true;
  pBrowse->SetPositionAndSize(Point(0, nTop), aGrid);
}

void QueryBrowseView::GetFocus() {
  if (pBrowse) pBrowse->GrabFocus();
}

bool QueryBrowseView::QueryClose() {
  // The module's window is known to the framework by its frame name.
  FrameLink* pLink = FrameLink::FindLinkOf(pBrowse.get());
  return !pLink || pLink->QueryCloseFrame();
}
