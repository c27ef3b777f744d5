/*
 * Turns an open request into a frame that shows the URL. Open tries a URL handler, then a frame
 * that already shows the URL if reuse is asked for, then a document filter, and last an explorer
 * entry; the first that applies decides the result, even when it fails. Each way of making new
 * content gets its frame from Target and ends in Shown. ExecuteOpenSlot wraps this for the slots,
 * filling the request from items and passing the frame back as the return value.
 */
#include "tavfrm/urlopener.h"

#include <memory>
#include <new>

#include "app/window.h"
#include "jomode.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "kutils/filesystem.h"
#include "kutils/stream.h"
#include "tavfrm/calllog.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentshell.h"
#include "tavfrm/explorer/explorerentry.h"
#include "tavfrm/frameitem.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/medium.h"
#include "tavfrm/request.h"
#include "tavfrm/urlhandler.h"
#include "tavfrm/viewframe.h"

namespace {

// Documents opened for editing: read and write, others may read; for reading only: others
// may do either.
constexpr uint16_t kEditMode = JO_MODE_READ | JO_MODE_WRITE | JO_MODE_SHARE_DENYWRITE;

// Picks the medium's mode before anything is opened. A URL that names no file, or a file whose
// status cannot be read, gets the edit mode.
uint16_t ModeFor(const String& rUrl, bool bReadOnly) {
  if (bReadOnly) return MEDIUM_MODE_READ;
  const String aFile = Medium::FileNameOf(rUrl);
  FileStatus aStatus;
  if (!aFile.IsEmpty() && GetFileStatus(aFile, aStatus) && aStatus.bReadOnly)
    return MEDIUM_MODE_READ;
  return kEditMode;
}

// The name a document of a medium gets: the file's name without its folder, or the URL.
String NameOf(const Medium& rMedium) {
  const String& r = rMedium.GetName();
  if (!rMedium.IsFile()) return r;
  const uint16_t nSlash = r.SearchBackward('\\');
  // For "C:\docs\a.txt" the last backslash is at 7, so the copy starts at 8 and gives "a.txt".
  return nSlash == STRING_NOTFOUND ? r : r.Copy(nSlash + 1);
}

// Factories are asked in the order of their registration index, so the first one wins when two
// have a filter of the same name.
const DocumentFilter* FindNamedFilter(const FrameworkRegistry& rRegistry, const String& rName) {
  for (uint16_t n = 0; n < rRegistry.GetDocumentFactoryCount(); ++n)
    if (DocumentFilter* p = rRegistry.GetDocumentFactory(n)->FindFilter(rName)) return p;
  return nullptr;
}

ViewFrame* Target(FrameworkDesktop& rDesktop, const UrlOpener::OpenRequest& r, bool& rbNoFrame,
                  uint32_t& rError) {
  ViewFrame* pFrame = rDesktop.ResolveTarget(r.aTarget, r.pBase, rbNoFrame);
  // A null frame is a failure only when the target did not ask for none; rbNoFrame lets the caller
  // tell the two apart.
  if (!pFrame && !rbNoFrame) rError = ERRCODE_IO_NOMEMORY;
  return pFrame;
}

void Shown(ViewFrame& rFrame, const UrlOpener::OpenRequest& r) {
  // The URL is set even for a hidden frame, because a later open with reuse finds frames by it.
  rFrame.SetUrl(r.aUrl);
  if (r.bHidden) return;
  rFrame.Show();
  rFrame.GetTopFrame()->Show();
  rFrame.Activate();
}

ViewFrame* OpenDocument(FrameworkApplication& rApp, const UrlOpener::OpenRequest& r,
                        std::unique_ptr<Medium> pMedium, const DocumentFilter& rFilter,
                        uint32_t& rError) {
  FrameworkDesktop& rDesktop = rApp.GetDesktop();
  DocumentFactory& rFactory = rFilter.GetFactory();
  const bool bNull = r.aTarget.EqualsIgnoreCase("_null");
  // The counted reference keeps the document alive through the steps below and lets go of it on
  // each early return.
  CountedRef<DocumentShell> pDocument(
      rFactory.CreateDocument(bNull ? DOCUMENT_CREATE_INTERNAL : DOCUMENT_CREATE_STANDARD));
  if (!pDocument) {
    rError = ERRCODE_IO_NOMEMORY;
    return nullptr;
  }
  rApp.GetCallLog().Record("Document", rFactory.GetNumber(), pDocument->GetCreateMode());
  if (!pDocument->GetFactory()) pDocument->SetFactory(&rFactory);
  pDocument->SetFilter(&rFilter);
  if (!r.aReferrer.IsEmpty()) pMedium->SetReferrer(r.aReferrer);
  // The reference is taken before the move empties pMedium; loading, the error code and the name
  // still need the medium, which the document now owns.
  Medium& rMedium = *pMedium;
  pDocument->SetMedium(std::move(pMedium));
  if (!pDocument->Load(rMedium)) {
    // A load that fails without leaving an error on the medium is reported as a wrong format, so
    // rError is not left at 0.
    rError = rMedium.HasError() ? rMedium.GetErrorCode() : ERRCODE_IO_WRONGFORMAT;
    rApp.GetCallLog().Record("LoadFailed", rFactory.GetNumber(), rError);
    return nullptr;
  }
  if (!pDocument->IsLoadingFinished()) pDocument->FinishedLoading(DOCUMENT_LOAD_DONE);
  // A name the document already has after loading is kept.
  if (pDocument->GetName().IsEmpty()) pDocument->SetName(NameOf(rMedium));
  rDesktop.AddDocument(*pDocument);
  bool bNoFrame = false;
  ViewFrame* pFrame = Target(rDesktop, r, bNoFrame, rError);
  // With "_null" there is no frame and no error: the document stays open and null is returned with
  // rError 0.
  if (!pFrame || !pFrame->SetDocument(pDocument.Get(), r.nViewId)) {
    // Without a frame to show it, the document is the framework's own until it is closed.
    if (pFrame) {
      rError = ERRCODE_IO_CANTREAD;
      // A frame made for the document and left empty goes again.
      if (!pFrame->GetDocument() && !pFrame->GetPane() && !pFrame->GetEntry() &&
          pFrame->GetChildCount() == 0)
        (void)pFrame->DoClose(false);
    }
    // The document is closed only if a frame was wanted and no other frame shows it.
    if (!bNoFrame && !ViewFrame::GetFirst(pDocument.Get())) pDocument->DoClose();
    return nullptr;
  }
  Shown(*pFrame, r);
  return pFrame;
}

}  // namespace

