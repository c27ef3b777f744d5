// What the design editors' tests share: the content fixture's dBase database "Shop" (a table
// PEOPLE of NAME text 20 and AGE number) and a SQLite database "Sql" reached through the
// driver manager (it has indexes), an editor shown on the main window whose boxes are
// recorded and answered as the test says, and the ways a user fills a cell.
#pragma once

#include <dlfcn.h>
#include <glob.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../core/tests/tbxcontentfixture.h"
#include "app/keyevent.h"
#include "app/messagedialog.h"
#include "controls/edit.h"
#include "core/tbxresid.h"
#include "core/tbxtableobject.h"
#include "foundation/resourcestring.h"
#include "views/grid/checkboxcellwindow.h"
#include "views/grid/editlistcellwindow.h"
#include "views/shells/designbrowsebox.h"
#include "tbelib.h"
#include "win16.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace designtest {

namespace fs = std::filesystem;

// The driver manager's configuration of the program: one SQLite source "tbx_design" whose
// file is made fresh for each test.
class OdbcConfig {
 public:
  static OdbcConfig& Get() {
    static OdbcConfig aConfig;
    return aConfig;
  }
  void Reset() {
    std::error_code ec;
    fs::remove(File(), ec);
  }
  fs::path File() const { return aDir / "design.db"; }
  ~OdbcConfig() {
    std::error_code ec;
    fs::remove_all(aDir, ec);
  }

 private:
  OdbcConfig() {
    std::string aPattern = (fs::temp_directory_path() / "tbx-design-XXXXXX").string();
    if (mkdtemp(aPattern.data()) != nullptr) aDir = aPattern;
    glob_t g{};
    std::string aDriver;
    if (glob("/usr/lib/*/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
      aDriver = g.gl_pathv[0];
    globfree(&g);
    std::ofstream(aDir / "odbcinst.ini") << "[TBX Design SQLite3]\nDriver=" << aDriver << "\n\n";
    std::ofstream(aDir / "odbc.ini") << "[tbx_design]\nDriver=TBX Design SQLite3\nDatabase="
                                     << File().string() << "\n\n";
    // Kept loaded, so that what the driver keeps to the end is still its own by name.
    dlopen(aDriver.c_str(), RTLD_NOW | RTLD_NODELETE);
    setenv("ODBCSYSINI", aDir.c_str(), 1);
    setenv("ODBCINI", (aDir / "odbc.ini").c_str(), 1);
  }
  fs::path aDir;
};

// The leak check leaves out what is allocated while it lives.
class DriverLeaksIgnored {
 public:
  DriverLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~DriverLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  DriverLeaksIgnored(const DriverLeaksIgnored&) = delete;
  DriverLeaksIgnored& operator=(const DriverLeaksIgnored&) = delete;
};

// Records the boxes an editor would show and answers its questions.
template <class Editor>
class Recording final : public Editor {
 public:
  using Editor::Editor;
  int16_t AskQuestion(const String& rText, bool bWarning) override {
    aLog.push_back(std::string(bWarning ? "warn " : "ask ") + Str(rText));
    return nAnswer;
  }
  void ShowErrorText(const String& rText) override { aLog.push_back("error " + Str(rText)); }
  void ShowLookupError() override { aLog.push_back("lookup"); }

  std::vector<std::string> aLog;
  int16_t nAnswer = RET_YES;
};

// The rows of a statement the data source answers itself, cells joined by "|".
inline std::vector<std::string> NativeRows(TbeDatabase& rDb, const std::string& rSql) {
  std::unique_ptr<TbeCursor> p(rDb.NewCursor(true, 1, TBE_CURSOR_NATIVE | TBE_CURSOR_READONLY));
  std::vector<std::string> a;
  if (!p->Open(rSql)) return {"<" + Str(p->GetStatus().GetMessage()) + ">"};
  while (p->Move(TBE_MOVE_NEXT, 1) && !p->IsAfterLast()) {
    std::string aRow;
    TbeRowRef pRow = p->GetRow();
    for (size_t n = 1; n < pRow->Count(); ++n)
      aRow += (n > 1 ? "|" : "") + pRow->GetValue(n)->GetString();
    a.push_back(aRow);
  }
  return a;
}

inline std::string Msg(uint16_t nId) { return Str(ResourceString(TbxResId(nId))); }
inline std::string Msg(uint16_t nId, const char* pArg) {
  return Str(DesignBrowseBox::MessageText(nId, String(pArg)));
}

class DesignTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    OdbcConfig::Get().Reset();
    ASSERT_TRUE(pModule->AddDatabase("C:\\DATA\\SQL.PMB", "Sql", "typ=ODBC;dsn=tbx_design;", false));
    {
      // The driver keeps what its connection allocates until the process ends.
      DriverLeaksIgnored aIgnored;
      pSql = pModule->GetDatabase("Sql", false);
    }
    ASSERT_NE(pSql, nullptr);
  }
  void TearDown() override {
    pEditor.reset();
    Pump();
    if (pSql) pSql->Release();
    ContentTest::TearDown();
  }

