// The data source dialog: the types it offers, its pages made and switched, what a confirmed
// run writes, and the module's edit of a data source from start to end.
#include <string>
#include <vector>

#include "datasourcefixture.h"

namespace {

TEST_F(DataSourceDialogTest, NewSourceOpensAsDbfWithTheDbasePage) {
  Open("", false, "");
  // The engine offers ODBC, DBF and TXT; DB2 is not offered and has no entry.
  ASSERT_EQ(pDialog->GetTypes().size(), 3u);
  // Positions in the list count from 0, but type indexes from 1, so the third entry has index 3.
  // Index 0 is left to mean no type, as the unknown name below shows.
  EXPECT_EQ(Str(pDialog->GetTypes()[2].aCode), "TXT");
  EXPECT_EQ(pDialog->GetTypes()[2].nIndex, 3);
  EXPECT_EQ(pDialog->GetTypeIndex(), DST_DBF);
  EXPECT_EQ(pDialog->GetTypePageId(), DSP_DBASE);
  EXPECT_EQ(pDialog->GetTypeIndex(String("Text")), DST_TXT);
  EXPECT_EQ(pDialog->GetTypeIndex(String("Nothing")), 0);
  bool bOkEnabled = false;
  std::string aTitle, aName, aType;
  // The steps are set up before Execute, which returns only when the dialog closes. They run
  // inside its loop, so the texts are copied out there and compared afterwards.
  ModalSteps aRun({[&] {
    bOkEnabled = pDialog->GetOKButtonControl().IsEnabled();
    aTitle = Str(pDialog->GetText());
    aName = Str(General().GetNameEdit().GetText());
    aType = Str(General().GetTypeText().GetText());
    pDialog->GetOKButtonControl().Click();
  }});
  // Execute gives 1 after OK and 0 after Cancel.
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_TRUE(bOkEnabled);
  EXPECT_EQ(aTitle, "Data Source: New Database");
  EXPECT_EQ(aName, "New Database");
  EXPECT_EQ(aType, "dBase");
  // The name is in the output although nobody typed it, so a new source confirmed at once still
  // gets its name.
  EXPECT_EQ(Str(SettingText(*pDialog->GetOutputSet(), DSK_NAME)), "New Database");
}

TEST_F(DataSourceDialogTest, ReadOnlySourceKeepsOkDisabled) {
  Open("Sales", true, "typ=DBF;dsn=C:\\D", "C:\\DB\\SALES.TDB");
  std::vector<bool> aEnabled;
  std::string aTitle;
  ModalSteps aRun({[&] {
    aEnabled.push_back(pDialog->GetOKButtonControl().IsEnabled());
    aTitle = Str(pDialog->GetText());
    // TypeInto also calls Modify, as real typing does. OK is read again afterwards because a
    // changed name updates the button, and here it must stay disabled.
    TypeInto(General().GetNameEdit(), "Other");
    aEnabled.push_back(pDialog->GetOKButtonControl().IsEnabled());
    pDialog->GetCancelButtonControl().Click();
  }});
  EXPECT_EQ(pDialog->Execute(), 0);
  EXPECT_EQ(aEnabled, (std::vector<bool>{false, false}));
  EXPECT_EQ(aTitle, "Data Source: Sales (read-only)");
  // A cancelled run has no output set, so callers have to test for null before reading settings
  // from it.
  EXPECT_EQ(pDialog->GetOutputSet(), nullptr);
}

TEST_F(DataSourceDialogTest, AnEmptyNameDisablesOk) {
  Open("Sales", false, "typ=DBF;dsn=C:\\D");
  std::vector<bool> aEnabled;
  // The button follows each change of the name: disabled while it is empty, enabled again with the
  // next text.
  ModalSteps aRun({[&] {
    TypeInto(General().GetNameEdit(), "");
    aEnabled.push_back(pDialog->GetOKButtonControl().IsEnabled());
    TypeInto(General().GetNameEdit(), "Sales 2");
    aEnabled.push_back(pDialog->GetOKButtonControl().IsEnabled());
    pDialog->GetOKButtonControl().Click();
  }});
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aEnabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(Str(SettingText(*pDialog->GetOutputSet(), DSK_NAME)), "Sales 2");
}

TEST_F(DataSourceDialogTest, SwitchingTypesResetsTheSettingsAndKeepsTheFolderBetweenFiles) {
  // The flag and the character set both differ from their defaults, so a reset by the type switch
  // can be seen.
  Open("Sales", false, "typ=DBF;dsn=C:\\D;deleted=false;charset=ANSI");
  std::vector<std::string> aSource, aLabel;
  std::vector<uint16_t> aPage;
  bool bDeletedAfterSwitch = true;
  ModalSteps aRun({
      [&] { pDialog->SetCurPageId(DSP_TYPE); },
      [&] {
        aSource.push_back(Str(Type().GetSourceEdit().GetText()));
        // Both dBase and Text use a folder, so C:\D stays. ODBC wants a data source name instead,
        // so switching to or from it empties the field.
        ChooseType("Text");
        aSource.push_back(Str(Type().GetSourceEdit().GetText()));
        aPage.push_back(pDialog->GetTypePageId());
        // This reads the set the dialog was opened with: a type switch resets the settings there
        // at once, before OK is pressed.
        bDeletedAfterSwitch = SettingFlag(*pSet, DSK_DELETED);
        ChooseType("ODBC");
        aSource.push_back(Str(Type().GetSourceEdit().GetText()));
        aLabel.push_back(Str(Type().GetSourceLabel().GetText()));
        aPage.push_back(pDialog->GetTypePageId());
        TypeInto(Type().GetSourceEdit(), "Figures");
        ChooseType("dBase");
        aSource.push_back(Str(Type().GetSourceEdit().GetText()));
        aLabel.push_back(Str(Type().GetSourceLabel().GetText()));
        // This folder is typed under dBase and survives the last switch to Text, which is why the
        // final string has dsn=C:\E.
        TypeInto(Type().GetSourceEdit(), "C:\\E");
        ChooseType("Text");
        pDialog->GetOKButtonControl().Click();
      },
  });
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aSource, (std::vector<std::string>{"C:\\D", "C:\\D", "", ""}));
  EXPECT_EQ(aLabel, (std::vector<std::string>{"Data source name:", "Directory:"}));
  EXPECT_EQ(aPage, (std::vector<uint16_t>{DSP_TEXT, DSP_ODBC}));
  EXPECT_TRUE(bDeletedAfterSwitch) << "back to its default";
  // Nothing of the old dBase settings is left: charset=ANSI has become System, and the deleted
  // flag is gone.
  EXPECT_EQ(Confirmed(),
            "typ=TXT;dsn=C:\\E;charset=System;fix=false;hdr;del=59;str=34;datedir=DMY;"
            "datesep=46;datezero=false;datefour=false;timedel=58;decdel=46;isdir;thodel=44;"
            "ext=txt;");
}

