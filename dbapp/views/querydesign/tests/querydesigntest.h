// What the query design's tests share: the content fixture's module and dBase databases, and
// a design without windows whose tables come from a catalogue of the test (names, field
// lists with types) while quoting and texts come from the Shop database's connection.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/tests/tbxcontentfixture.h"
#include "core/tbxstatementobject.h"
#include "tbelib.h"
#include "win16.h"
#include "views/querydesign/headlessquerydesign.h"
#include "views/querydesign/querydesigndocument.h"
#include "views/querydesign/querydesignwindow.h"
#include "views/querydesign/tbxtabdraginfo.h"

using TestColumns = std::vector<std::pair<std::string, uint16_t>>;

// A table's fields from a catalogue of the test: "*", then its columns.
inline QueryTableModel::FieldSource LoadFromCatalogue(
    const std::map<std::string, TestColumns>& rCatalogue, QueryTableModel& rTable) {
  const auto it = rCatalogue.find(Str(rTable.GetTableName()));
  if (it == rCatalogue.end()) return QueryTableModel::FieldSource::Unknown;
  std::vector<QueryTableModel::Field> aFields{{"*", 0}};
  for (const auto& [aName, nType] : it->second)
    aFields.push_back(QueryTableModel::Field{aName.c_str(), nType});
  rTable.SetFields(std::move(aFields));
  return QueryTableModel::FieldSource::Loaded;
}

class CatalogueDesign : public HeadlessQueryDesign {
 public:
  using Columns = TestColumns;
  CatalogueDesign(TbeConnection* pSource, std::map<std::string, Columns> aNewTables)
      : HeadlessQueryDesign(pSource), aTables(std::move(aNewTables)) {}

  // The field of a table window by alias and name; the record stays empty when there is none.
  TbxTabDragInfo Field(const char* pAlias, const char* pField) {
    TbxTabDragInfo aInfo;
    if (QueryTableModel* p = GetArea().FindTableWindow(pAlias)) (void)p->FindField(pField, aInfo);
    return aInfo;
  }
  void Select(const char* pAlias, const char* pField, bool bVisible = true) {
    (void)GetGrid().InsertField(false, bVisible, -1, Field(pAlias, pField));
  }
  void Join(const char* pFrom, const char* pFromField, const char* pTo, const char* pToField) {
    GetArea().AddJoin(QueryConnection::Between(Field(pFrom, pFromField), Field(pTo, pToField)));
  }
  // Parses the text with the engine and reads it in; false when it does not parse.
  bool Load(const std::string& rSql, bool bNative = false) {
    TbeSqlParser aParser;
    const TbeParseNode::Ptr pTree = aParser.Parse(String(rSql.c_str()));
    if (!pTree) return false;
    LoadFromStatement(pTree.get(), bNative);
    return true;
  }
  // The messages as "ID kind[ argument]", kind e, w or i.
  std::vector<std::string> Messages() const {
    std::vector<std::string> a;
    for (const Message& r : GetMessages()) {
      const char* pKind = r.eKind == QueryMessageKind::Error     ? "e"
                          : r.eKind == QueryMessageKind::Warning ? "w"
                                                                 : "i";
      a.push_back(std::to_string(r.nId) + " " + pKind +
                  (r.aArgument.IsEmpty() ? "" : " " + Str(r.aArgument)));
    }
    return a;
  }
  std::string Sql() { return Str(GenerateStatement()); }

 protected:
  QueryTableModel::FieldSource LoadFields(QueryTableModel& rTable) override {
    return LoadFromCatalogue(aTables, rTable);
  }

 private:
  std::map<std::string, Columns> aTables;
};

