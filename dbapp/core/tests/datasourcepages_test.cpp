// The pages of the data source types: the text file page's separators, extension defaults and
// checks, the DB2 page's row limit, the dBase page, and the type page's browse button with the
// engine's answers (a folder dialog, the ODBC sources of a private driver manager setup, an
// engine error).
#include <glob.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/db2page.h"
#include "core/dbasepage.h"
#include "core/textfilepage.h"
#include "datasourcefixture.h"
#include "win16/modal.h"

// LeakSanitizer looks this hook up by its C name, so it needs extern "C". Each "leak:" line is a
// pattern matched against the stack of a leak, which keeps allocations made inside the SQLite
// driver and the ODBC driver manager libraries from failing the run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libsqlite3odbc\nleak:libodbc.so\nleak:libodbcinst.so\n";
}

namespace {

using win16::modal::Answer;

class DataSourcePagesTest : public DataSourceDialogTest {
 protected:
  // The cast is unchecked and rests on DSP_TEXT being registered with a TextFilePage. The tests
  // make that page current in a step of their own before they call this.
  TextFilePage& Text() { return static_cast<TextFilePage&>(*pDialog->GetTabPage(DSP_TEXT)); }
  // The last message box's text.
  static std::string LastBox() {
    // With no box asked yet the list is empty and back() would be undefined, so that case gives an
    // empty text.
    const auto& rAsked = win16::modal::Asked();
    return rAsked.empty() ? std::string() : rAsked.back().text;
  }
};

// The steps are set up before Execute() and run while the dialog is up. They only collect texts
// and page ids; the comparison waits until the dialog has returned.
TEST_F(DataSourcePagesTest, TextFileChecksRefuseToLeaveWithTheirMessages) {
  // The separators are given as character codes: 59 is ";", 34 is the double quote, 46 is "." and
  // 44 is ",".
  Open("Sales", false, "typ=TXT;dsn=C:\\T;del=59;str=34;decdel=46;thodel=44;ext=txt");
  struct Case {
    const char *pField, *pText, *pDecimal, *pThousands, *pExt;
    const char* pMessage;  // empty: the page may be left
  };
  // Each refused row differs from the accepted last row in one box only, so its message can have
  // just one cause. The six "same character" rows cover each pair of the four separators once.
  const Case aCases[] = {
      {"", "\"", ".", ",", "txt", "Field separator: must not be empty."},
      {";", "\"", "", ",", "txt", "Decimal separator: must not be empty."},
      {";", ";", ".", ",", "txt",
       "Text delimiter: and Field separator: must not be the same character."},
      {";", "\"", ",", ",", "txt",
       "Decimal separator: and Thousands separator: must not be the same character."},
      {",", "\"", ".", ",", "txt",
       "Field separator: and Thousands separator: must not be the same character."},
      {".", "\"", ".", ",", "txt",
       "Field separator: and Decimal separator: must not be the same character."},
      {";", ",", ".", ",", "txt",
       "Text delimiter: and Thousands separator: must not be the same character."},
      {";", ".", ".", ",", "txt",
       "Text delimiter: and Decimal separator: must not be the same character."},
      {";", "\"", ".", ",", "*.txt",
       "File extension: must be an extension without \"*\" or \"?\"."},
      {";", "\"", ".", ",", "t?t", "File extension: must be an extension without \"*\" or \"?\"."},
      // Delimiter and thousands separator may both be empty.
      {";", "", ".", "", "txt", ""},
      {";", "\"", ".", ",", "txt", ""},
  };
  std::vector<std::string> aMessages;
  std::vector<uint16_t> aPages;
  ModalSteps aRun(
      {[&] { pDialog->SetCurPageId(DSP_TEXT); },
       [&] {
         for (const Case& c : aCases) {
           Text().GetFieldSepBox().SetText(c.pField);
           Text().GetTextSepBox().SetText(c.pText);
           Text().GetDecimalBox().SetText(c.pDecimal);
           Text().GetThousandsBox().SetText(c.pThousands);
           Text().GetExtensionBox().SetText(c.pExt);
           // The count before the attempt tells a new box from an old one. Without it an accepted
           // row would report the message of the refused row before it.
           const size_t nBefore = win16::modal::Asked().size();
           // The answer has to be queued before the page change, because the message box comes up
           // inside that call. Accepted rows queue none.
           if (*c.pMessage)
             win16::modal::Script({Answer{win16::modal::kMessageBox, win16::IDOK, false, ""}});
           // Leaving the page is what runs its checks; a refused change keeps DSP_TEXT current,
           // which the page id recorded below shows.
           pDialog->SetCurPageId(DSP_GENERAL);
           aMessages.push_back(win16::modal::Asked().size() > nBefore ? LastBox() : "");
           aPages.push_back(pDialog->GetCurPageId());
           // An accepted row ends on the general page. Going back lets the next row start from the
           // text page again; otherwise its change to DSP_GENERAL would leave nothing.
           if (pDialog->GetCurPageId() != DSP_TEXT) pDialog->SetCurPageId(DSP_TEXT);
         }
         pDialog->GetCancelButtonControl().Click();
       }});
  EXPECT_EQ(pDialog->Execute(), 0);
  // This must be fatal: the loop below uses the index of aMessages for aCases too.
  ASSERT_EQ(aMessages.size(), std::size(aCases));
  for (size_t n = 0; n < aMessages.size(); ++n) {
    EXPECT_EQ(aMessages[n], aCases[n].pMessage) << n;
    EXPECT_EQ(aPages[n], *aCases[n].pMessage ? DSP_TEXT : DSP_GENERAL) << n;
  }
  // The stop box on the main window.
  EXPECT_EQ(win16::modal::Asked()[0].flags & 0x00F0u, 0x0010u);
}

TEST_F(DataSourcePagesTest, TextFileSeparatorsAndExtensionDefaults) {
  Open("Sales", false, "typ=TXT;dsn=C:\\T;del=59;str=44;decdel=46;charset=IBMPC;ext=txt");
  std::string aShownField, aShownText, aFieldAfterCsv, aCharSetAfterCsv, aFieldAfterSdf,
      aCharSetAfterSdf;
  ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_TEXT); },
                   [&] {
                     TextFilePage& r = Text();
                     aShownField = Str(r.GetFieldSepBox().GetText());
                     aShownText = Str(r.GetTextSepBox().GetText());
                     // "csv" with "," as the text delimiter keeps the field separator.
                     r.GetExtensionBox().SetText("csv");
                     // SetText() only fills the box; Select() then passes on the choice, and the
                     // page applies the defaults of that extension. The results are read after it
                     // for that reason.
                     r.GetExtensionBox().Select();
                     aFieldAfterCsv = Str(r.GetFieldSepBox().GetText());
                     aCharSetAfterCsv = Str(r.GetCharSetBox().GetSelectEntry());
                     // The text delimiter becomes code 39 here, which is the value expected for
                     // DSK_STR in the output set.
                     r.GetTextSepBox().SetText("'");
                     r.GetExtensionBox().SetText("sdf");
                     r.GetExtensionBox().Select();
                     aFieldAfterSdf = Str(r.GetFieldSepBox().GetText());
                     aCharSetAfterSdf = Str(r.GetCharSetBox().GetSelectEntry());
                     // A name not in the list is taken as its first character.
                     r.GetFieldSepBox().SetText("|bar");
                     r.GetFieldSepBox().Modify();
                     // The run has to end with OK, since the output set is examined afterwards.
                     pDialog->GetOKButtonControl().Click();
                   }});
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aShownField, ";");
  EXPECT_EQ(aShownText, ",") << "44 has the name \",\" in the field separators' list only";
  EXPECT_EQ(aFieldAfterCsv, ";");
  // The character set moves from "IBM PC (DOS)" to "System" with "csv" and back with "sdf", so
  // both selections are seen to take effect.
  EXPECT_EQ(aCharSetAfterCsv, "System");
  EXPECT_EQ(aFieldAfterSdf, ";");
  EXPECT_EQ(aCharSetAfterSdf, "IBM PC (DOS)");
  const ItemSet& rOut = *pDialog->GetOutputSet();
  EXPECT_EQ(SettingCode(rOut, DSK_DEL), uint16_t{'|'});
  EXPECT_EQ(SettingCode(rOut, DSK_STR), uint16_t{'\''});
  EXPECT_EQ(Str(SettingText(rOut, DSK_EXT)), "sdf");
  // The setting holds the short key "IBMPC", while the list box shows "IBM PC (DOS)" for it.
  EXPECT_EQ(Str(SettingText(rOut, DSK_CHARSET)), "IBMPC");
}