TEST_F(DataSourceDialogTest, SwitchingToAnotherTypeWritesItsCharacterSet) {
  // Both cases start from ANSI, so the expected character set can only come from the type switched
  // to.
  const struct {
    const char* pFrom;
    const char* pTo;
    const char* pCharSet;
  } aCases[] = {{"typ=TXT;dsn=C:\\T;charset=ANSI", "dBase", "IBMPC"},
                {"typ=DBF;dsn=C:\\T;charset=ANSI", "ODBC", "System"}};
  for (const auto& c : aCases) {
    // Each round builds new settings, a new set and a new dialog, so no choice carries over from
    // the case before.
    Open("Sales", false, c.pFrom);
    ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_TYPE); },
                     [&] {
                       ChooseType(c.pTo);
                       pDialog->GetOKButtonControl().Click();
                     }});
    EXPECT_EQ(pDialog->Execute(), 1);
    EXPECT_EQ(Str(SettingText(*pDialog->GetOutputSet(), DSK_CHARSET)), c.pCharSet) << c.pTo;
  }
}

TEST_F(DataSourceDialogTest, TheNameOfASourceLosesItsDescriptionAndLeavesTheType) {
  Open("Sales", false, "typ=ODBC;dsn=Old;charset=ANSI");
  ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_TYPE); },
                   [&] {
                     // The text is cut before the bracketed description, leaving "Figures" as the
                     // data source name.
                     TypeInto(Type().GetSourceEdit(), "Figures (the sales figures)");
                     pDialog->GetOKButtonControl().Click();
                   }});
  EXPECT_EQ(pDialog->Execute(), 1);
  const ItemSet& rOut = *pDialog->GetOutputSet();
  EXPECT_EQ(Str(SettingText(rOut, DSK_DSN)), "Figures");
  // The output holds only what the run changed. Type and character set were left alone, so they
  // are absent here, yet the string below has them because Confirmed puts the output over the
  // opening set.
  EXPECT_EQ(rOut.GetItem(DSK_TYP, false), nullptr);
  EXPECT_EQ(rOut.GetItem(DSK_CHARSET, false), nullptr);
  EXPECT_EQ(Confirmed(), "typ=ODBC;dsn=Figures;pwdsave=false;charset=ANSI;");
}

