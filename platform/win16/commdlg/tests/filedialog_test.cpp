// GetOpenFileName and GetSaveFileName: the folder listed through the filters, the checks of the
// name chosen and the questions they ask, the hook's messages, the record filled in, answers by
// script and by keys.
#include <cstring>

#include "cdtest.h"

namespace {

using namespace cdtest;

constexpr char kFilter[] = "Text Files (*.TXT)\0*.TXT\0Documents\0*.DOC;*.WRI\0";

class FileDialogTest : public CommonDialogTest {
 protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    WriteFile("C:\\DOCS\\A.TXT");
    WriteFile("C:\\DOCS\\B.DOC");
    WriteFile("C:\\DOCS\\C.WRI");
    WriteFile("C:\\DOCS\\OLD\\D.TXT");
    ofn_.lStructSize = sizeof ofn_;
    ofn_.hwndOwner = owner_;
    ofn_.lpstrFilter = kFilter;
    ofn_.nFilterIndex = 1;
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = sizeof file_;
    ofn_.lpstrFileTitle = title_;
    ofn_.nMaxFileTitle = sizeof title_;
    ofn_.lpstrInitialDir = "C:\\DOCS";
  }
  OPENFILENAME ofn_;
  char file_[128] = {};
  char title_[16] = {};
};

TEST_F(FileDialogTest, AScriptedNameIsCheckedAndFillsTheRecord) {
  ofn_.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  modal::Script({{kOpenFileDialog, IDOK, false, "a.txt"}});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_STREQ(file_, "C:\\DOCS\\A.TXT");
  EXPECT_STREQ(title_, "A.TXT");
  EXPECT_EQ(ofn_.nFileOffset, 8u);
  EXPECT_EQ(ofn_.nFileExtension, 10u);
  EXPECT_EQ(ofn_.nFilterIndex, 1u);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // The dialog asked in the folder it was given, and went there.
  ASSERT_EQ(modal::Asked().size(), 1u);
  EXPECT_EQ(modal::Asked()[0].title, "Open");
  EXPECT_EQ(modal::Asked()[0].text, "C:\\DOCS");
  EXPECT_EQ(modal::Asked()[0].result, IDOK);
  char folder[64];
  GetCurrentDosDirectory(folder, sizeof folder);
  EXPECT_STREQ(folder, "C:\\DOCS");
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(FileDialogTest, AMissingFileIsToldAndTheNextAnswerTaken) {
  ofn_.Flags = OFN_FILEMUSTEXIST;
  modal::Script({{kOpenFileDialog, IDOK, false, "missing.txt"},
                 {modal::kMessageBox, IDOK, false, ""},
                 {kOpenFileDialog, IDOK, false, "C:\\DOCS\\OLD\\D.TXT"}});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_STREQ(file_, "C:\\DOCS\\OLD\\D.TXT");
  EXPECT_EQ(Kinds(), (std::vector<std::string>{kOpenFileDialog, "MessageBox", kOpenFileDialog}));
  EXPECT_NE(modal::Asked()[1].text.find("MISSING.TXT\nFile not found."), std::string::npos);
  // Without a further answer the refused dialog fails the run.
  modal::Script(
      {{kOpenFileDialog, IDOK, false, "gone.txt"}, {modal::kMessageBox, IDOK, false, ""}});
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);
  EXPECT_EQ(unanswered_.size(), 1u);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  ofn_.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  ofn_.lpstrDefExt = "txt";
  modal::Script({{kSaveFileDialog, IDOK, false, "a"},
                 {modal::kMessageBox, IDNO, false, ""},
                 {kSaveFileDialog, IDOK, false, "new"}});
  ASSERT_TRUE(GetSaveFileName(&ofn_));
  EXPECT_STREQ(file_, "C:\\DOCS\\NEW.TXT");
  EXPECT_EQ(modal::Asked()[0].title, "Save As");
  EXPECT_NE(modal::Asked()[1].text.find("C:\\DOCS\\A.TXT already exists."), std::string::npos);
  EXPECT_EQ(modal::Asked()[1].flags & MB_TYPEMASK, static_cast<DWORD>(MB_YESNO));
  // An extension other than the default one is flagged.
  modal::Script({{kSaveFileDialog, IDOK, false, "memo.doc"}});
  ASSERT_TRUE(GetSaveFileName(&ofn_));
  EXPECT_NE(ofn_.Flags & OFN_EXTENSIONDIFFERENT, 0u);
}

