/*
 * Builds the query design view from a table area, a splitter, two scroll bars and a design grid,
 * and moves statements between the document and that design. A reader fills the area and the grid
 * from the parse tree, and a writer turns them back into SQL. The flag bInitialised is shared by
 * construction, loading and destruction: while it is false, NotifyModified passes nothing on, so
 * only later changes reach the modified link.
 */
#include "views/querydesign/querydesignwindow.h"

#include <algorithm>
#include <new>

#include "app/application.h"
#include "app/messagedialog.h"
#include "core/tbxerrorbox.h"
#include "core/tbxinfobox.h"
#include "core/tbxresid.h"
#include "views/dialogs/addtabledialog.h"
#include "views/querydesign/querydesigndocument.h"
#include "views/querydesign/querystatementreader.h"
#include "views/querydesign/querystatementwriter.h"

namespace {

constexpr uint32_t kHelpId = 12127;
constexpr int32_t kSplitterHeight = 4;
constexpr uint16_t kSlotAddTable = 12232;

}  // namespace

QueryDesignWindow::QueryDesignWindow(Window* pParentWindow, QueryDesignDocument& rNewDocument)
    : Window(pParentWindow, WB_CLIPCHILDREN),
      rDocument(rNewDocument),
      aArea(this, *this),
      aGrid(this, *this),
      aSplitter(this, 0),
      aHScroll(this, 0x1000),
      aVScroll(this, 0) {
  SetHelpId(kHelpId);
  SetBackgroundBrush(Brush(Color(COL_BUTTONFACE), BRUSH_SOLID));
  nScrollWidth = aVScroll.GetSize().Width();
  nScrollHeight = aHScroll.GetSize().Height();
  aHScroll.SetRange(Range{0, 2000});
  aVScroll.SetRange(Range{0, 1000});
  for (ScrollBar* p : {&aHScroll, &aVScroll}) {
    // Both bars take the width of the vertical bar as their step, so one line scrolls by that
    // width and one page by five times as much.
    p->SetLineSize(nScrollWidth);
    p->SetPageSize(5 * nScrollWidth);
    p->SetScrollHdl(Link::Create<&QueryDesignWindow::OnScroll>(this));
  }
  aSplitter.aSplitHdl = Link::Create<&QueryDesignWindow::OnSplitterMoved>(this);
  aArea.Show();
  aGrid.Show();
  aSplitter.Show();
  aHScroll.Show();
  aVScroll.Show();
  bInitialised = true;
}

QueryDesignWindow::~QueryDesignWindow() {
  // Tearing the halves down is no change of the design.
  bInitialised = false;
  // The dialog was given this window as its owner, so it goes before the area is emptied.
  pAddTable.reset();
  aArea.Clear();
}

TbeConnection* QueryDesignWindow::GetConnection() const { return rDocument.GetConnection(); }

String QueryDesignWindow::GetDatabaseFile() const { return rDocument.GetDatabaseFile(); }

void QueryDesignWindow::ShowMessage(uint16_t nId, QueryMessageKind eKind, const String& rArgument) {
  switch (eKind) {
    case QueryMessageKind::Warning: WarningMessageDialog(this, TbxResId(nId)).Execute(); break;
    case QueryMessageKind::Info:
      // The table windows' message goes to the application's main window.
      TbxInfoBox(Application::GetMainWindow(), TbxResId(nId), rArgument).Execute();
      break;
    case QueryMessageKind::Error: TbxErrorBox(this, TbxResId(nId), rArgument).Execute(); break;
  }
}

void QueryDesignWindow::AddTable(const String& rQualifier, const String& rTableName,
                                 const String& rAlias) {
  static_cast<void>(aArea.AddTableWindow(rQualifier, rTableName, rAlias));
}

void QueryDesignWindow::NotifyModified() {
  if (bInitialised && aModifiedHdl.IsSet()) aModifiedHdl.Call(this);
}