TEST_F(DataSourceDialogTest, TheNameFieldNeverTakesQuotesOrSemicolons) {
  Open("", false, "");
  namespace input = win16::input;
  std::string aName;
  ModalSteps aRun(
      {[&] {
         General().GetNameEdit().SetText("");
         General().GetNameEdit().GrabFocus();
         // The characters go in as keyboard input, since SetText would bypass the filter on
         // typing. The dialog's loop handles them after this step ends, so the field is read in
         // the next one.
         input::Script({input::Char('a'), input::Char('\''), input::Char(';'), input::Char('b')});
       },
       [&] {
         aName = Str(General().GetNameEdit().GetText());
         pDialog->GetOKButtonControl().Click();
       }});
  EXPECT_EQ(pDialog->Execute(), 1);
  EXPECT_EQ(aName, "ab");
}

TEST_F(DataSourceDialogTest, AnUnofferedTypeOpensWithoutTypeOrPage) {
  // DB2 isn't among the offered types, so index and page are both 0 and no list entry is selected.
  Open("Host", false, "typ=DB2;dsn=HOST;maxrows=5");
  EXPECT_EQ(pDialog->GetTypeIndex(), 0);
  EXPECT_EQ(pDialog->GetTypePageId(), 0);
  ModalSteps aRun({[&] { pDialog->SetCurPageId(DSP_TYPE); },
                   [&] {
                     EXPECT_EQ(Type().GetTypeList().GetSelectEntryCount(), 0);
                     pDialog->GetOKButtonControl().Click();
                   }});
  EXPECT_EQ(pDialog->Execute(), 1);
  // Confirming must not lose a type the dialog can't show: typ, dsn and maxrows come through
  // unchanged, and fetchall is added with its default.
  EXPECT_EQ(Confirmed(), "typ=DB2;dsn=HOST;fetchall=false;maxrows=5;");
}

TEST_F(DataSourceDialogTest, TheModuleEditsANewSourceIntoADbfString) {
  namespace input = win16::input;
  String aName, aConnect("untouched");
  // The keys are queued first because EditDataSource blocks until its dialog closes. The wait lets
  // the dialog open before Return confirms it.
  input::Script(
      {input::Wait(40), input::KeyDown(win16::VK_RETURN), input::KeyUp(win16::VK_RETURN)});
  ASSERT_TRUE(TbxModule::Get()->EditDataSource("", false, aName, aConnect));
  EXPECT_EQ(Str(aName), "New Database");
  // rfind with position 0 tests only the beginning of the string, so the folder after dsn= is left
  // open.
  EXPECT_EQ(Str(aConnect).rfind("typ=DBF;dsn=", 0), 0u) << Str(aConnect);

  String aKept("Sales"), aKeptConnect("typ=TXT;dsn=C:\\T");
  input::Script(
      {input::Wait(40), input::KeyDown(win16::VK_ESCAPE), input::KeyUp(win16::VK_ESCAPE)});
  // Escape cancels, and then neither the name nor the connection string passed in may be altered.
  EXPECT_FALSE(TbxModule::Get()->EditDataSource("C:\\X.TDB", false, aKept, aKeptConnect));
  EXPECT_EQ(Str(aKept), "Sales");
  EXPECT_EQ(Str(aKeptConnect), "typ=TXT;dsn=C:\\T");
}

}  // namespace
