// Forms and reports: stored from files and shown from temporary copies, written back when the
// shown layout is saved, the frameset of a form, and what is left when a step fails.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "allocationsweep.h"
#include "core/tbxformobject.h"
#include "core/tbxreportobject.h"
#include "core/tbxservices.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "kutils/filesystem.h"
#include "kutils/tempfile.h"
#include "kutils/url.h"
#include "tavfrm/eventhint.h"
#include "tavfrm/request.h"
#include "tavfrm/shell.h"
#include "tavfrm/slotinterface.h"
#include "tavfrm/slotrecord.h"
#include "tbxcontentfixture.h"

namespace {

// What the framework's open slot was asked.
struct ShowCall {
  std::string aFile;
  std::string aTitle;
  bool bReadOnly = false;
  uint16_t nCallMode = 0;
  std::string aExtra;
};
// The slot function is a plain function and cannot reach the fixture, so the calls are kept in a
// static list. It outlives a test, and SetUp empties it.
std::vector<ShowCall>& ShowCalls() {
  static std::vector<ShowCall> a;
  return a;
}
void ExecuteShow(Shell*, Request& r) {
  auto Text = [&](uint16_t n) {
    const auto* p = r.GetArgOf<StringItem>(n);
    return p ? Str(p->GetValue()) : std::string("<none>");
  };
  // A missing read-only argument counts as false. Item 7001 is not part of the call itself: a test
  // hands it to Show to see that additional items are passed on.
  const auto* pReadOnly = r.GetArgOf<BoolItem>(5590);
  ShowCalls().push_back(ShowCall{Text(5507), Text(5557), pReadOnly && pReadOnly->GetValue(),
                                 r.GetCallMode(), Text(7001)});
  r.Done();
}
const SlotRecord aShowSlot[] = {{5501, 0, 5501, 0, SLOT_NO_MASTER, 0, &ExecuteShow, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0}};
struct ShowShell : Shell {
  // The interface is a member, so it exists only when the constructor body runs; that is why it is
  // completed and set there and not in the base initializer.
  ShowShell() : aInterface(nullptr, "Show", ResourceId(0), 9002, nullptr, nullptr, aShowSlot, 1) {
    EXPECT_TRUE(aInterface.Complete());
    SetInterface(&aInterface);
  }
  SlotInterface aInterface;
};

// A document of the framework named by the URL of a file.
struct FileDocument : Shell {
  // The shell's name is the file's URL, not its path. Broadcast with a saved or closing event, it
  // plays the document the framework would have opened for that temporary file.
  explicit FileDocument(const String& rFile) { SetName(Url(URL_PROTOCOL_FILE, rFile).GetText()); }
};

template <class T>
using Ref = CountedRef<T>;

class DocumentTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    ASSERT_TRUE(MakeFolders("C:\\WORK"));
    SetTempDirectory("C:\\TEMP");
    ShowCalls().clear();
    // While this shell is on the dispatcher it answers the open slot 5501, so showing a document
    // ends in ShowCalls and not in a real frame.
    App().GetDispatcher().Push(aShell);
  }
  // The steps of SetUp are undone in reverse, with the shell popped before the base class takes
  // its own things down.
  void TearDown() override {
    App().GetDispatcher().Pop(aShell);
    SetTempDirectory(String());
    ContentTest::TearDown();
  }
  // The stored bytes of a document; "none" when there is none.
  std::string Stored(uint16_t nKind, const char* pName) {
    TbeStorage* pStorage = pShop->OpenStorage(nKind, false);
    if (!pStorage) return "none";
    // A document that cannot be opened gives "none", while an empty one gives an empty string
    // because the text is cleared once the stream is open.
    std::string aBytes = "none";
    // The stream lives only inside this if, so it is closed before the storage is released and
    // closed below.
    if (std::unique_ptr<TbeStream> p{pStorage->OpenDocument(pName, TBE_MODE_DOCUMENT_READ)}) {
      aBytes.clear();
      char aBuffer[4096];
      while (uint32_t n = p->Read(aBuffer, sizeof aBuffer)) aBytes.append(aBuffer, n);
    }
    pStorage->Release();
    (void)pShop->CloseStorage(nKind, false);
    return aBytes;
  }
  // A listing that fails gives the same empty result as an empty directory.
  std::vector<std::string> TempFiles() {
    std::vector<DirEntry> aEntries;
    std::vector<std::string> aNames;
    if (GetFileSystem().List("C:\\TEMP", "*", aEntries))
      for (const DirEntry& r : aEntries) aNames.push_back(Str(r.aName));
    return aNames;
  }
  // A new form stored from a file of the bytes.
  Ref<TbxDocumentObject> StoredForm(const char* pName, const std::string& rBytes) {
    // The checks in this helper are EXPECTs because ASSERT cannot be used in a function that
    // returns a value. A null form is therefore tested by hand before it is used.
    Ref<TbxDocumentObject> p(
        static_cast<TbxDocumentObject*>(pModule->NewForm(pShop, pName, true)));
    EXPECT_TRUE(p);
    if (!p) return p;
    // The input file has the same path for each form. That works because storing a new document
    // removes its source file.
    EXPECT_TRUE(WriteFile("C:\\WORK\\IN.PMW", rBytes));
    EXPECT_TRUE(p->StoreFromFile("C:\\WORK\\IN.PMW"));
    return p;
  }
  ShowShell aShell;
};