struct HookLog {
  std::vector<std::string> files;  // lst1 as the hook first saw it
  std::vector<std::string> drives;
  std::string folder;
  LPARAM initRecord = 0;
  int fileOks = 0;
  int refuse = 0;  // FILEOK answers to refuse before accepting
  std::vector<std::pair<WPARAM, LPARAM>> selections;
} hookLog;

UINT Hook(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    hookLog.initRecord = lParam;
    hookLog.files.clear();
    const LRESULT n = SendDlgItemMessage(dialog, lst1, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[32] = {};
      SendDlgItemMessage(dialog, lst1, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      hookLog.files.emplace_back(text);
    }
    char folder[64] = {};
    GetDlgItemText(dialog, stc1, folder, sizeof folder);
    hookLog.folder = folder;
    return TRUE;
  }
  if (msg == RegisterWindowMessage(FILEOKSTRING)) {
    ++hookLog.fileOks;
    return hookLog.refuse-- > 0 ? 1 : 0;
  }
  if (msg == RegisterWindowMessage(LBSELCHSTRING)) hookLog.selections.emplace_back(wParam, lParam);
  return 0;
}

TEST_F(FileDialogTest, TheHookSeesTheRecordTheListAndMayRefuseTheName) {
  hookLog = HookLog{};
  hookLog.refuse = 1;
  ofn_.Flags = OFN_ENABLEHOOK;
  ofn_.lpfnHook = Hook;
  ofn_.nFilterIndex = 2;  // Documents: two patterns
  modal::Script({{kOpenFileDialog, IDOK, false, "b.doc"}, {kOpenFileDialog, IDOK, false, "c.wri"}});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_EQ(hookLog.initRecord, reinterpret_cast<LPARAM>(&ofn_));
  EXPECT_EQ(hookLog.files, (std::vector<std::string>{"b.doc", "c.wri"}));
  EXPECT_EQ(hookLog.folder, "c:\\docs");
  EXPECT_EQ(hookLog.fileOks, 2);
  EXPECT_STREQ(file_, "C:\\DOCS\\C.WRI");
  EXPECT_EQ(ofn_.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, KeysChooseAFileAndAFilterChangeIsTold) {
  hookLog = HookLog{};
  ofn_.Flags = OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
  ofn_.lpfnHook = Hook;
  modal::ReplyByInput(kOpenFileDialog);
  // From the name: Tab past the files and folders to the filters, Down to "Documents", back
  // to the name with Shift+Tab, and a name typed over the pattern shown there.
  auto press = [](BYTE vk, int times) {
    for (int i = 0; i < times; ++i) input::Script({input::KeyDown(vk), input::KeyUp(vk)});
  };
  press(VK_TAB, 3);
  press(VK_DOWN, 1);
  input::Script({input::KeyDown(VK_SHIFT)});
  press(VK_TAB, 3);
  input::Script({input::KeyUp(VK_SHIFT)});
  Type("c.wri");
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_STREQ(file_, "C:\\DOCS\\C.WRI");
  EXPECT_EQ(ofn_.nFilterIndex, 2u);
  ASSERT_FALSE(hookLog.selections.empty());
  EXPECT_EQ(hookLog.selections.back().first, cmb1);
  EXPECT_EQ(hookLog.selections.back().second, MAKELPARAM(1, CD_LBSELCHANGE));
}

TEST_F(FileDialogTest, ErrorsOfTheRecordAndACancel) {
  OPENFILENAME bad = ofn_;
  bad.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&bad));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  bad = ofn_;
  bad.Flags = OFN_ENABLEHOOK;
  EXPECT_FALSE(GetOpenFileName(&bad));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOHOOK);
  // A buffer too small for the name: its first two bytes hold the size it needs.
  char small[8] = {};
  bad = ofn_;
  bad.lpstrFile = small;
  bad.nMaxFile = sizeof small;
  modal::Script({{kOpenFileDialog, IDOK, false, "a.txt"}});
  EXPECT_FALSE(GetOpenFileName(&bad));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  WORD needed = 0;
  std::memcpy(&needed, small, sizeof needed);
  EXPECT_EQ(needed, 14);
  // Cancel: no error, the record as it was.
  modal::Reply(IDCANCEL, kOpenFileDialog);
  std::strcpy(file_, "KEEP");
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_STREQ(file_, "KEEP");
  // No answer at all: the run is told, the dialog fails.
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_DIALOGFAILURE);
  EXPECT_EQ(unanswered_.size(), 1u);
}

}  // namespace
