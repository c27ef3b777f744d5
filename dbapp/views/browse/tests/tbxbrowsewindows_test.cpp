// The module's stand-alone browse windows: made by the object's kind through the module,
// known as the frame "_browser" with their tool box registered and hidden, tied to their
// owner, and the tool box handed to the frame once.
#include <memory>

#include "browsewindowtest.h"
#include "controls/toolbox.h"
#include "core/tbxservices.h"
#include "tavfrm/frameworkapplication.h"
#include "views/browse/tbxbrowsewindows.h"
#include "win16.h"

namespace {

using namespace browsetest;

// The protected destructor leaves Release as the way to destroy an owner, so the test makes it on
// the heap.
class TestOwner final : public FrameLinkOwner {
 public:
  String GetUrl() const override { return String("private:test"); }

 protected:
  ~TestOwner() override = default;
};

class BrowseWindowsTest : public DocShTest {
 protected:
  void SetUp() override {
    DocShTest::SetUp();
    // The module reaches the factory through this pointer, so the factory is a member of the
    // fixture and outlives each test body.
    aLayer.pBrowseWindows = &aWindows;
  }
  TbxBrowseWindows aWindows;
};

TEST_F(BrowseWindowsTest, EachKindGetsItsWindowAndTheToolBoxIsHandedOnce) {
  CountedRef<TbxTableObject> xTable = Content<TbxTableObject>(TBX_CONTENT_TABLE, "PEOPLE");
  CountedRef<TbxQueryObject> xQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  TbxServices& rServices = *pModule->GetServices();
  ToolBoxHandling& rHandling = App().GetDesktop().GetToolBoxes();
  auto* pOwner = new TestOwner;
  // The test's own reference keeps the owner alive when a window drops its link, so that the link
  // count can still be read.
  pOwner->AddRef();
  struct Case {
    TbxDbObject* pObject;
    TypeId aType;
    uint16_t nItems;
  };
  for (const Case& c : {Case{xTable.Get(), TbxTableBrowseWindow::StaticType(), 6},
                        Case{xQuery.Get(), TbxQueryBrowseWindow::StaticType(), 8}}) {
    EXPECT_EQ(rServices.GetBrowseWindowType(*c.pObject), c.aType);
    std::unique_ptr<Window> pWindow(rServices.CreateBrowseWindow(&MainWindow(), *c.pObject, pOwner));
    ASSERT_NE(pWindow, nullptr);
    auto& r = static_cast<TbxBrowseWindow&>(*pWindow);
    EXPECT_TRUE(r.IsA(c.aType));
    EXPECT_TRUE(r.IsA(DocumentBrowseControl::StaticType()));
    EXPECT_FALSE(r.IsA(c.aType == TbxTableBrowseWindow::StaticType()
                           ? TbxQueryBrowseWindow::StaticType()
                           : TbxTableBrowseWindow::StaticType()));
    // From the making of the window until its tool box is taken, the services name the object as
    // the browsed one.
    EXPECT_EQ(rServices.GetBrowsedObject(), c.pObject);
    EXPECT_EQ(FrameLink::FindFrameWindow("_browser"), pWindow.get());
    EXPECT_EQ(pOwner->GetLinkCount(), 1);
    EXPECT_EQ(r.GetHelpId(), TBXBROWSE_GRID_ID);
    ToolBox* pBox = r.GetOwnToolBox();
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->GetItemCount(), c.nItems);
    EXPECT_FALSE(pBox->IsVisible());
    EXPECT_EQ(pBox->Window::GetHelpId(), TBXBROWSE_TOOLBOX_ID);
    EXPECT_TRUE(rHandling.IsRegistered(*pBox));
    EXPECT_TRUE(r.GetDialogSlots() && r.GetDialogSlots()->Count() == 2);
    // Taking the box ends that state, so a second call gets null. The window still owns the box,
    // which goes with it below.
    EXPECT_EQ(rServices.TakeBrowseToolBox(*c.pObject), pBox);
    EXPECT_EQ(rServices.GetBrowsedObject(), nullptr);
    EXPECT_EQ(rServices.TakeBrowseToolBox(*c.pObject), nullptr);
    // Destroying the window undoes the tool box's registration, the owner's link and the frame
    // name, so the next case starts with none of them.
    pWindow.reset();
    EXPECT_EQ(rHandling.GetCount(), 0);
    EXPECT_EQ(pOwner->GetLinkCount(), 0);
    EXPECT_EQ(FrameLink::FindFrameWindow("_browser"), nullptr);
  }
  pOwner->Release();
}