  CountedRef<TbxTableObject> Table(TbeDatabase* pDb, const char* pName) {
    TbxDbObject* p = pModule->OpenContent(pDb, TBX_CONTENT_TABLE, String(pName), false);
    EXPECT_TRUE(p && p->IsA(TbxTableObject::StaticType()));
    return CountedRef<TbxTableObject>(static_cast<TbxTableObject*>(p));
  }
  CountedRef<TbxTableObject> NewTable(TbeDatabase* pDb, const char* pName) {
    return CountedRef<TbxTableObject>(
        static_cast<TbxTableObject*>(pModule->NewTable(pDb, String(pName), false)));
  }

  // The editor on the main window, laid out (its grid filled) and given the focus.
  template <class Editor>
  Recording<Editor>& Show(TbxTableObject& rTable) {
    auto* p = new Recording<Editor>(&MainWindow(), rTable, nullptr);
    pEditor.reset(p);
    p->SetPositionAndSize(Point(0, 0), Size(600, 400));
    p->Show();
    p->GrabFocus();
    Pump();
    return *p;
  }

  // A user's edit of the cell: the cell is entered, its control given the text as typed (or
  // the box toggled), and the change reported as the control reports it.
  static void Enter(EditBrowseBox& rGrid, int32_t nRow, uint16_t nColumn, const char* pText) {
    ASSERT_TRUE(rGrid.GoToRowColumnId(nRow, nColumn));
    Pump();
    ASSERT_TRUE(rGrid.IsEditing()) << nRow << ":" << nColumn;
    Window& rWindow = rGrid.GetController()->GetWindow();
    if (auto* pList = dynamic_cast<EditListCellWindow*>(&rWindow)) {
      pList->SetCellText(String(pText));
    } else if (auto* pEdit = dynamic_cast<Edit*>(&rWindow)) {
      pEdit->SetText(String(pText));
      pEdit->SetModifyFlag();
      pEdit->Modify();
    } else if (auto* pBox = dynamic_cast<CheckBoxCellWindow*>(&rWindow)) {
      pBox->SetState(!pBox->GetState());
      pBox->GetChangeLink().Call(pBox);
    }
    Pump();
  }
  // Leaves the cell for the handle column of the row (the cell is saved on the way).
  static bool Leave(EditBrowseBox& rGrid) {
    const bool b = rGrid.GoToColumnId(BROWSE_HANDLECOLUMNID);
    Pump();
    return b;
  }
  static void PressDelete(EditBrowseBox& rGrid) {
    KeyEvent aEvent;
    aEvent.aKeyCode = KeyCode(KEY_DELETE);
    rGrid.KeyInput(aEvent);
  }

  TbeDatabase* pSql = nullptr;
  std::unique_ptr<EditBrowseBox> pEditor;
};

}  // namespace designtest
