// The query window: changes of a stored query's statement by sorting and filtering announced
// to its documents, the close question when no document took them over, the design and SQL
// commands in and outside a document, and the enabling of the dialogs by the statement.
#include <memory>
#include <string>
#include <vector>

#include "browsewindowtest.h"
#include "controls/toolbox.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/callmode.h"
#include "tavfrm/dispatcher.h"
#include "tavfrm/request.h"
#include "tavfrm/slotinterceptor.h"
#include "tavfrm/urlopener.h"
#include "win16.h"

namespace {

using namespace browsetest;

constexpr uint16_t kName = 1;
constexpr uint16_t kAge = 2;

class TestOwner final : public FrameLinkOwner {
 public:
  String GetUrl() const override {
    return String("private:explorer/database/C:\\DATA\\SHOP.PMB#Query:Young");
  }

 protected:
  ~TestOwner() override = default;
};

// The open slots as the framework gets them: slot, call mode and items.
class OpenRecorder final : public SlotInterceptor {
 public:
  bool Execute(uint16_t nSlot, Request& rRequest) override {
    if (nSlot != SLOT_OPEN_VIEW && nSlot != TBXBROWSE_SLOT_SQL) return false;
    std::string a = std::to_string(nSlot) + " mode " + std::to_string(rRequest.GetCallMode());
    if (const auto* p = rRequest.GetArgOf<StringItem>(ITEM_URL)) a += " " + Str(p->GetValue());
    if (const auto* p = rRequest.GetArgOf<BoolItem>(ITEM_REUSE)) a += p->GetValue() ? " reuse" : "";
    if (const auto* p = rRequest.GetArgOf<StringItem>(ITEM_TARGET)) a += " " + Str(p->GetValue());
    if (const auto* p = rRequest.GetArgOf<UInt16Item>(ITEM_VIEW_ID))
      a += " view " + std::to_string(p->GetValue());
    aSeen.push_back(a);
    return true;
  }
  uint16_t GetState(uint16_t, std::unique_ptr<PoolItem>&) override { return 0; }
  std::vector<std::string> aSeen;
};

// The black pixels inside a tool box item's edge as the screen shows it: its text is black
// when the item is enabled, etched in grey and white when not.
int32_t BlackPixels(ToolBox& rBox, uint16_t nId) {
  Rectangle aRect = rBox.GetItemRect(nId);
  aRect = Rectangle(aRect.Left() + 2, aRect.Top() + 2, aRect.Right() - 2, aRect.Bottom() - 2);
  const uint16_t hWnd = rBox.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  int32_t nBlack = 0;
  for (int32_t y = aRect.Top(); y <= aRect.Bottom(); ++y)
    for (int32_t x = aRect.Left(); x <= aRect.Right(); ++x)
      if ((win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)) &
           0xFFFFFF) == 0)
        ++nBlack;
  win16::ReleaseDC(hWnd, hDC);
  return nBlack;
}

class QueryWindowTest : public DocShTest {
 protected:
  void SetUp() override {
    DocShTest::SetUp();
    TheAnswers() = Answers();
    aDatabase = Str(TbxOwn(pShop->GetName()));
  }
  void TearDown() override {
    pWindow.reset();
    Pump();
    DocShTest::TearDown();
  }
  // A stand-alone window over a new statement of the object (or over a statement of its own).
  QueryWindow& Open(TbxDataObject* pObject, const char* pSql = nullptr,
                    FrameLinkOwner* pOwner = nullptr) {
    CountedRef<TbxStatementObject> xStatement(
        pObject ? pObject->CreateStatement()
                : new TbxStatementObject(pShop, pSql, TBX_STATEMENT_SQL, "", false));
    pWindow.reset();
    pWindow = std::make_unique<QueryWindow>(&MainWindow(), pOwner, xStatement.Get());
    pWindow->SetPositionAndSize(Point(0, 0), Size(400, 150));
    pWindow->Show();
    Pump();
    aHints.aSeen.clear();
    return *pWindow;
  }
  // The window sorted ascending by the column of the first row.
  void SortUp(QueryWindow& r, uint16_t nColumn) {
    ASSERT_TRUE(r.GoToRowColumnId(0, nColumn));
    r.Execute(DOCGRID_SLOT_SORTUP, nullptr);
  }
  std::string Changed(const std::string& rSql) const {
    return "changed " + aDatabase + "/Young " + rSql;
  }
  std::string StoredSql() {
    CountedRef<TbxQueryObject> p = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
    return p ? Str(p->GetSql()) : "";
  }

  std::string aDatabase;
  std::unique_ptr<QueryWindow> pWindow;
};

constexpr char kSorted[] =
    "SELECT \"NAME\", \"AGE\" FROM \"PEOPLE\" WHERE AGE < 40 ORDER BY \"AGE\" ASC";

