// The framework's explorer: the tree of counted entries, file objects whose names stay inside
// their folder, the folder kind listing the files of the registered types, kinds and layouts.
#include <algorithm>
#include <string>
#include <vector>

#include "frameworkfixture.h"
#include "win16/user.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "tavfrm/explorer/explorerfileentry.h"
#include "tavfrm/entrymenu.h"
#include "tavfrm/explorer/explorerfolder.h"
#include "tavfrm/explorer/explorerwindow.h"
#include "tavfrm/explorer/frameworkexplorer.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/viewframe.h"

namespace {

// Copies the text into a std::string, which the tests can join with +, sort and have printed when
// a comparison fails.
std::string S(const String& r) { return std::string(r.GetStr()); }

// The one entry class of these tests. The address of its static Create serves as its kind, so the
// records registered with the explorer and the checks on entries all compare the same function
// pointer.
class NamedEntry final : public ExplorerFileEntry {
 public:
  static ExplorerEntry* Create() { return new NamedEntry(); }
  ExplorerCreateFunc GetKind() const override { return &Create; }
  // Asks the base class as well, so the entry still counts as each kind the base answers to and
  // not just as its own.
  bool IsKind(ExplorerCreateFunc p) const override {
    return p == &Create || ExplorerFileEntry::IsKind(p);
  }
  // Entries named with a "-" have no URL.
  String GetUrl() override {
    // "shop" gives "test:shop", while "Shop-" gives an empty String, which stands for having no
    // URL.
    return GetName().Search('-') == STRING_NOTFOUND ? String(("test:" + S(GetName())).c_str()) : String();
  }