TEST_F(BrowseWindowsTest, OtherKindsGetNoWindow) {
  TbxServices& rServices = *pModule->GetServices();
  // A form is neither a table nor a query, so type, window and tool box are null and no object is
  // marked as browsed.
  CountedRef<TbxDbObject> xForm(pModule->NewForm(pShop, "F", false));
  ASSERT_TRUE(xForm);
  EXPECT_EQ(rServices.GetBrowseWindowType(*xForm), nullptr);
  EXPECT_EQ(rServices.CreateBrowseWindow(&MainWindow(), *xForm, nullptr), nullptr);
  EXPECT_EQ(rServices.GetBrowsedObject(), nullptr);
  EXPECT_EQ(rServices.TakeBrowseToolBox(*xForm), nullptr);
}

TEST_F(BrowseWindowsTest, TheTableWindowSortsAndFiltersByTheDialogs) {
  // The answers are one static shared by the tests, so a clause left by another test would
  // otherwise be used here.
  TheAnswers() = Answers();
  CountedRef<TbxTableObject> xTable = Content<TbxTableObject>(TBX_CONTENT_TABLE, "PEOPLE");
  CountedRef<TbxStatementObject> xStatement(xTable->CreateStatement());
  TableWindow aWindow(&MainWindow(), nullptr, xStatement.Get());
  aWindow.SetPositionAndSize(Point(0, 0), Size(400, 150));
  aWindow.Show();
  Pump();
  EXPECT_TRUE(aWindow.GetState(TBXBROWSE_SLOT_ORDER));
  TheAnswers().aClause = " ORDER BY AGE DESC";
  aWindow.Execute(TBXBROWSE_SLOT_ORDER, nullptr);
  TheAnswers().aClause = " WHERE AGE < 40";
  aWindow.Execute(TBXBROWSE_SLOT_FILTER, nullptr);
  // Descending by AGE gives Cy 47, Ann 31, Bob 25; the filter below 40 drops Cy, which leaves two
  // rows with Ann first.
  EXPECT_EQ(aWindow.GetRowCount(), 2);
  EXPECT_EQ(Str(aWindow.GetCellText(0, 1)), "Ann");
  EXPECT_TRUE(aWindow.QueryCloseFrame());
}

}  // namespace

namespace {

TEST_F(BrowseWindowsTest, TheStoreQuestionNamesTheQueryAndCancelKeepsTheWindow) {
  CountedRef<TbxQueryObject> xQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  std::unique_ptr<Window> pWindow(
      pModule->GetServices()->CreateBrowseWindow(&MainWindow(), *xQuery, nullptr));
  ASSERT_NE(pWindow, nullptr);
  auto& r = static_cast<TbxQueryBrowseWindow&>(*pWindow);
  r.SetPositionAndSize(Point(0, 0), Size(400, 150));
  r.Show();
  Pump();
  // Sorting works on the current column, here id 2, AGE; without one Execute would return before
  // reaching the base.
  ASSERT_TRUE(r.GoToRowColumnId(0, 2));
  r.Execute(DOCGRID_SLOT_SORTDOWN, nullptr);
  ASSERT_TRUE(r.IsChanged());
  // A window made by the module asks with its real message box. The box is modal inside
  // QueryCloseFrame, so the reply has to be waiting beforehand.
  win16::modal::Reply(win16::IDCANCEL);
  EXPECT_FALSE(r.QueryCloseFrame());
  EXPECT_EQ(win16::modal::Asked().back().text,
            "The query \"Young\" was changed by sorting or filtering. Do you want to save it?");
  // The query is fetched anew to read what is stored: the sort changed the window's statement
  // alone, and Cancel stored nothing.
  EXPECT_EQ(Str(CountedRef<TbxQueryObject>(Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young"))
                    ->GetSql()),
            "SELECT NAME, AGE FROM PEOPLE WHERE AGE < 40");
}

}  // namespace