ViewFrame* UrlOpener::Open(const OpenRequest& r, uint32_t& rError) {
  rError = 0;
  FrameworkApplication* pApp = FrameworkApplication::Get();
  if (!pApp) {
    rError = ERRCODE_IO_CANTREAD;
    return nullptr;
  }
  CallLog& rLog = pApp->GetCallLog();
  rLog.Record("Open", r.nViewId);
  if (r.aUrl.IsEmpty()) {
    rError = ERRCODE_IO_NOTEXISTS;
    return nullptr;
  }
  FrameworkRegistry& rRegistry = pApp->GetRegistry();
  FrameworkDesktop& rDesktop = pApp->GetDesktop();
  bool bNoFrame = false;

  // This comes before the reuse test, so a handled URL gets a new pane at each opening, even with
  // bReuse set.
  if (const UrlHandler* pHandler = rRegistry.FindUrlHandler(r.aUrl)) {
    // The frame is resolved first because the handler function receives it.
    ViewFrame* pFrame = Target(rDesktop, r, bNoFrame, rError);
    if (!pFrame) return nullptr;
    std::unique_ptr<UrlPane> pPane(pHandler->Handle(pFrame, r.aUrl));
    if (!pPane) {
      rError = ERRCODE_IO_CANTREAD;
      return nullptr;
    }
    rLog.Record("Handled");
    pFrame->SetPane(std::move(pPane));
    Shown(*pFrame, r);
    return pFrame;
  }

  if (r.bReuse) {
    for (ViewFrame* p = ViewFrame::GetFirst(); p; p = ViewFrame::GetNext(*p)) {
      if (!p->GetUrl().EqualsIgnoreCase(r.aUrl)) continue;
      // View id 0 means no particular view, so the frame keeps its current one.
      if (r.nViewId) (void)p->SwitchToView(r.nViewId);
      rLog.Record("Reused", p->GetCurViewId());
      p->ToFront();
      return p;
    }
  }

  std::unique_ptr<Medium> pMedium(new (std::nothrow) Medium(r.aUrl, ModeFor(r.aUrl, r.bReadOnly)));
  if (!pMedium) {
    rError = ERRCODE_IO_NOMEMORY;
    return nullptr;
  }
  const DocumentFilter* pFilter = nullptr;
  uint32_t nDetected = 0;
  if (!r.aFilterName.IsEmpty()) {
    // An unknown filter name does not fall back to detection; the URL can then still open as an
    // explorer entry, else the wrong format error is returned.
    pFilter = FindNamedFilter(rRegistry, r.aFilterName);
    nDetected = pFilter ? 0 : FILTER_WRONG_FORMAT;
  } else {
    nDetected = rRegistry.DetectDocument(*pMedium, pFilter);
  }
  rLog.Record("Detected", pFilter ? pFilter->GetFactory().GetNumber() : 0, nDetected);
  if (pFilter) return OpenDocument(*pApp, r, std::move(pMedium), *pFilter, rError);

  // Files are kept out here: a file that no filter accepts ends with the filter step's error, even
  // if its URL matches a pattern.
  if (const UrlPattern* pPattern = rRegistry.FindUrlPattern(r.aUrl);
      pPattern && pPattern->pCreate && !pMedium->IsFile()) {
    CountedRef<ExplorerEntry> pEntry(pPattern->pCreate());
    if (!pEntry) {
      rError = ERRCODE_IO_NOMEMORY;
      return nullptr;
    }
    if (!pEntry->InitFromUrl(r.aUrl)) {
      rError = FILTER_WRONG_FORMAT;
      return nullptr;
    }
    ViewFrame* pFrame = Target(rDesktop, r, bNoFrame, rError);
    if (!pFrame) return nullptr;
    rLog.Record("Entry");
    // The preview is created with the frame's window, so the frame must be resolved before it.
    std::unique_ptr<Window> pPreview(pEntry->CreatePreview(1, pFrame->GetWindow()));
    pFrame->SetEntry(pEntry.Get(), std::move(pPreview));
    Shown(*pFrame, r);
    return pFrame;
  }
  rError = nDetected;
  return nullptr;
}