TEST_F(DocumentTest, AFormIsStoredShownAndSavedBackFromItsLayoutFile) {
  std::string aBytes;
  // The loop makes 31890 bytes: 3000 times the 7 characters of "layout-" plus 10890 digits. Stored
  // reads them back in eight pieces, seven of 4096 and one of 3218, and the running number shows
  // up any piece lost or swapped.
  for (int n = 0; n < 3000; ++n) aBytes += "layout-" + std::to_string(n);  // several buffers
  Ref<TbxDocumentObject> p = StoredForm("Entry", aBytes);
  EXPECT_FALSE(p->IsNew());
  EXPECT_FALSE(FileExists("C:\\WORK\\IN.PMW"));  // the new document's file went
  EXPECT_EQ(Stored(TBE_KIND_FORM, "Entry"), aBytes);
  EXPECT_EQ(Str(p->GetURL()), "private:explorer/database/" + pShop->GetName() + "#Form:Entry");

  const StringItem aExtra(7001, String("extra"));
  ASSERT_TRUE(p->Show(true, {&aExtra}));
  Pump();
  ASSERT_EQ(ShowCalls().size(), 1u);
  const ShowCall& r = ShowCalls()[0];
  EXPECT_EQ(r.nCallMode, 2);
  EXPECT_TRUE(r.bReadOnly);
  EXPECT_EQ(r.aTitle, "Entry");
  EXPECT_EQ(r.aExtra, "extra");
  // The order of the two files matters: the frameset comes first and is what the framework is told
  // to open, and the layout it refers to comes second.
  ASSERT_EQ(p->GetTempFiles().size(), 2u);
  const String aFrameset = p->GetTempFiles()[0].GetPath();
  const String aLayout = p->GetTempFiles()[1].GetPath();
  EXPECT_EQ(r.aFile, Str(aFrameset));
  EXPECT_EQ(ReadFile(aLayout), aBytes);
  EXPECT_EQ(ReadFile(aFrameset),
            Str(TbxFormObject::MakeFrameset(aLayout, TbxFormObject::GetNavigationFile(), true)));
  // The services list the same two files on their own account, beside the list of the form.
  // Closing has to clear both, or files would be left on the disk.
  EXPECT_EQ(pModule->GetServices()->GetTempFiles().size(), 2u);
  EXPECT_EQ(pModule->GetBusyCount(), 0u);

  // Saving the shown layout writes it back (no longer new: mode 2059, the file stays);
  // saving the frameset stores nothing.
  ASSERT_TRUE(WriteFile(aLayout, "changed"));
  FileDocument aLayoutDoc(aLayout);
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_SAVED, &aLayoutDoc));
  EXPECT_EQ(Stored(TBE_KIND_FORM, "Entry"), "changed");
  EXPECT_TRUE(FileExists(aLayout));
  ASSERT_TRUE(WriteFile(aFrameset, "frameset"));
  FileDocument aFramesetDoc(aFrameset);
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_SAVED, &aFramesetDoc));
  EXPECT_EQ(Stored(TBE_KIND_FORM, "Entry"), "changed");
  // Closing takes the files off the lists (the services delete them).
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_CLOSING, &aLayoutDoc));
  App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_CLOSING, &aFramesetDoc));
  EXPECT_TRUE(p->GetTempFiles().empty());
  // This looks into the directory itself, not at the form's list, so it proves that the files are
  // deleted and not merely forgotten.
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(DocumentTest, AReportShowsItsOwnCopyAndStopsWhenNotFound) {
  ASSERT_TRUE(pShop->ExecuteNative("SELECT 1"));
  Ref<TbxDbObject> pNew(pModule->NewReport(pShop, "Sales", false));
  ASSERT_TRUE(pNew);
  ASSERT_TRUE(WriteFile("C:\\WORK\\R.PMW", "report"));
  ASSERT_TRUE(static_cast<TbxDocumentObject*>(pNew.Get())->StoreFromFile("C:\\WORK\\R.PMW"));
  // The report is opened again by name, so what follows works on an object made for the stored
  // document and not on the one that stored it.
  Ref<TbxDbObject> pOpen(pModule->OpenContent(pShop, TBX_CONTENT_REPORT, "Sales", false));
  ASSERT_TRUE(pOpen);
  auto* pReport = static_cast<TbxDocumentObject*>(pOpen.Get());
  EXPECT_TRUE(pReport->IsA(TbxReportObject::StaticType()));
  ASSERT_TRUE(pReport->Show(false));
  Pump();
  ASSERT_EQ(ShowCalls().size(), 1u);
  EXPECT_FALSE(ShowCalls()[0].bReadOnly);
  // A report has no frameset, so there is one temporary file, and that copy of the stored bytes is
  // itself the file the framework opens.
  ASSERT_EQ(pReport->GetTempFiles().size(), 1u);
  EXPECT_EQ(ShowCalls()[0].aFile, Str(pReport->GetTempFiles()[0].GetPath()));
  EXPECT_EQ(ReadFile(pReport->GetTempFiles()[0].GetPath()), "report");

  // A report that is not stored shows nothing and says so.
  Ref<TbxReportObject> pMissing(new TbxReportObject(pShop, "Gone", false, true));
  // The answer to the dialog is prepared before Show, because the dialog comes up inside the call.
  aDialogs.Expect();
  EXPECT_FALSE(pMissing->Show(false));
  Pump();
  EXPECT_EQ(aDialogs.aShown.size(), 1u);
  // The one call is still that of the first report, so the missing one was stopped before it
  // reached the open slot.
  EXPECT_EQ(ShowCalls().size(), 1u);
  EXPECT_TRUE(pMissing->GetTempFiles().empty());
  EXPECT_EQ(pModule->GetBusyCount(), 0u);
}