TEST_F(DataSourcePagesTest, SeparatorNamesAndCodes) {
  Open("Sales", false, "typ=TXT;dsn=C:\\T");
  ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_TEXT); },
                   [&] {
                     // The list alternates names and codes with tabs between them: "{Tab}" stands
                     // for 9 and ";" for 59.
                     const String aChoices("{Tab}\t9\t;\t59");
                     ComboBox& rBox = Text().GetFieldSepBox();
                     TextFilePage::SetSeparatorText(rBox, aChoices, 9);
                     EXPECT_EQ(Str(rBox.GetText()), "{Tab}");
                     EXPECT_EQ(TextFilePage::GetSeparatorChar(rBox, aChoices), 9);
                     // "#" is not in the list, so the box shows the character itself and reading
                     // it gives its code, 35, back.
                     TextFilePage::SetSeparatorText(rBox, aChoices, '#');
                     EXPECT_EQ(Str(rBox.GetText()), "#");
                     EXPECT_EQ(TextFilePage::GetSeparatorChar(rBox, aChoices), '#');
                     rBox.SetText("");
                     // An empty box reads as 0, the value for no separator.
                     EXPECT_EQ(TextFilePage::GetSeparatorChar(rBox, aChoices), 0);
                     pDialog->GetCancelButtonControl().Click();
                   }});
  EXPECT_EQ(pDialog->Execute(), 0);
}

