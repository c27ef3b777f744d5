// The file dialogs over the machine's common file dialog, answered by its script: the file or
// folder chosen within the machine's root, the path taken apart into the folder to open and the
// name to show, the accept check that may refuse a name, the filters with their default
// extensions and notifications, the user's own controls inside the running dialog, and the
// resource.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "controls/button.h"
#include "controls/filedialog.h"
#include "controltest.h"
#include "kutils/link.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::Root;
using win16::modal::Answer;

// Gives the tests a small disk tree in the machine's root and a known current directory. Dialogs
// are not shown to a user: a test queues answers or input steps before Execute takes them, so the
// script must be in place first, and checks made while the dialog runs sit in an accept handler.
class FileDialogTest : public restest::ResourceTest {
 protected:
  void SetUp() override {
    restest::ResourceTest::SetUp();
    // Two files side by side and one a folder deeper, so that tests can tell the folder opened
    // from the file chosen. NEW.TXT is deliberately not among them: the save cases count on its
    // absence.
    for (const char* p : {"DOCS\\A.TXT", "DOCS\\B.DOC", "DOCS\\OLD\\D.TXT"}) WriteFile(p);
    win16::SetCurrentDosDirectory("C:\\");
  }
  // A file below C:\ of the machine's root.
  void WriteFile(const std::string& rDosPath) {
    // Drive C: is the directory "c" below the machine's root, so the path given here carries no
    // drive letter.
    std::filesystem::path aPath = Machine().Root() / "c";
    std::string aPart;
    // The backslash added at the end flushes the last part as well: "DOCS\A.TXT" becomes "DOCS",
    // then "A.TXT". Without it the file name would stay in aPart and never reach the path.
    for (const char c : rDosPath + "\\")
      if (c == '\\') {
        aPath /= aPart;
        aPart.clear();
      } else {
        aPart += c;
      }
    // The stream does not create directories, so without this the write would fail silently and no
    // file would exist.
    std::filesystem::create_directories(aPath.parent_path());
    std::ofstream(aPath) << "x";
  }
  // The text recorded for the n-th dialog asked, which the tests compare with the folder it opened
  // in. An index past the records gives "(none)", so a dialog that never ran fails the comparison
  // instead of reading beyond the vector.
  static std::string Asked(size_t n) {
    const auto& r = win16::modal::Asked();
    return n < r.size() ? r[n].text : std::string("(none)");
  }
};

// What the handlers saw while the dialog ran.
struct Checks {
  FileDialog* pDialog = nullptr;
  std::vector<std::string> aNames;
  int nRefuse = 0;
  int32_t Accept(FileDialog*) {
    aNames.push_back(pDialog->GetPath().GetStr());
    // Refuses the first nRefuse names and accepts each later one. With nRefuse 1 the first call
    // compares 1 and answers 0, the second compares 0 and answers 1.
    return nRefuse-- > 0 ? 0 : 1;
  }
};