TEST_F(DocumentTest, TheFactoryOpensStoredDocumentsAndRefusesTakenNames) {
  Ref<TbxDocumentObject> p = StoredForm("Entry", "x");
  EXPECT_EQ(pModule->OpenContent(pShop, TBX_CONTENT_FORM, "Nothing", false), nullptr);
  // The last argument decides whether a refusal is shown. This quiet refusal comes before a dialog
  // is expected, and the count of 1 below shows that only the second one asked.
  EXPECT_EQ(pModule->NewForm(pShop, "Entry", false), nullptr);
  aDialogs.Expect();
  EXPECT_EQ(pModule->NewForm(pShop, "Entry", true), nullptr);
  ASSERT_EQ(aDialogs.aShown.size(), 1u);
  EXPECT_TRUE(aDialogs.aShown[0].HasText("The form \"Entry\" exists already."));
  Ref<TbxDbObject> pOpen(pModule->OpenContent(pShop, TBX_CONTENT_FORM, "Entry", false));
  ASSERT_TRUE(pOpen);
  EXPECT_TRUE(pOpen->IsA(TbxFormObject::StaticType()));
  EXPECT_FALSE(pOpen->IsModified());
  // A content kind the factory does not make gives null, although a form named "Entry" is stored.
  EXPECT_EQ(pModule->CreateContent(pShop, 7, "Entry", false), nullptr);
}