TEST_F(DataSourcePagesTest, DbasePageWritesWhatChanged) {
  Open("Sales", false, "typ=DBF;dsn=C:\\D;charset=ANSI;deleted");
  std::string aShown;
  ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_DBASE); },
                   [&] {
                     auto& r = static_cast<DbasePage&>(*pDialog->GetTabPage(DSP_DBASE));
                     aShown = Str(r.GetCharSetBox().GetSelectEntry());
                     EXPECT_TRUE(r.GetDeletedBox().IsChecked());
                     r.GetDeletedBox().Check(false);
                     // Click() does not flip the box again: the state set by Check(false) is the
                     // one that reaches the composed string, as "deleted=false".
                     r.GetDeletedBox().Click();
                     pDialog->GetOKButtonControl().Click();
                   }});
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aShown, "ANSI (Windows)");
  // The false argument keeps the lookup from falling back to a default, so a null result shows
  // that the untouched character set was not written. The confirmed string below still has
  // "charset=ANSI" from the settings that were read.
  EXPECT_EQ(pDialog->GetOutputSet()->GetItem(DSK_CHARSET, false), nullptr);
  EXPECT_EQ(Confirmed(), "typ=DBF;dsn=C:\\D;charset=ANSI;isdir;dbase4=false;deleted=false;");
}

TEST_F(DataSourcePagesTest, Db2RowLimitFollowsFetchAll) {
  Open("Host", false, "typ=DB2;dsn=H;maxrows=10");
  // The page is made on its own, without running the dialog, and the unique_ptr owns it.
  // ActivatePage() is therefore called by hand before the controls are read.
  std::unique_ptr<FrameworkTabPage> pPage(CreateDataSourcePage<Db2Page>(&MainWindow(), *pSet));
  ASSERT_NE(pPage, nullptr);
  auto& r = static_cast<Db2Page&>(*pPage);
  r.ActivatePage(*pSet);
  EXPECT_FALSE(r.GetFetchAllBox().IsChecked());
  // Giving "maxrows" alone leaves fetch-all off: the edit shows 10 but is disabled until the box
  // is checked.
  EXPECT_FALSE(r.GetRowLimitEdit().IsEnabled());
  EXPECT_EQ(Str(r.GetRowLimitEdit().GetText()), "10");
  r.GetFetchAllBox().Check(true);
  r.GetFetchAllBox().Click();
  EXPECT_TRUE(r.GetRowLimitEdit().IsEnabled());
  r.GetRowLimitEdit().SetText("50");
  // The set starts empty and shares the pool of the settings, so what is found in it below comes
  // from FillItemSet() or from the pool's defaults.
  ItemSet aOut(*pSettings->GetPool());
  EXPECT_TRUE(r.FillItemSet(aOut));
  EXPECT_TRUE(SettingFlag(aOut, DSK_FETCHALL));
  EXPECT_EQ(Str(SettingText(aOut, DSK_MAXROWS)), "50");
  r.GetFetchAllBox().Check(false);
  r.GetFetchAllBox().Click();
  EXPECT_FALSE(r.GetRowLimitEdit().IsEnabled());
}

TEST_F(DataSourcePagesTest, BrowseForAFolderRunsTheFolderDialog) {
  Open("Sales", false, "typ=DBF;dsn=C:\\D");
  std::string aAfter;
  ModalSteps aRun(
      {[&] { pDialog->SetCurPageId(DSP_TYPE); },
       [&] {
         ASSERT_TRUE(MakeFolders("C:\\NEW"));
         // The folder is made and the answer queued before the click, because the click is what
         // brings up the folder dialog.
         win16::modal::Script({Answer{win16::kOpenFileDialog, win16::IDOK, false, "C:\\NEW"}});
         ClickOn(Type().GetBrowseButton());
       },
       [&] {
         // The edit is read in a later step than the click, after the folder dialog has given its
         // answer.
         aAfter = Str(Type().GetSourceEdit().GetText());
         pDialog->GetOKButtonControl().Click();
       }});
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aAfter, "C:\\NEW");
  EXPECT_EQ(Str(SettingText(*pDialog->GetOutputSet(), DSK_DSN)), "C:\\NEW");
}