// A refused name leaves the dialog open, so one Execute uses up both answers: "b.doc" is refused,
// "a.txt" accepted. The handler already sees the full path in upper case, although the script
// gives a bare lower-case name.
TEST_F(FileDialogTest, OpenReturnsTheScriptedFileAfterTheAcceptCheck) {
  Root aRoot;
  NotifyFileDialog aDialog(&aRoot, 0x1000);
  EXPECT_EQ(aDialog.GetKind(), FILEDIALOG_OPEN);
  aDialog.SetPath("C:\\DOCS\\");
  Checks aChecks;
  aChecks.pDialog = &aDialog;
  aChecks.nRefuse = 1;
  aDialog.SetAcceptHdl(Link::Create<&Checks::Accept>(&aChecks));
  win16::modal::Script({Answer{win16::kOpenFileDialog, win16::IDOK, false, "b.doc"},
                        Answer{win16::kOpenFileDialog, win16::IDOK, false, "a.txt"}});
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(std::string(aDialog.GetPath().GetStr()), "C:\\DOCS\\A.TXT");
  EXPECT_EQ(aChecks.aNames, (std::vector<std::string>{"C:\\DOCS\\B.DOC", "C:\\DOCS\\A.TXT"}));
  EXPECT_EQ(Asked(0), "C:\\DOCS");  // a path ending in a backslash opens there
  EXPECT_FALSE(aDialog.IsRunning());
  // Cancelled: nothing changes.
  win16::modal::Script({Answer{win16::kOpenFileDialog, win16::IDCANCEL, false, ""}});
  EXPECT_EQ(aDialog.Execute(), 0);
  EXPECT_EQ(std::string(aDialog.GetPath().GetStr()), "C:\\DOCS\\A.TXT");
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(FileDialogTest, ThePathGivesTheFolderToOpenAndTheNameToShow) {
  Root aRoot;
  // Each row is run as a save dialog. A null pChosen stands for a path that leaves no single file
  // name to confirm, such as a pattern or a bare folder; that row is cancelled and only its folder
  // is checked.
  struct Case {
    const char* pPath;
    const char* pFolder;  // where the dialog opens
    const char* pChosen;  // OK on the name shown
  };
  // Far longer than a DOS path can be; such a path is expected to open in the current directory.
  // The string must outlive the loop, as the row keeps only its pointer.
  const std::string aLong(400, 'N');
  for (const Case c :
       {Case{"C:\\DOCS\\A.TXT", "C:\\DOCS", "C:\\DOCS\\A.TXT"},
        Case{"C:\\DOCS\\OLD\\D.TXT", "C:\\DOCS\\OLD", "C:\\DOCS\\OLD\\D.TXT"},
        Case{"C:\\DOCS\\*.DOC", "C:\\DOCS", nullptr}, Case{"C:\\DOCS", "C:\\DOCS", nullptr},
        Case{"C:\\", "C:\\", nullptr}, Case{"C:\\NEW.TXT", "C:\\", "C:\\NEW.TXT"},
        Case{"NEW.TXT", "C:\\", "C:\\NEW.TXT"}, Case{aLong.c_str(), "C:\\", nullptr}}) {
    NotifyFileDialog aDialog(&aRoot, 0);  // save: the name need not exist
    aDialog.SetPath(c.pPath);
    // The rows without a folder of their own expect "C:\", so the current directory is set again
    // on each pass and does not depend on where an earlier dialog ended.
    win16::SetCurrentDosDirectory("C:\\");
    // The records pile up over the passes, so the count before Execute is the index of this pass's
    // file dialog, whatever is asked after it.
    const size_t nAsked = win16::modal::Asked().size();
    if (c.pChosen) {
      // Enter is pressed in the dialog instead of scripting a name, so the path returned can only
      // come from the name the dialog itself shows.
      win16::modal::ReplyByInput(win16::kSaveFileDialog);
      win16::input::Script(
          {win16::input::KeyDown(win16::VK_RETURN), win16::input::KeyUp(win16::VK_RETURN)});
      // Replacing an existing file is confirmed.
      if (std::string(c.pChosen).find("NEW") == std::string::npos)
        win16::modal::Script({Answer{win16::modal::kMessageBox, win16::IDYES, false, ""}});
      EXPECT_EQ(aDialog.Execute(), 1) << c.pPath;
      EXPECT_EQ(std::string(aDialog.GetPath().GetStr()), c.pChosen);
    } else {
      win16::modal::Script({Answer{win16::kSaveFileDialog, win16::IDCANCEL, false, ""}});
      EXPECT_EQ(aDialog.Execute(), 0) << c.pPath;
    }
    EXPECT_EQ(Asked(nAsked), c.pFolder) << c.pPath;
  }
}

// With style 0 a plain FileDialog chooses directories. The caption is read in the accept handler,
// because the native dialog has to be open for its title to be seen.
TEST_F(FileDialogTest, TheDirectoryKindReturnsTheFolderOpened) {
  Root aRoot;
  FileDialog aDialog(&aRoot, 0);
  EXPECT_EQ(aDialog.GetKind(), FILEDIALOG_DIRECTORY);
  aDialog.SetPath("C:\\DOCS");
  struct Title {
    FileDialog* p;
    std::string aTitle, aPath;
    int32_t Accept(FileDialog*) {
      char a[64] = {};
      win16::GetWindowText(p->GetWindowHandle(), a, sizeof a);
      aTitle = a;
      aPath = p->GetPath().GetStr();
      return 1;
    }
  } aSeen{&aDialog, "", ""};
  aDialog.SetAcceptHdl(Link::Create<&Title::Accept>(&aSeen));
  win16::modal::Script({Answer{win16::kOpenFileDialog, win16::IDOK, false, "C:\\DOCS\\OLD"}});
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(std::string(aDialog.GetPath().GetStr()), "C:\\DOCS\\OLD");
  EXPECT_EQ(aSeen.aPath, "C:\\DOCS\\OLD");
  // Without a title the dialog takes the directories label's.
  EXPECT_EQ(aSeen.aTitle, "Directories");
  EXPECT_EQ(Asked(0), "C:\\DOCS");
}

// Selects a filter of the running dialog, as the user does, and refuses the name.
struct FilterPicker {
  // The picks still to make, one used by each refused name. With {0, 1} the first call selects
  // "Documents", the second "All", and the third finds the list empty and accepts.
  NotifyFileDialog* p = nullptr;
  std::vector<std::string> aSelected;
  std::vector<int> aPicks;
  int32_t Accept(FileDialog*) {
    if (aPicks.empty()) return 1;
    const uint16_t hNative = p->GetWindowHandle();
    win16::SendDlgItemMessage(hNative, win16::cmb1, win16::CB_SETCURSEL,
                              static_cast<uint16_t>(aPicks.front()), 0);
    aPicks.erase(aPicks.begin());
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a
    // user's choice would cause is sent by hand. In the 16-bit message the control id is wParam,
    // and lParam packs the window handle with the code.
    win16::SendMessage(
        hNative, win16::WM_COMMAND, win16::cmb1,
        win16::MAKELPARAM(win16::GetDlgItem(hNative, win16::cmb1), win16::CBN_SELCHANGE));
    return 0;
  }
  int32_t Selected(NotifyFileDialog*) {
    // Asks the dialog for its current filter instead of trusting the pick, so the log also shows
    // that the filter has changed by the time the link is called.
    aSelected.push_back(p->GetCurFilter().GetStr());
    return 0;
  }
};

TEST_F(FileDialogTest, FiltersGiveTheDefaultExtensionAndTellTheirSelection) {
  Root aRoot;
  NotifyFileDialog aDialog(&aRoot, 0);
  aDialog.SetPath("C:\\DOCS\\");
  aDialog.SetDefaultExt(".txt");
  aDialog.AddFilter("Documents", "*.DOC");
  aDialog.AddFilter("All", "*.*");
  aDialog.AddFilter("Weird", "*.@");
  aDialog.SetCurFilter("All");
  EXPECT_EQ(aDialog.GetFilterIndex(), 1);
  FilterPicker aPicker{&aDialog, {}, {0, 1}};
  aDialog.SetAcceptHdl(Link::Create<&FilterPicker::Accept>(&aPicker));
  aDialog.SetFilterSelectHdl(Link::Create<&FilterPicker::Selected>(&aPicker));
  // Each refused answer picks a filter first; a name without extension gets the filter's.
  win16::modal::Script({Answer{win16::kSaveFileDialog, win16::IDOK, false, "x1"},
                        Answer{win16::kSaveFileDialog, win16::IDOK, false, "x2"},
                        Answer{win16::kSaveFileDialog, win16::IDOK, false, "new"}});
  EXPECT_EQ(aDialog.Execute(), 1);
  EXPECT_EQ(aPicker.aSelected, (std::vector<std::string>{"Documents", "All"}));
  // "*.*" brings the dialog's own default extension back.
  EXPECT_EQ(std::string(aDialog.GetPath().GetStr()), "C:\\DOCS\\NEW.TXT");
  EXPECT_EQ(aDialog.GetFilterIndex(), 1);
  EXPECT_EQ(std::string(aDialog.GetCurFilter().GetStr()), "All");
  // Removing keeps the index on its filter.
  aDialog.RemoveFilter("Documents");
  // "All" moves from place 1 to 0 when "Documents" before it goes, and the index follows it;
  // "Weird" is then at 1.
  EXPECT_EQ(aDialog.GetFilterIndex(), 0);
  EXPECT_EQ(std::string(aDialog.GetFilterType(1).GetStr()), "*.@");
  aDialog.RemoveFilter("All");
  // Removing the current filter itself leaves none selected, even though "Weird" is still in the
  // list.
  EXPECT_EQ(aDialog.GetFilterIndex(), FILEDIALOG_NOFILTER);
  EXPECT_EQ(std::string(aDialog.GetFilterName(5).GetStr()), "");
  aDialog.RemoveAllFilter();
  EXPECT_EQ(aDialog.GetFilterCount(), 0);
}

// The button is a child of the dialog's own window before and after Execute, but of another window
// while the native dialog runs. Parent and widths are therefore taken in the accept handler, the
// one moment when both buttons stand in the running dialog.
TEST_F(FileDialogTest, UserControlsLiveInTheRunningDialogAndComeBack) {
  Root aRoot;
  NotifyFileDialog aDialog(&aRoot, 0x1000);
  PushButton aExtra(&aDialog, 0);
  aExtra.SetText("A rather long caption");
  aExtra.Show();
  const uint16_t hOwn = aDialog.GetOwnHandle();
  ASSERT_EQ(win16::GetParent(aExtra.GetWindowHandle()), hOwn);
  struct Where {
    NotifyFileDialog* p;
    PushButton* pButton;
    uint16_t hParent = 0;
    int nWidth = 0, nOKWidth = 0;
    int32_t Accept(FileDialog*) {
      hParent = win16::GetParent(pButton->GetWindowHandle());
      win16::RECT a{}, b{};
      win16::GetWindowRect(pButton->GetWindowHandle(), &a);
      win16::GetWindowRect(win16::GetDlgItem(p->GetWindowHandle(), win16::IDOK), &b);
      nWidth = a.right - a.left;
      nOKWidth = b.right - b.left;
      return 1;
    }
  } aWhere{&aDialog, &aExtra, 0, 0, 0};
  aDialog.SetAcceptHdl(Link::Create<&Where::Accept>(&aWhere));
  aDialog.SetPath("C:\\DOCS\\A.TXT");
  win16::modal::Script({Answer{win16::kOpenFileDialog, win16::IDOK, false, "a.txt"}});
  ASSERT_EQ(aDialog.Execute(), 1);
  EXPECT_NE(aWhere.hParent, hOwn);
  EXPECT_NE(aWhere.hParent, 0);
  // The buttons widen to the widest user text.
  EXPECT_EQ(aWhere.nWidth, aWhere.nOKWidth);
  // Equal widths alone would also hold for two empty rectangles; this makes sure that the long
  // caption really widened them.
  EXPECT_GT(aWhere.nWidth, 50);
  EXPECT_EQ(win16::GetParent(aExtra.GetWindowHandle()), hOwn);
  EXPECT_EQ(aDialog.GetWindowHandle(), hOwn);
}

TEST_F(FileDialogTest, AWindowOfItsOwnTakesThePlaceOfTheButtonColumn) {
  Root aRoot;
  NotifyFileDialog aDialog(&aRoot, 0x1000);
  Window aPreview(&aDialog, 0);
  aPreview.Show();
  struct Where {
    NotifyFileDialog* p;
    Window* pPreview;
    // All are screen rectangles taken at one moment of the run, so they can be compared directly
    // although the windows have different parents.
    win16::RECT aPreviewRect{}, aCmb2{}, aStc3{}, aOK{}, aCancel{}, aDialogRect{};
    int32_t Accept(FileDialog*) {
      const uint16_t h = p->GetWindowHandle();
      win16::GetWindowRect(pPreview->GetWindowHandle(), &aPreviewRect);
      win16::GetWindowRect(win16::GetDlgItem(h, win16::cmb2), &aCmb2);
      win16::GetWindowRect(win16::GetDlgItem(h, win16::stc3), &aStc3);
      win16::GetWindowRect(win16::GetDlgItem(h, win16::IDOK), &aOK);
      win16::GetWindowRect(win16::GetDlgItem(h, win16::IDCANCEL), &aCancel);
      win16::GetWindowRect(h, &aDialogRect);
      return 1;
    }
  } aWhere{&aDialog, &aPreview};
  aDialog.SetAcceptHdl(Link::Create<&Where::Accept>(&aWhere));
  aDialog.SetPath("C:\\DOCS\\");
  win16::modal::Script({Answer{win16::kOpenFileDialog, win16::IDOK, false, "a.txt"}});
  ASSERT_EQ(aDialog.Execute(), 1);
  // Right of the drives, from the name label down to the drives' bottom.
  EXPECT_GT(aWhere.aPreviewRect.left, aWhere.aCmb2.right);
  EXPECT_EQ(aWhere.aPreviewRect.top, aWhere.aStc3.top);
  EXPECT_EQ(aWhere.aPreviewRect.bottom, aWhere.aCmb2.bottom);
  EXPECT_LE(aWhere.aPreviewRect.right, aWhere.aDialogRect.right);
  // The buttons in a row below, side by side.
  EXPECT_GT(aWhere.aOK.top, aWhere.aCmb2.bottom);
  EXPECT_EQ(aWhere.aOK.top, aWhere.aCancel.top);
  EXPECT_EQ(aWhere.aOK.left, aWhere.aStc3.left);
  EXPECT_GT(aWhere.aCancel.left, aWhere.aOK.right);
  EXPECT_LE(aWhere.aOK.bottom, aWhere.aDialogRect.bottom);
}

// The caller owns the dialog returned, hence the unique_ptr. The cast proves the concrete type
// behind the SystemDialog pointer, and the two links start unset.
TEST_F(FileDialogTest, TheApplicationMakesNotifyFileDialogs) {
  Root aRoot;
  std::unique_ptr<SystemDialog> p(Application::CreateFileDialog(&aRoot, 0x1000));
  auto* pFile = dynamic_cast<NotifyFileDialog*>(p.get());
  ASSERT_NE(pFile, nullptr);
  EXPECT_EQ(pFile->GetType(), WindowType::NotifyFileDialog);
  EXPECT_EQ(pFile->GetKind(), FILEDIALOG_OPEN);
  EXPECT_FALSE(pFile->GetFileSelectHdl().IsSet());
  EXPECT_FALSE(pFile->GetFilterSelectHdl().IsSet());
}

TEST_F(FileDialogTest, TheResourceGivesExtensionFiltersAndTheFilterToPreselect) {
  // Window part: device word, flags, options, style, help id; then the flag word and fields.
  SetProgramResources(
      "resource NotifyFileDialog 1 { word 0 word 0 0 0x1000 long 0 word 7 string \"doc\" "
      "word 2 string \"Text\" string \"*.TXT\" string \"Documents\" string \"*.DOC\" "
      "string \"Documents\" }\n");
  Root aRoot;
  NotifyFileDialog aDialog(&aRoot, ResourceId(1));
  EXPECT_EQ(std::string(aDialog.GetDefaultExt().GetStr()), "doc");
  ASSERT_EQ(aDialog.GetFilterCount(), 2);
  EXPECT_EQ(std::string(aDialog.GetFilterType(0).GetStr()), "*.TXT");
  // The last string preselects by filter name: "Documents" is the second of the two pairs, so its
  // index is 1.
  EXPECT_EQ(aDialog.GetFilterIndex(), 1);
  EXPECT_EQ(aDialog.GetKind(), FILEDIALOG_OPEN);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace

TEST_F(FileDialogTest, TheRunningDialogIsCentredOverItsOwner) {
  Root aRoot;
  // Made large enough to hold the whole dialog; the two ASSERT_LT checks below stop the test if it
  // does not, since the centring is only checked for a dialog smaller than its owner.
  aRoot.SetPositionAndSize(Point(40, 30), Size(560, 420));
  NotifyFileDialog aDialog(&aRoot, 0x1000);
  aDialog.SetPath("C:\\DOCS\\");
  struct Where {
    NotifyFileDialog* p;
    win16::RECT aDialog{};
    int32_t Accept(FileDialog*) {
      win16::GetWindowRect(p->GetWindowHandle(), &aDialog);
      return 1;
    }
  } aWhere{&aDialog};
  aDialog.SetAcceptHdl(Link::Create<&Where::Accept>(&aWhere));
  win16::modal::Script({Answer{win16::kOpenFileDialog, win16::IDOK, false, "a.txt"}});
  ASSERT_EQ(aDialog.Execute(), 1);
  // The owner is a top-level popup: the dialog centres over its whole window.
  win16::RECT aOwner{};
  win16::GetWindowRect(aRoot.GetWindowHandle(), &aOwner);
  const int nWidth = aWhere.aDialog.right - aWhere.aDialog.left;
  const int nHeight = aWhere.aDialog.bottom - aWhere.aDialog.top;
  ASSERT_LT(nWidth, aOwner.right - aOwner.left);
  ASSERT_LT(nHeight, aOwner.bottom - aOwner.top);
  // The left edge lies on a multiple of 8, which can shift the dialog off the exact centre. That
  // is why the horizontal check allows 8 pixels, while the vertical one allows just 1 for the
  // halves lost in integer division.
  EXPECT_EQ(aWhere.aDialog.left % 8, 0);
  EXPECT_LE(
      std::abs((aWhere.aDialog.left + aWhere.aDialog.right) / 2 - (aOwner.left + aOwner.right) / 2),
      8);
  EXPECT_LE(
      std::abs((aWhere.aDialog.top + aWhere.aDialog.bottom) / 2 - (aOwner.top + aOwner.bottom) / 2),
      1);
}