TEST_F(DocumentTest, RenameAndDeleteActOnTheStoredDocument) {
  Ref<TbxDocumentObject> p = StoredForm("Entry", "x");
  // Renaming to the present name succeeds; the document's own entry does not count as a taken
  // name.
  EXPECT_TRUE(p->Rename("Entry"));
  ASSERT_TRUE(p->Rename("Input"));
  EXPECT_EQ(Stored(TBE_KIND_FORM, "Input"), "x");
  EXPECT_EQ(Stored(TBE_KIND_FORM, "Entry"), "none");
  // This object is not marked as new although nothing is stored under its name, so its rename does
  // go to the engine, fails there and leaves the error in the object.
  Ref<TbxFormObject> pUnstored(new TbxFormObject(pShop, "Other", false, false));
  EXPECT_FALSE(pUnstored->Rename("Input"));
  EXPECT_EQ(pUnstored->GetError()->GetMessageId(), 15729);
  ASSERT_TRUE(p->Delete());
  EXPECT_EQ(Stored(TBE_KIND_FORM, "Input"), "none");
  // A new document renames and deletes without the engine.
  Ref<TbxFormObject> pNew(new TbxFormObject(pShop, "Fresh", true, false));
  EXPECT_TRUE(pNew->Rename("Newer"));
  EXPECT_TRUE(pNew->Delete());
}

TEST_F(DocumentTest, TheFramesetTextIsTheSuitesWithEscapedFileUrls) {
  // The path holds the four characters that would break an HTML attribute or tag. In the expected
  // text they are written as entities and the backslashes have become slashes.
  const String aLayout("C:\\TEMP\\A&B\"C<D>.PMW");
  const String aNavigation("C:\\KNSUITE\\SHARE\\wizard\\travel.pmw");
  const std::string aExpected =
      "<HTML><FRAMESET ROWS=\"50%,35\" FRAMEBORDER=YES><FRAME NAME=\"Layout\" "
      "SRC=\"file:///C:/TEMP/A&amp;B&quot;C&lt;D&gt;.PMW\" READONLY=TRUE  SCROLLING=AUTO><FRAME "
      "NAME=\"Navigation\" SRC=\"file:///C:/KNSUITE/SHARE/wizard/travel.pmw\" MARGINWIDTH=2 "
      "MARGINHEIGHT=2  READONLY=TRUE SCROLLING=NO NORESIZE></FRAMESET></HTML>";
  const std::string aText = Str(TbxFormObject::MakeFrameset(aLayout, aNavigation, true));
  EXPECT_EQ(aText, aExpected);
  std::string aWritable = aText;
  // The 15 characters are " READONLY=TRUE " with both blanks. find stops at the first match, that
  // of the layout frame; since two blanks follow TRUE there, one remains before SCROLLING. The
  // navigation frame keeps its READONLY in both forms.
  aWritable.erase(aWritable.find(" READONLY=TRUE "), 15);
  EXPECT_EQ(Str(TbxFormObject::MakeFrameset(aLayout, aNavigation, false)), aWritable);
  EXPECT_EQ(Str(TbxFormObject::GetNavigationFile()), Str(aNavigation));

  // An HTML reader finds two frames whose sources are the URLs themselves.
  TbxTestDir aDir;
  const std::string aFile = (aDir.Path() / "frameset.htm").string();
  // The unnamed stream is destroyed at the end of the statement, so the text is on the disk before
  // the script reads it.
  std::ofstream(aFile) << aText;
  const std::string aOut = (aDir.Path() / "frames.txt").string();
  // The parser gives tag and attribute names in small letters and attribute values with their
  // entities resolved, hence 'frame', 'name' and 'src' here and plain characters in the result.
  const std::string aScript =
      "import html.parser,sys\n"
      "class P(html.parser.HTMLParser):\n"
      "  def handle_starttag(self, t, a):\n"
      "    if t == 'frame': out.write(dict(a)['name'] + ' ' + dict(a)['src'] + '\\n')\n"
      "out = open(sys.argv[2], 'w')\n"
      "P().feed(open(sys.argv[1]).read())\n";
  const std::string aScriptFile = (aDir.Path() / "frames.py").string();
  std::ofstream(aScriptFile) << aScript;
  // The test stops here when the interpreter is missing or the script fails, since there would be
  // no usable frames.txt to compare.
  ASSERT_EQ(std::system(("/usr/bin/python3 " + aScriptFile + " " + aFile + " " + aOut).c_str()), 0);
  std::ifstream aIn(aOut);
  // The additional parentheses around the first iterator keep the line from being read as the
  // declaration of a function.
  const std::string aFrames((std::istreambuf_iterator<char>(aIn)), std::istreambuf_iterator<char>());
  EXPECT_EQ(aFrames,
            "Layout file:///C:/TEMP/A&B\"C<D>.PMW\n"
            "Navigation file:///C:/KNSUITE/SHARE/wizard/travel.pmw\n");
}