TEST_F(DataSourcePagesTest, BrowseWithoutATypeShowsTheEngineError) {
  Open("Host", false, "typ=DB2;dsn=H");
  DialogAnswers aAnswers;
  ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_TYPE); },
                   [&] {
                     ClickOn(Type().GetBrowseButton());
                     aAnswers.Expect();
                   },
                   [&] {
                     // A failed browse must leave the source as it was, so "H" is still there.
                     EXPECT_EQ(Str(Type().GetSourceEdit().GetText()), "H");
                     pDialog->GetCancelButtonControl().Click();
                   }});
  EXPECT_EQ(pDialog->Execute(), 0);
  // Exactly one error may appear; the check is fatal because the next line reads the first entry.
  ASSERT_EQ(aAnswers.aShown.size(), 1u);
  EXPECT_EQ(aAnswers.aShown[0].aTitle, "Database Error");
}

// A driver manager setup of the test's own: the SQLite driver and two sources.
class OdbcSources {
 public:
  OdbcSources() {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    aDir = std::filesystem::temp_directory_path() / ("tbx-odbc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(aDir);
    glob_t g{};
    std::string aDriver;
    // The folder above "odbc" depends on the machine's architecture, for example x86_64-linux-gnu,
    // hence the pattern. When nothing matches, aDriver stays empty and the zeroed g leaves
    // globfree() nothing to release.
    if (glob("/usr/lib/*/odbc/libsqlite3odbc.so", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
      aDriver = g.gl_pathv[0];
    globfree(&g);
    // The temporary streams close at the end of their statements, so both files are complete
    // before the environment points to them. The section name here is what "Driver=" in odbc.ini
    // refers to.
    std::ofstream(aDir / "odbcinst.ini") << "[TBX SQLite3]\nDriver=" << aDriver << "\n\n";
    std::ofstream(aDir / "odbc.ini") << "[Sales]\nDriver=TBX SQLite3\nDatabase=/tmp/s.db\n\n"
                                     << "[Stock]\nDriver=TBX SQLite3\nDatabase=/tmp/t.db\n\n";
    // ODBCSYSINI names the folder holding odbcinst.ini and ODBCINI the file listing the sources.
    // The last argument 1 replaces values already set, so the machine's own setup stays out of the
    // test.
    setenv("ODBCSYSINI", aDir.c_str(), 1);
    setenv("ODBCINI", (aDir / "odbc.ini").c_str(), 1);
  }
  ~OdbcSources() {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::error_code e;
    std::filesystem::remove_all(aDir, e);
  }

 private:
  std::filesystem::path aDir;
};

TEST_F(DataSourcePagesTest, BrowseForAnOdbcSourceOffersTheDriversSources) {
  // This comes before Open() so that the environment is in place before any source is looked up,
  // and the files last until the test body ends.
  OdbcSources aSources;
  Open("Sales", false, "typ=ODBC;dsn=Old");
  std::vector<std::string> aEntries;
  ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_TYPE); },
                   [&] { ClickOn(Type().GetBrowseButton()); },
                   [&] {
                     // The list dialog runs: its entries seen, the second taken by a double
                     // click.
                     Window* pActive = FindWindowObject(win16::GetActiveWindow());
                     auto* pList = dynamic_cast<DataSourceListDialog*>(pActive);
                     // A failed check leaves only this step's lambda, not the whole test. It
                     // guards the uses of pList below, which is null if some other window is
                     // active.
                     ASSERT_NE(pList, nullptr);
                     ListBox& rBox = pList->GetList();
                     for (uint16_t n = 0; n < rBox.GetEntryCount(); ++n)
                       aEntries.push_back(Str(rBox.GetEntry(n)));
                     // Positions count from 0, so 1 is "Stock".
                     rBox.SelectEntryPos(1);
                     rBox.DoubleClick();
                   },
                   [&] { pDialog->GetOKButtonControl().Click(); }});
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aEntries, (std::vector<std::string>{"Sales (TBX SQLite3)", "Stock (TBX SQLite3)"}));
  // The list shows the driver in brackets after the name, but only the name goes into the setting.
  EXPECT_EQ(Str(SettingText(*pDialog->GetOutputSet(), DSK_DSN)), "Stock");
}

}  // namespace