void QueryDesignWindow::RemoveTableFields(const String& rAlias) {
  aGrid.RemoveTableColumns(rAlias);
  if (pAddTable) pAddTable->UpdateAddButton();
  QueryDesign::InvalidateSlot(kSlotAddTable);
}

// The grid's records keep unowned pointers to table windows (pSourceWindow), so the records go
// before the windows they point to.
void QueryDesignWindow::ClearDesign() {
  aGrid.ClearFields();
  aArea.Clear();
}

void QueryDesignWindow::LoadFromStatement() {
  bInitialised = false;
  ClearDesign();
  QueryStatementReader(*this).Read(rDocument.GetParseTree(), rDocument.IsNativeSql());
  // Filling up comes after reading, so the statement's fields take the first columns. A design
  // left with 5 records gets 15 free ones behind them.
  aGrid.EnsureColumns();
  bInitialised = true;
}

String QueryDesignWindow::GenerateStatement() {
  return QueryStatementWriter(*this).GenerateStatement();
}

// The dialog is shown rather than executed, so this returns while it is still open. A non-null
// pAddTable marks it as open and makes a second call do nothing.
void QueryDesignWindow::OpenAddTableDialog() {
  TbeConnection* pConnection = GetConnection();
  if (pAddTable || !pConnection) return;
  pAddTable.reset(new (std::nothrow) AddTableDialog(this, *this, *pConnection));
  if (!pAddTable) return;
  pAddTable->Show();
  QueryDesign::InvalidateSlot(kSlotAddTable);
}

// Destroys the dialog object, so code of the dialog that calls this must not touch its own members
// afterwards.
void QueryDesignWindow::CloseAddTableDialog() {
  pAddTable.reset();
  QueryDesign::InvalidateSlot(kSlotAddTable);
}

// With an output size of 800 x 600, bars 16 wide and -1 as position, the splitter lies at y 300,
// the area takes 784 x 284, the horizontal bar starts at y 284, and the grid fills the 296 pixels
// from y 304. The drag rectangle keeps the splitter one bar width away from the top and bottom
// edges.
void QueryDesignWindow::Arrange(int32_t nSplitPosition) {
  const Size aSize = GetOutputSizePixel();
  const int32_t w = aSize.Width();
  const int32_t h = aSize.Height();
  const int32_t s = nScrollWidth;
  const int32_t nAt = nSplitPosition == -1 ? h / 2 : nSplitPosition;
  aSplitter.SetPositionAndSize(Point(0, nAt), Size(w, kSplitterHeight));
  aSplitter.SetSplitPosition(nAt);
  const Size aAreaSize(w - s, nAt - s);
  aArea.SetPositionAndSize(Point(0, 0), aAreaSize);
  aSplitter.SetDragRect(Rectangle(Point(0, s), Size(w, h - 2 * s)));
  aHScroll.SetPositionAndSize(Point(0, aAreaSize.Height()), Size(w - s, s));
  aVScroll.SetPositionAndSize(Point(aAreaSize.Width(), 0), Size(s, aAreaSize.Height()));
  const int32_t nGridTop = nAt + kSplitterHeight;
  aGrid.SetPositionAndSize(Point(0, nGridTop), Size(w, std::max(h - nGridTop, 0)));
}

// While nSplit is still -1, each resize halves the new height again. Once the splitter has been
// dragged, its position in pixels is kept instead.
void QueryDesignWindow::Resize() { Arrange(nSplit); }

int32_t QueryDesignWindow::OnSplitterMoved(Splitter* pSplitter) {
  nSplit = pSplitter->GetSplitPosition();
  Arrange(nSplit);
  return 0;
}

int32_t QueryDesignWindow::OnScroll(ScrollBar* pBar) {
  if (pBar->GetDelta() != 0) aArea.ScrollWindows(pBar->GetDelta(), pBar == &aHScroll);
  return 0;
}