TEST_F(QueryWindowTest, SortingAStoredQueryAnnouncesItAndTheCloseQuestionStoresItOrNot) {
  const std::string aOld = StoredSql();
  struct Case {
    int16_t nAnswer;
    bool bMayClose;
    std::string aStored;
  };
  for (const Case& c : {Case{RET_CANCEL, false, aOld}, Case{RET_NO, true, aOld},
                        Case{RET_YES, true, kSorted}}) {
    SCOPED_TRACE(c.nAnswer);
    CountedRef<TbxQueryObject> xQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
    QueryWindow& r = Open(xQuery.Get());
    EXPECT_TRUE(r.PrepareClose());  // nothing changed yet
    SortUp(r, kAge);
    EXPECT_EQ(aHints.aSeen, std::vector<std::string>{Changed(kSorted)});
    EXPECT_EQ(Str(r.GetCellText(0, kName)), "Bob");
    EXPECT_TRUE(r.IsChanged());
    TheAnswers().nStore = c.nAnswer;
    TheAnswers().aAsked.clear();
    EXPECT_EQ(r.QueryCloseFrame(), c.bMayClose);
    EXPECT_EQ(TheAnswers().aAsked, std::vector<std::string>{"store Young"});
    EXPECT_EQ(StoredSql(), c.aStored);
    pWindow.reset();
    ASSERT_TRUE(xQuery->SetDefinition(String(aOld.c_str()), false));
  }
}

TEST_F(QueryWindowTest, AnOpenDocumentTakesTheChangeOverAndTheQuestionGoes) {
  TbxQueryDocSh* pDoc = ShowQuery("Young");
  ASSERT_NE(pDoc, nullptr);
  CountedRef<TbxQueryObject> xQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  QueryWindow& r = Open(xQuery.Get());
  SortUp(r, kAge);
  EXPECT_EQ(aHints.aSeen, (std::vector<std::string>{Changed(kSorted), "updated"}));
  EXPECT_EQ(Str(pDoc->GetStatement()), kSorted);
  EXPECT_FALSE(r.IsChanged());
  EXPECT_TRUE(r.QueryCloseFrame());
  EXPECT_TRUE(TheAnswers().aAsked.empty());
  // The document stores another text: the window shows it.
  aHints.aSeen.clear();
  ASSERT_TRUE(pDoc->SetStatement("SELECT NAME, AGE FROM PEOPLE WHERE AGE > 40", false, true));
  ASSERT_TRUE(pDoc->Save());
  EXPECT_EQ(Str(r.GetStatementObject()->GetStatement()),
            "SELECT NAME, AGE FROM PEOPLE WHERE AGE > 40");
  EXPECT_EQ(r.GetRowCount(), 1);
  EXPECT_EQ(Str(r.GetCellText(0, kName)), "Cy");
}

TEST_F(QueryWindowTest, AFreeStatementAnnouncesNothingAndNeverAsks) {
  QueryWindow& r = Open(nullptr, "SELECT NAME, AGE FROM PEOPLE");
  SortUp(r, kAge);
  EXPECT_NE(Str(r.GetStatementObject()->GetStatement()).find("ORDER BY \"AGE\" ASC"), std::string::npos);
  r.Execute(DOCGRID_SLOT_REMOVE, nullptr);
  EXPECT_TRUE(aHints.aSeen.empty());
  EXPECT_FALSE(r.IsChanged());
  EXPECT_TRUE(r.QueryCloseFrame());
  EXPECT_TRUE(TheAnswers().aAsked.empty());
}

const std::string kHead = "SELECT \"NAME\", \"AGE\" FROM \"PEOPLE\"";

TEST_F(QueryWindowTest, EachRewritingSlotAnnouncesOnlyAChangedText) {
  CountedRef<TbxQueryObject> xQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  QueryWindow& r = Open(xQuery.Get());
  ASSERT_TRUE(r.GoToRowColumnId(0, kAge));
  r.Execute(DOCGRID_SLOT_SORTDOWN, nullptr);
  ASSERT_TRUE(r.GoToRowColumnId(0, kName));
  r.Execute(DOCGRID_SLOT_AUTOFILTER, nullptr);  // the first row is Ann (31)
  r.Execute(DOCGRID_SLOT_REMOVE, nullptr);
  // A cancelled dialog changes nothing; the sort dialog's clause is taken and announced.
  r.Execute(TBXBROWSE_SLOT_FILTER, nullptr);
  TheAnswers().aClause = " ORDER BY NAME DESC";
  r.Execute(TBXBROWSE_SLOT_ORDER, nullptr);
  TheAnswers().aClause = " WHERE AGE > 30";
  r.Execute(TBXBROWSE_SLOT_FILTER, nullptr);
  EXPECT_EQ(TheAnswers().aAsked, (std::vector<std::string>{"dialog 12225", "dialog 12224",
                                                           "dialog 12225"}));
  EXPECT_EQ(aHints.aSeen,
            (std::vector<std::string>{
                Changed(kHead + " WHERE AGE < 40 ORDER BY \"AGE\" DESC"),
                Changed(kHead + " WHERE (AGE < 40) AND \"NAME\" = 'Ann' ORDER BY \"AGE\" DESC"),
                Changed(kHead), Changed(kHead + " ORDER BY NAME DESC"),
                Changed(kHead + " WHERE AGE > 30 ORDER BY NAME DESC")}));
  EXPECT_EQ(r.GetRowCount(), 2);
  EXPECT_EQ(Str(r.GetCellText(0, kName)), "Cy");
  // Removing sort and filter of a statement without them changes nothing: nothing is said.
  aHints.aSeen.clear();
  Open(nullptr, "SELECT NAME, AGE FROM PEOPLE").Execute(DOCGRID_SLOT_REMOVE, nullptr);
  EXPECT_TRUE(aHints.aSeen.empty());
}