void UrlOpener::ExecuteOpenSlot(Shell*, Request& rRequest) {
  // An item missing from the request leaves the default of its field, such as view id 0 or no
  // reuse.
  OpenRequest aOpen;
  if (const auto* p = rRequest.GetArgOf<StringItem>(ITEM_URL)) aOpen.aUrl = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<StringItem>(ITEM_TARGET)) aOpen.aTarget = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<StringItem>(ITEM_FILTER_NAME))
    aOpen.aFilterName = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<StringItem>(ITEM_REFERRER)) aOpen.aReferrer = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<FrameItem>(ITEM_FRAME)) aOpen.pBase = p->GetFrame();
  if (const auto* p = rRequest.GetArgOf<BoolItem>(ITEM_READ_ONLY)) aOpen.bReadOnly = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<BoolItem>(ITEM_HIDDEN)) aOpen.bHidden = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<BoolItem>(ITEM_REUSE)) aOpen.bReuse = p->GetValue();
  if (const auto* p = rRequest.GetArgOf<UInt16Item>(ITEM_VIEW_ID)) aOpen.nViewId = p->GetValue();
  uint32_t nError = 0;
  ViewFrame* pFrame = Open(aOpen, nError);
  if (FrameworkApplication* pApp = FrameworkApplication::Get())
    pApp->GetCallLog().Record("Opened", rRequest.GetSlot(), nError);
  if (pFrame) (void)rRequest.SetReturnValue(FrameItem(rRequest.GetSlot(), pFrame));
  // Success is judged by the error, not the frame: a document loaded for "_null" completes the
  // request without a return value.
  if (nError == 0) rRequest.Done();
}