// The tables A (ID, NAME, X), B (ID, AID, X, Z), PEOPLE (NAME, AGE) and "S.T" (K).
inline std::map<std::string, CatalogueDesign::Columns> TestCatalogue() {
  return {{"A", {{"ID", TBE_TYPE_INTEGER}, {"NAME", TBE_TYPE_VARCHAR}, {"X", TBE_TYPE_INTEGER}}},
          {"B",
           {{"ID", TBE_TYPE_INTEGER},
            {"AID", TBE_TYPE_INTEGER},
            {"X", TBE_TYPE_INTEGER},
            {"Z", TBE_TYPE_VARCHAR}}},
          {"PEOPLE", {{"NAME", TBE_TYPE_CHAR}, {"AGE", TBE_TYPE_NUMERIC}}},
          {"S.T", {{"K", TBE_TYPE_INTEGER}}}};
}

// A query document of the test: its connection, its statement parsed, and whether the SQL
// text view gives its text up.
class FakeDocument : public QueryDesignDocument {
 public:
  TbeConnection* GetConnection() const override { return pConnection; }
  const TbeParseNode* GetParseTree() const override { return pTree.get(); }
  bool IsNativeSql() const override { return bNative; }
  String GetDatabaseFile() const override { return String(); }
  bool UpdateFromTextView() override {
    ++nUpdates;
    return bUpdateOk;
  }
  void SetStatement(const char* pSql) {
    TbeSqlParser aParser;
    pTree = aParser.Parse(pSql);
  }
  TbeConnection* pConnection = nullptr;
  TbeParseNode::Ptr pTree;
  bool bNative = false;
  bool bUpdateOk = true;
  int nUpdates = 0;
};

// A design window of type W over a fake document of the Shop database, shown at the size;
// the notices of its modifications counted.
template <class W>
class DesignWindowFixture : public ContentTest {
 protected:
  void OpenWindow(const Size& rSize) {
    aDocument.pConnection = pShop->GetConnection();
    pWindow = std::make_unique<W>(&MainWindow(), aDocument);
    pWindow->SetPositionAndSize(Point(0, 0), rSize);
    pWindow->Show();
  }
  // Empty, at a size whose grid shows its ten rows whole.
  void OpenEmptyDesign() {
    OpenWindow(Size(600, 420));
    pWindow->Arrange(150);
    pWindow->LoadFromStatement();
  }
  void CountModifications() {
    pWindow->SetModifiedHdl(Link::Create<&DesignWindowFixture::ModifiedHdl>(this));
  }
  void TearDown() override {
    pWindow.reset();
    Pump();
    ContentTest::TearDown();
  }
  int32_t ModifiedHdl(QueryDesignWindow*) {
    ++nModified;
    return 0;
  }
  FakeDocument aDocument;
  std::unique_ptr<W> pWindow;
  int nModified = 0;
};

// A rectangle of a window's pixels as text, one character a pixel as the classifier says.
inline std::string PixelPicture(const Window& rWindow, const Rectangle& rRect,
                                char (*pClassify)(win16::COLORREF)) {
  const uint16_t hWnd = rWindow.GetWindowHandle();
  const win16::HDC hDC = win16::GetDC(hWnd);
  std::string a;
  for (int32_t y = rRect.Top(); y <= rRect.Bottom(); ++y) {
    for (int32_t x = rRect.Left(); x <= rRect.Right(); ++x)
      a += pClassify(win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)));
    a += '\n';
  }
  win16::ReleaseDC(hWnd, hDC);
  return a;
}

// The rows of a statement in the order the engine gives them, one text each, its values
// separated by "|".
inline std::vector<std::string> StatementRows(TbeDatabase* pDb, const String& rSql,
                                              uint16_t nKind) {
  CountedRef<TbxStatementObject> p(new TbxStatementObject(pDb, rSql, nKind, "S", false));
  if (!p->Open()) return {"<does not open: " + Str(rSql) + ">"};
  std::vector<std::string> aRows;
  TbeCursor& rCursor = *p->GetCursor();
  while (rCursor.Move(TBE_MOVE_NEXT, 0) && !rCursor.IsAfterLast()) {
    TbeRowRef pRow = rCursor.GetRow();
    std::string aRow;
    for (size_t n = 1; pRow && n < pRow->Count(); ++n)
      aRow += (n > 1 ? "|" : "") + pRow->GetValue(n)->GetString();
    aRows.push_back(aRow);
  }
  return aRows;
}