TEST_F(DocumentTest, TemporaryNamesAreShortAndSafeWhateverTheName) {
  // Of this name only the letters C, x and y are kept; dots, backslashes, the colon, the quote and
  // the ampersand go, so the name cannot lead out of the temporary directory. Longer names are cut
  // to four characters, and one with nothing left becomes "TBX".
  EXPECT_EQ(Str(TbxDocumentObject::MakeTempPattern("..\\..\\C:x\"&y", "pmw")), "Cxy*.pmw");
  EXPECT_EQ(Str(TbxDocumentObject::MakeTempPattern("Invoices", "htm")), "Invo*.htm");
  EXPECT_EQ(Str(TbxDocumentObject::MakeTempPattern("\"&\"", "htm")), "TBX*.htm");
  // The same rule leaves "AB" of this name, with the blanks gone too. The rfind below, started at
  // position 0, tests that each path begins with the directory and these letters.
  Ref<TbxDocumentObject> p = StoredForm("..\\A \"&\" B", "bytes");
  ASSERT_TRUE(p->Show(false));
  for (const Url& r : p->GetTempFiles())
    EXPECT_EQ(Str(r.GetPath()).rfind("C:\\TEMP\\AB", 0), 0u) << Str(r.GetPath());
}

// Whatever allocation fails, a failed showing leaves no temporary file behind and the busy
// count at 0, and a failed store of a new document keeps its file.
TEST_F(DocumentTest, FailuresLeaveNoTemporaryFilesAndKeepTheSourceFile) {
  // The form is stored before the sweep, so the failing allocations strike only the showing and
  // the closing.
  Ref<TbxDocumentObject> pForm = StoredForm("Entry", "bytes");
  SweepAllocationFailures(
      [&] {
        if (!pForm->Show(true)) return;
        // A shown form is taken off the lists again, as the framework would close it.
        for (const Url& r : std::vector<Url>(pForm->GetTempFiles())) {
          FileDocument aDoc(r.GetPath());
          App().Broadcast(EventHint(FRAMEWORK_EVENT_DOC_CLOSING, &aDoc));
        }
      },
      [&] {
        // The directory has to be empty after both outcomes: a failed showing cleans up after
        // itself, and a successful one was closed above.
        EXPECT_TRUE(TempFiles().empty());
        EXPECT_EQ(pModule->GetBusyCount(), 0u);
      });
  Pump();
  ShowCalls().clear();
  bool bStored = false;
  bool bTried = false;
  std::string aName;
  SweepAllocationFailures(
      [&] {
        // The flags are reset at the start of each run, since the check would otherwise judge a
        // run that ended early by the result of the one before.
        bStored = bTried = false;
        Ref<TbxFormObject> p(new (std::nothrow) TbxFormObject(pShop, "Fresh", true, false));
        if (!p || !WriteFile("C:\\WORK\\NEW.PMW", "fresh")) return;
        // Set only once the object and the source file exist. Before that point the check has no
        // right to expect the file.
        bTried = true;
        bStored = p->StoreFromFile("C:\\WORK\\NEW.PMW");
        aName = Str(p->GetName());  // a name whose copy failed is empty
      },
      [&] {
        if (bTried) {
          EXPECT_EQ(FileExists("C:\\WORK\\NEW.PMW"), !bStored);
        }
        // The document is looked for under the name the object really had, copied out above
        // because the object is gone when the check runs.
        EXPECT_EQ(Stored(TBE_KIND_FORM, aName.c_str()), bStored ? "fresh" : "none");
        EXPECT_EQ(pModule->GetBusyCount(), 0u);
        // The stored form is removed again, so that the next run finds the name free.
        if (bStored) (void)pShop->DeleteDocument(TBE_KIND_FORM, aName);
        (void)RemoveFile("C:\\WORK\\NEW.PMW");
      });
}

}  // namespace
