// The fixture of the data source dialog's tests: the module in its slot, a data source's
// settings and the dialog over them, and what the user does in it.
#pragma once

#include <memory>
#include <string>

#include "../../../platform/suite/tavfrm/tests/modalsteps.h"
#include "controls/button.h"
#include "core/datasourcedialog.h"
#include "core/datasourcegeneralpage.h"
#include "core/datasourceitems.h"
#include "core/datasourcelistdialog.h"
#include "core/datasourcesettings.h"
#include "core/datasourcetypepage.h"
#include "core/tbxmodule.h"
#include "kotlib/itemset.h"
#include "tavfrm/frameworkdesktop.h"
#include "tavfrm/frameworkimages.h"
#include "tbxfixture.h"
#include "win16.h"

inline std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

class DataSourceDialogTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    TbxModuleBase::SetSlotModule(new TbxModule(nullptr, nullptr));
  }
  void TearDown() override {
    pDialog.reset();
    pSet.reset();
    pSettings.reset();
    // The general page's image came from the framework's images: they go while the library
    // still runs.
    App().GetDesktop().GetImages().Release();
    TbxTest::TearDown();
  }
  // The set as the settings' edit makes it, and the dialog over it.
  void Open(const char* pName, bool bReadOnly, const char* pConnect, const char* pFile = "") {
    pSettings = std::make_unique<DataSourceSettings>(pFile, bReadOnly, pName, pConnect);
    pSet = std::make_unique<ItemSet>(*pSettings->GetPool());
    if (*pName) {
      ASSERT_TRUE(pSettings->ParseConnectString(*pSet));
      ASSERT_TRUE(pSet->Put(StringItem(DSK_NAME, pName)));
      ASSERT_TRUE(pSet->Put(StringItem(DSK_FILE, pFile)));
    } else {
      ASSERT_TRUE(pSet->Put(StringItem(DSK_NAME, "New Database")));
      ASSERT_TRUE(pSet->Put(BoolItem(DSK_EDITABLE, true)));
    }
    pDialog = std::make_unique<DataSourceDialog>(nullptr, *pSet);
  }
  DataSourceGeneralPage& General() {
    return static_cast<DataSourceGeneralPage&>(*pDialog->GetTabPage(DSP_GENERAL));
  }
  DataSourceTypePage& Type() {
    return static_cast<DataSourceTypePage&>(*pDialog->GetTabPage(DSP_TYPE));
  }
  // Chooses the type of that name in the type list, as a click on it does.
  void ChooseType(const char* pName) {
    ListBox& rList = Type().GetTypeList();
    rList.SelectEntryPos(rList.GetEntryPos(pName));
    rList.Select();
  }
  void TypeInto(Edit& rEdit, const char* pText) {
    rEdit.SetText(pText);
    rEdit.Modify();
  }
  // A click in the middle of the control, taken by the running dialog's own loop (so that
  // what the click opens runs outside the step that scripted it).
  static void ClickOn(const Window& rControl) {
    win16::RECT aRect{};
    win16::GetClientRect(rControl.GetWindowHandle(), &aRect);
    win16::POINT aAt{static_cast<win16::INT>(aRect.right / 2),
                     static_cast<win16::INT>(aRect.bottom / 2)};
    win16::ClientToScreen(rControl.GetWindowHandle(), &aAt);
    namespace input = win16::input;
    input::Script({input::Down(aAt.x, aAt.y), input::Up(aAt.x, aAt.y)});
  }
  // The composed string of the settings with what the run wrote.
  std::string Confirmed() {
    EXPECT_NE(pDialog->GetOutputSet(), nullptr);
    if (!pDialog->GetOutputSet()) return {};
    EXPECT_TRUE(pSet->Put(*pDialog->GetOutputSet()));
    return Str(pSettings->ComposeConnectString(*pSet));
  }
  std::unique_ptr<DataSourceSettings> pSettings;
  std::unique_ptr<ItemSet> pSet;
  std::unique_ptr<DataSourceDialog> pDialog;
};