 private:
  // Being private, the destructor rules out entries on the stack and a plain delete from a test.
  // Entries are held through CountedRef or by their parent instead.
  ~NamedEntry() override = default;
};

// Returns a bare pointer that nothing holds yet. The tests pass it straight to InsertChild or put
// it in a CountedRef.
ExplorerEntry* Named(const char* pName) {
  ExplorerEntry* p = NamedEntry::Create();
  p->SetName(String(pName));
  return p;
}

using ExplorerTest = FrameworkTest;

TEST_F(ExplorerTest, FileObjectsTakeADosStemOfTheNameInsideTheirFolder) {
  // Characters that could leave the folder or start an extension become underscores, and the stem
  // is cut to eight characters. "My Shop 1996" becomes "My_Shop_". In "..\..\WINDOWS\WIN" the four
  // dots and two backslashes give six underscores, which leaves room for "WI". An empty name still
  // yields a stem of one underscore.
  const struct {
    const char* pName;
    const char* pPath;
  } aCases[] = {
      {"Shop", "C:\\DATA\\Shop.pmb"},
      {"My Shop 1996", "C:\\DATA\\My_Shop_.pmb"},
      {"..\\..\\WINDOWS\\WIN", "C:\\DATA\\______WI.pmb"},
      {"", "C:\\DATA\\_.pmb"},
      {"a.b", "C:\\DATA\\a_b.pmb"},
  };
  for (const auto& r : aCases) {
    CountedRef<ExplorerFileObject> p(
        CreateFileObject(String("C:\\DATA\\"), String(r.pName), String("pmb"), 1, -1, 0));
    ASSERT_TRUE(p);
    EXPECT_EQ(S(p->GetPath()), r.pPath) << r.pName;
    // The folder was passed with a trailing backslash, and the directory comes back without it.
    EXPECT_EQ(S(p->GetDirectory()), "C:\\DATA");
  }
}

TEST_F(ExplorerTest, ChildrenGoAtTheirPositionAndPathsFindThem) {
  FrameworkExplorer* pExplorer = App().GetExplorer();
  ASSERT_TRUE(pExplorer);
  // The CountedRef keeps the root valid for the whole test, whatever the explorer does with the
  // bare pointer it gets from AddRoot.
  CountedRef<ExplorerEntry> pRoot(Named("Root"));
  pExplorer->AddRoot(pRoot.Get());
  // The third argument is the position: -1 appends and 0 puts the child first, so inserting B, C,
  // A leaves A, B, C. The last argument asks for the new child to be shown. Only C passes 1 with a
  // real entry, hence the single "shown Root/C" event; the null child adds neither an entry nor an
  // event.
  pRoot->InsertChild(Named("B"), 0, -1, -1, 0);
  pRoot->InsertChild(Named("C"), 0, -1, -1, 1);
  pRoot->InsertChild(Named("A"), 0, 0, -1, 0);
  pRoot->InsertChild(nullptr, 0, -1, -1, 1);
  ASSERT_EQ(pRoot->GetChildCount(), 3);
  EXPECT_EQ(S(pRoot->GetChild(0)->GetName()), "A");
  EXPECT_EQ(S(pRoot->GetChild(2)->GetName()), "C");
  EXPECT_EQ(pRoot->GetChild(2)->GetParent(), pRoot.Get());
  EXPECT_EQ(pExplorer->GetEvents(), std::vector<std::string>{"shown Root/C"});
  // A path is the names from the root down, joined by slashes. FindByPath and GetPath are inverses
  // here, and a path that leads nowhere gives null.
  ExplorerEntry* pB = pExplorer->FindByPath(String("Root/B"));
  ASSERT_TRUE(pB);
  EXPECT_EQ(S(FrameworkExplorer::GetPath(*pB)), "Root/B");
  EXPECT_FALSE(pExplorer->FindByPath(String("Root/D")));
  // Deleting takes the entry out of its parent.
  CountedRef<ExplorerEntry> pHold(pB);
  // pHold keeps the entry valid once its parent has let go of it; GetParent is still called on it
  // below.
  EXPECT_TRUE(pB->Delete());
  EXPECT_EQ(pRoot->GetChildCount(), 2);
  EXPECT_FALSE(pB->GetParent());
}

TEST_F(ExplorerTest, AFolderListsTheFilesOfTheRegisteredTypes) {
  FrameworkExplorer* pExplorer = App().GetExplorer();
  // Creates DOCS along with SUB. The subfolder and NOTE.TXT are there to be left out: neither has
  // a registered type, so the folder must end up with two children.
  ASSERT_TRUE(MakeDirectories(String("C:\\DOCS\\SUB")));
  for (const char* p : {"C:\\DOCS\\ONE.PMB", "C:\\DOCS\\TWO.pmb", "C:\\DOCS\\NOTE.TXT"}) {
    FileStream aFile(String(p), STREAM_WRITE);
    ASSERT_TRUE(aFile.IsOpen()) << p;
  }
  // Both records are static because the explorer is given their addresses, and these must stay
  // good after the test body has ended.
  static const ExplorerFileTypeRecord aType = {&NamedEntry::Create, "pmb", 0, 0};
  static const ExplorerChildKindRecord aChild = {&NamedEntry::Create, 0};
  pExplorer->RegisterFileType(&aType);
  pExplorer->RegisterChildKind(&ExplorerFolder::Create, &aChild);
  EXPECT_EQ(pExplorer->GetChildKinds(&ExplorerFolder::Create),
            std::vector<ExplorerCreateFunc>{&NamedEntry::Create});
  CountedRef<ExplorerFolder> pFolder(static_cast<ExplorerFolder*>(ExplorerFolder::Create()));
  pFolder->SetFileObject(new ExplorerFileObject(String("C:\\DOCS")));
  // Lists the directory of the file object, so SetFileObject has to come first. Each match becomes
  // an entry made by the create function of its type, named by the file's stem and already
  // initialised.
  pFolder->FillChildren(0);
  ASSERT_EQ(pFolder->GetChildCount(), 2);
  std::vector<std::string> aNames;
  for (uint16_t n = 0; n < 2; ++n) {
    auto* p = static_cast<ExplorerFileEntry*>(pFolder->GetChild(n));
    EXPECT_TRUE(p->IsKind(&NamedEntry::Create));
    EXPECT_TRUE(p->IsInitialised());
    aNames.push_back(S(p->GetName()) + " " + S(p->GetFilePath()));
  }
  // Sorted because the test does not depend on the order in which the directory lists its files.
  // The path of TWO comes back in upper case although the file was created as "TWO.pmb".
  std::sort(aNames.begin(), aNames.end());
  EXPECT_EQ(aNames, (std::vector<std::string>{"ONE C:\\DOCS\\ONE.PMB", "TWO C:\\DOCS\\TWO.PMB"}));
  // A file entry's delete removes its file.
  EXPECT_TRUE(pFolder->GetChild(0)->Delete());
  EXPECT_EQ(pFolder->GetChildCount(), 1);
  // The first child may be either file, so the two results are added: a sum of 1 means that
  // exactly one file is gone, whichever it was.
  EXPECT_EQ(FileExists(String("C:\\DOCS\\ONE.PMB")) + FileExists(String("C:\\DOCS\\TWO.pmb")), 1);
  // Refreshing lists again.
  pFolder->Refresh();
  // The count comes from the disk again, so a deleted file that was still there would show up here
  // as a second child.
  EXPECT_EQ(pFolder->GetChildCount(), 1);
}

TEST_F(ExplorerTest, TheLookupFindsTheFirstEntryOfTheNameThatHasAUrl) {
  FrameworkExplorer* pExplorer = App().GetExplorer();
  CountedRef<ExplorerEntry> pRoot(Named("Root"));
  pExplorer->AddRoot(pRoot.Get());
  ExplorerEntry* pA = Named("A");
  pRoot->InsertChild(pA, 0, -1, -1, 0);
  pA->InsertChild(Named("Shop-"), 0, -1, -1, 0);
  pA->InsertChild(Named("Deep"), 0, -1, -1, 0);
  pRoot->InsertChild(Named("shop"), 0, -1, -1, 0);
  pRoot->InsertChild(Named("Shop"), 0, -1, -1, 0);
  // The callback fills a local vector by reference, so a lookup has to be finished when
  // StartLookup returns. Collecting into a vector also tells one hit from several or none.
  const auto Lookup = [&](const char* pName) {
    std::vector<std::string> aFound;
    pExplorer->StartLookup(String(pName), [&](const String& r) { aFound.push_back(S(r)); });
    return aFound;
  };
  // Depth first, letter case aside, past an entry without URL.
  EXPECT_EQ(Lookup("SHOP"), std::vector<std::string>{"test:shop"});
  // Deep lies one level further down, beneath A, so the lookup has to descend to reach it.
  EXPECT_EQ(Lookup("deep"), std::vector<std::string>{"test:Deep"});
  EXPECT_TRUE(Lookup("Nobody").empty());
  EXPECT_TRUE(Lookup("").empty());
}

// The rows of the window: each entry's text, indented by its depth.
std::vector<std::string> Rows(const ExplorerWindow& r) {
  // The indentation is part of GetText: four blanks for each level below the root, so A1 at depth
  // two starts with eight.
  std::vector<std::string> a;
  for (uint32_t n = 0; n < r.GetEntryCount(); ++n) a.push_back(S(r.GetEntry(n)->GetText()));
  return a;
}

TEST_F(ExplorerTest, TheWindowShowsTheTreeAndRunsTheEntriesMenus) {
  FrameworkExplorer* pExplorer = App().GetExplorer();
  static const ExplorerChildKindRecord aChild = {&NamedEntry::Create, 0};
  // Registers the kind as a child of itself. This is what lets the new command below create a
  // NamedEntry under Root.
  pExplorer->RegisterChildKind(&NamedEntry::Create, &aChild);
  CountedRef<ExplorerEntry> pRoot(Named("Root"));
  pExplorer->AddRoot(pRoot.Get());
  ExplorerEntry* pA = Named("A");
  pRoot->InsertChild(pA, 0, -1, -1, 0);
  pA->InsertChild(Named("A1"), 0, -1, -1, 0);
  pRoot->InsertChild(Named("B"), 0, -1, -1, 0);
  ExplorerWindow* pWindow = pExplorer->ShowWindow();
  ASSERT_TRUE(pWindow);
  // A second call returns the window already open rather than making another.
  EXPECT_EQ(pExplorer->ShowWindow(), pWindow);
  // The window sits in a frame known by this name, which is closed at the end of the test.
  ViewFrame* pFrame = App().GetDesktop().FindFrame(String("_explorer"));
  ASSERT_TRUE(pFrame);
  EXPECT_EQ(Rows(*pWindow), std::vector<std::string>{"Root"});
  // Expanding shows the children beneath; selecting a deeper entry expands what is above it.
  ASSERT_TRUE(pWindow->Expand(*pRoot));
  EXPECT_EQ(Rows(*pWindow), (std::vector<std::string>{"Root", "    A", "    B"}));
  ExplorerEntry* pA1 = pExplorer->FindByPath(String("Root/A/A1"));
  // A is still collapsed here, so selecting A1 has to expand it first; the row of A1 then appears
  // between A and B.
  ASSERT_TRUE(pA1 && pWindow->SelectRow(*pA1));
  EXPECT_EQ(Rows(*pWindow), (std::vector<std::string>{"Root", "    A", "        A1", "    B"}));
  EXPECT_EQ(pWindow->GetSelectedEntry(), pA1);
  pWindow->Collapse(*pA);
  EXPECT_EQ(Rows(*pWindow), (std::vector<std::string>{"Root", "    A", "    B"}));
  // The framework's commands: delete, new (of the kind the entry's kind holds), rename.
  ASSERT_TRUE(pWindow->SelectRow(*pExplorer->FindByPath(String("Root/B"))));
  EXPECT_EQ(pWindow->RunCommand(ENTRY_CMD_DELETE), 1);
  EXPECT_EQ(Rows(*pWindow), (std::vector<std::string>{"Root", "    A"}));
  ASSERT_TRUE(pWindow->SelectRow(*pRoot));
  EXPECT_EQ(pWindow->RunCommand(ENTRY_CMD_NEW), 1);
  ASSERT_EQ(pRoot->GetChildCount(), 2);
  // The new entry goes after A, at index 1, and becomes the selection, so the rename that follows
  // applies to it.
  ExplorerEntry* pNew = pRoot->GetChild(1);
  EXPECT_TRUE(pNew->IsKind(&NamedEntry::Create));
  EXPECT_EQ(pWindow->GetSelectedEntry(), pNew);
  EXPECT_EQ(pWindow->RunCommand(ENTRY_CMD_RENAME), 1);
  EXPECT_TRUE(pWindow->IsEditing());
  pWindow->EndEditing(true);
  // Hands over the new text directly, as the end of an edit would. The result is false even though
  // the entry takes the name, so it must not be read as a refusal.
  EXPECT_FALSE(pWindow->EditedEntry(pWindow->FirstSelected(), String("C")));
  EXPECT_EQ(S(pNew->GetName()), "C");
  EXPECT_EQ(Rows(*pWindow), (std::vector<std::string>{"Root", "    A", "    C"}));
  // An entry the explorer is told to show is selected and opened.
  pExplorer->ShowEntry(*pA);
  EXPECT_EQ(pWindow->GetSelectedEntry(), pA);
  EXPECT_EQ(Rows(*pWindow), (std::vector<std::string>{"Root", "    A", "        A1", "    C"}));
  // Without a selection, or for a command the menu lacks, nothing runs.
  EXPECT_EQ(pWindow->RunCommand(4711), -1);
  // The window goes with its frame.
  pFrame->ForceClose();
  // pWindow must not be used from here on; the explorer has dropped its own pointer to the window
  // as well.
  EXPECT_FALSE(pExplorer->GetWindow());
}

// Typing into the label's edit and Return rename the entry as the user does it.
TEST_F(ExplorerTest, ReturnInTheLabelsEditRenamesTheEntry) {
  FrameworkExplorer* pExplorer = App().GetExplorer();
  CountedRef<ExplorerEntry> pRoot(Named("Root"));
  pExplorer->AddRoot(pRoot.Get());
  ExplorerWindow* pWindow = pExplorer->ShowWindow();
  ASSERT_TRUE(pWindow && pWindow->SelectRow(*pRoot));
  EXPECT_EQ(pWindow->RunCommand(ENTRY_CMD_RENAME), 1);
  ASSERT_TRUE(pWindow->IsEditing());
  namespace input = win16::input;
  // The events are queued and then fed one at a time, with the messages pumped after each, so the
  // edit has taken the X before Return arrives. The X replaces the old name as a whole: the result
  // is "X" and not "RootX".
  input::Script({input::Char('X'), input::KeyDown(0x0D), input::KeyUp(0x0D)});
  while (input::FeedNext()) Pump();
  EXPECT_FALSE(pWindow->IsEditing());
  EXPECT_EQ(S(pRoot->GetName()), "X");
}

}  // namespace