TEST_F(QueryWindowTest, DesignAndSqlOpenTheOwnersUrlOutsideADocumentAndTheSqlViewInOne) {
  OpenRecorder aRecorder;
  App().GetDispatcher().RegisterInterceptor(aRecorder);
  auto* pOwner = new TestOwner;
  pOwner->AddRef();
  CountedRef<TbxQueryObject> xQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  QueryWindow& r = Open(xQuery.Get(), nullptr, pOwner);
  EXPECT_EQ(pOwner->GetLinkCount(), 1);
  EXPECT_TRUE(r.GetState(TBXBROWSE_SLOT_DESIGN));
  EXPECT_TRUE(r.GetState(TBXBROWSE_SLOT_SQL));
  r.Execute(TBXBROWSE_SLOT_DESIGN, nullptr);
  r.Execute(TBXBROWSE_SLOT_SQL, nullptr);
  const std::string aOpen = "5596 mode 5 " + Str(pOwner->GetUrl()) + " reuse _document view ";
  EXPECT_EQ(aRecorder.aSeen, (std::vector<std::string>{aOpen + "12228", aOpen + "12229"}));
  aRecorder.aSeen.clear();
  // In a document both are disabled; SQL shows the document's SQL view, later.
  r.SetInDocument(true);
  EXPECT_FALSE(r.GetState(TBXBROWSE_SLOT_DESIGN));
  EXPECT_FALSE(r.GetState(TBXBROWSE_SLOT_SQL));
  r.Execute(TBXBROWSE_SLOT_SQL, nullptr);
  EXPECT_TRUE(aRecorder.aSeen.empty());
  Pump();
  EXPECT_EQ(aRecorder.aSeen, std::vector<std::string>{"12229 mode 2"});
  // Native SQL has no design.
  r.SetInDocument(false);
  r.GetStatementObject()->SetStatement("SELECT NAME FROM PEOPLE", TBX_STATEMENT_NATIVE);
  EXPECT_FALSE(r.GetState(TBXBROWSE_SLOT_DESIGN));
  EXPECT_TRUE(r.GetState(TBXBROWSE_SLOT_SQL));
  pWindow.reset();
  EXPECT_EQ(pOwner->GetLinkCount(), 0);
  pOwner->Release();
  App().GetDispatcher().UnregisterInterceptor(aRecorder);
}

TEST_F(QueryWindowTest, TheDialogsNeedOneTableAndTheToolBoxFollowsAfterEachChange) {
  CountedRef<TbxQueryObject> xQuery = Content<TbxQueryObject>(TBX_CONTENT_QUERY, "Young");
  QueryWindow& r = Open(xQuery.Get());
  ToolBox* pBox = r.GetOwnToolBox();
  ASSERT_NE(pBox, nullptr);
  // Shown as a frame shows the tool box it takes.
  pBox->SetPositionAndSize(Point(0, 160), pBox->CalcWindowSize(1));
  pBox->Show();
  Pump();
  for (uint16_t nId : {TBXBROWSE_SLOT_ORDER, TBXBROWSE_SLOT_FILTER}) {
    EXPECT_TRUE(r.GetState(nId));
    EXPECT_TRUE(pBox->IsItemEnabled(nId)) << nId;
    EXPECT_GT(BlackPixels(*pBox, nId), 10) << nId;
  }
  // A document stores a join: the window takes it over and its tool box disables the dialogs.
  App().Broadcast(TbxQueryChangedHint(String(aDatabase.c_str()), "Young",
                                      "SELECT PEOPLE.NAME FROM PEOPLE, PEOPLE P2"));
  Pump();
  for (uint16_t nId : {TBXBROWSE_SLOT_ORDER, TBXBROWSE_SLOT_FILTER}) {
    EXPECT_FALSE(r.GetState(nId));
    EXPECT_FALSE(pBox->IsItemEnabled(nId)) << nId;
    EXPECT_EQ(BlackPixels(*pBox, nId), 0) << nId;
  }
  EXPECT_TRUE(pBox->IsItemEnabled(TBXBROWSE_SLOT_SQL));
  EXPECT_GT(BlackPixels(*pBox, TBXBROWSE_SLOT_SQL), 10);
  // The framework asks the states anew: the items keep the window's answers.
  App().GetBindings().InvalidateAll();
  Pump();
  EXPECT_FALSE(pBox->IsItemEnabled(TBXBROWSE_SLOT_ORDER));
  EXPECT_TRUE(pBox->IsItemEnabled(TBXBROWSE_SLOT_SQL));
}

}  // namespace
