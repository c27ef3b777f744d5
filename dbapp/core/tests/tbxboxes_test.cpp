// The module's resources and boxes: the argument of a message, the boxes read from the
// module's resource file, and the error dialog with its details as the screen shows them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/systemwindow.h"
#include "core/tbxerrorbox.h"
#include "core/tbxerrordialog.h"
#include "core/tbxerrorrecord.h"
#include "core/tbxinfobox.h"
#include "core/tbxmodule.h"
#include "core/tbxquerybox.h"
#include "core/tbxreplacehash.h"
#include "core/tbxresid.h"
#include "foundation/resourcemanager.h"
#include "foundation/resourcestring.h"
#include "pixelmask.h"
#include "tbelib.h"
#include "tbxfixture.h"
#include "win16.h"

namespace {

namespace modal = win16::modal;

std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

// Inserted text is not searched again: the argument "a # in the argument" keeps its own hash. An
// empty argument still takes the hash away, so "Remove #." becomes "Remove .".
TEST(ReplaceHash, TheFirstHashTakesTheArgument) {
  struct Case {
    const char* pText;
    const char* pArgument;
    const char* pResult;
  };
  const Case aCases[] = {
      {"The database # is gone.", "Shop", "The database Shop is gone."},
      {"# and #", "one", "one and #"},  // only the first
      {"Nothing to put in.", "Shop", "Nothing to put in."},
      {"Remove #.", "", "Remove ."},
      {"#", "a # in the argument", "a # in the argument"},
      {"", "Shop", ""},
  };
  for (const Case& c : aCases)
    EXPECT_EQ(Str(ReplaceHash(c.pText, c.pArgument)), c.pResult) << c.pText;
}

class BoxTest : public TbxTest {
 protected:
  void SetUp() override {
    TbxTest::SetUp();
    // The boxes and ids below read their texts from this module's resource file, so it must be in
    // place before a test makes one.
    TbxModuleBase::SetSlotModule(new TbxModule(nullptr, nullptr));
  }
};

TEST_F(BoxTest, IdsReadTheModulesOwnResources) {
  // The manager is asked for its depth at the end too: reading resources must leave it at 0.
  ResourceManager* pManager = TbxResId::GetModuleResourceManager();
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(TbxResId(15728).GetManager(), pManager);
  EXPECT_EQ(TbxResId(15728).GetId(), 15728);
  EXPECT_EQ(TbxResId(15728).GetType(), WindowType::Default);
  EXPECT_EQ(Str(ResourceString(TbxResId(15728))), "The data could not be read.");
  // The texts with their places for arguments and titles.
  EXPECT_NE(Str(ResourceString(TbxResId(15638))).find("%%t"), std::string::npos);
  // find() knows no format characters, so both percent signs must really be in the resource text.
  EXPECT_NE(Str(ResourceString(TbxResId(15641))).find("%%t"), std::string::npos);
  const std::string a15725 = Str(ResourceString(TbxResId(15725)));
  EXPECT_TRUE(a15725.find("#1") != std::string::npos && a15725.find("#2") != std::string::npos);
  EXPECT_NE(Str(ResourceString(TbxResId(15727))).find("#1"), std::string::npos);
  // The kinds of failed operations and their messages.
  struct Kind {
    uint16_t nKind;
    uint16_t nId;
  };
  // The ids do not follow the order of the kinds: kind 2 has 15732, while 3 and 4 have 15730 and
  // 15731. A kind outside the list, here 9, falls back to 15728, the message of kind 0.
  for (const Kind& k : {Kind{0, 15728}, Kind{1, 15729}, Kind{2, 15732}, Kind{3, 15730},
                        Kind{4, 15731}, Kind{9, 15728}})
    EXPECT_EQ(TbxErrorRecord::MessageIdOfKind(k.nKind), k.nId) << k.nKind;
  EXPECT_EQ(pManager->GetDepth(), 0);
}

TEST_F(BoxTest, BoxesShowTheirArgumentInPlaceOfTheHash) {
  struct Case {
    // The box is made and run only when this is called, which lets the loop set the reply first.
    std::function<int16_t()> fShow;
    const char* pText;
    uint32_t nFlags;
  };
  Window* pOwner = &MainWindow();
  const uint32_t kTask = win16::MB_TASKMODAL;
  // The three cases with 15609 tell an argument from none: "Shop" takes the place of the hash, a
  // box made without an argument leaves the hash standing, and an empty argument replaces it with
  // nothing.
  const Case aCases[] = {
      {[&] { return TbxErrorBox(pOwner, TbxResId(15609), "Shop").Execute(); },
       "There is no database registered under the name \"Shop\".",
       win16::MB_OK | win16::MB_ICONHAND | kTask},
      {[&] { return TbxErrorBox(pOwner, TbxResId(15609)).Execute(); },
       "There is no database registered under the name \"#\".",
       win16::MB_OK | win16::MB_ICONHAND | kTask},
      {[&] { return TbxErrorBox(pOwner, TbxResId(15609), "").Execute(); },
       "There is no database registered under the name \"\".",
       win16::MB_OK | win16::MB_ICONHAND | kTask},
      {[&] { return TbxInfoBox(pOwner, TbxResId(15603), "Sales").Execute(); },
       "There is no data source for \"Sales\". The document cannot be opened.",
       win16::MB_OK | win16::MB_ICONASTERISK | kTask},
      {[&] { return TbxQueryBox(pOwner, TbxResId(15612), "Sales").Execute(); },
       "The query \"Sales\" was changed by sorting or filtering. Do you want to save it?",
       win16::MB_YESNOCANCEL | win16::MB_ICONQUESTION | kTask},
      {[&] { return TbxErrorBox(pOwner, TbxResId(15608)).Execute(); },
       "The database engine could not carry out the request.",
       win16::MB_OK | win16::MB_ICONHAND | kTask},
  };
  for (const Case& c : aCases) {
    // The button styles are numbers, not single bits: MB_YESNOCANCEL is 3 and MB_OKCANCEL is 1.
    // Testing for a nonzero result would confuse them, so the masked value is compared as a whole.
    const bool bQuery = (c.nFlags & win16::MB_YESNOCANCEL) == win16::MB_YESNOCANCEL;
    // Set before the box runs, because Execute() returns only once it has an answer. The window
    // system's IDYES or IDOK must come back as RET_YES or RET_OK.
    modal::Reply(bQuery ? win16::IDYES : win16::IDOK);
    EXPECT_EQ(c.fShow(), bQuery ? RET_YES : RET_OK) << c.pText;
    EXPECT_EQ(modal::Asked().back().text, c.pText);
    EXPECT_EQ(modal::Asked().back().title, "Suite");
    EXPECT_EQ(modal::Asked().back().flags, c.nFlags) << c.pText;
  }
  // The same query once more with the other answer, so that a box returning RET_YES regardless
  // would be found out.
  modal::Reply(win16::IDNO);
  EXPECT_EQ(TbxQueryBox(pOwner, TbxResId(15612), "Sales").Execute(), RET_NO);
  EXPECT_EQ(TbxResId::GetModuleResourceManager()->GetDepth(), 0);
}

// The pixels of a control as the screen shows it: '#' for the colour asked about.
std::vector<std::string> Pixels(Window& rControl, win16::COLORREF nColor) {
  const uint16_t hWnd = rControl.GetWindowHandle();
  // This device context covers the client area, so (0, 0) is the control's own top left corner
  // wherever the dialog stands. It is given back after the last pixel.
  const win16::HDC hDC = win16::GetDC(hWnd);
  std::vector<std::string> aRows;
  const Size aSize = rControl.GetOutputSizePixel();
  // One string per row of pixels, so that JoinRows can print the control as a picture when a check
  // fails.
  for (int32_t y = 0; y < aSize.Height(); ++y) {
    std::string aRow;
    for (int32_t x = 0; x < aSize.Width(); ++x)
      aRow += win16::GetPixel(hDC, static_cast<win16::INT>(x), static_cast<win16::INT>(y)) == nColor
                  ? '#'
                  : '.';
    aRows.push_back(aRow);
  }
  win16::ReleaseDC(hWnd, hDC);
  return aRows;
}

// Adds up the '#' marks over all rows, that is, the pixels that had the colour asked for.
size_t Count(const std::vector<std::string>& rRows) {
  size_t n = 0;
  for (const std::string& r : rRows)
    for (char c : r) n += c == '#';
  return n;
}

TEST_F(BoxTest, AnErrorWithoutMessageOrDetailsShowsTheEngineTextAndNoDetails) {
  // State 20 (nothing to show of the record's own), status 13 without an error code.
  TbxErrorRecord aRecord;
  // The status has a text but error code 0. The record still derives a message id from the kind of
  // operation, yet in this state the dialog leaves the message line empty.
  aRecord.Fill(TBX_ERROR_NONE, TbeStatus(0, "the disk is full"), TBX_ERRORKIND_WRITE);
  EXPECT_EQ(aRecord.GetMessageId(), 15729);
  TbxErrorDialog aDialog(&MainWindow(), aRecord);
  // Building the dialog from its resource must have closed everything it opened.
  EXPECT_EQ(TbxResId::GetModuleResourceManager()->GetDepth(), 0);
  EXPECT_TRUE(aDialog.GetMessageLine().GetText().IsEmpty());
  EXPECT_EQ(Str(aDialog.GetStatusLine().GetText()), "the disk is full");
  // A text alone does not enable the button; the status has no error code, so there are no
  // details.
  EXPECT_FALSE(aDialog.GetDetailsButton().IsEnabled());
  EXPECT_EQ(aDialog.GetMessageLine().GetFont().GetWeight(), 7);
  // The checks below read real pixels, so the dialog has to be shown and its pending messages
  // handled before anything is painted.
  aDialog.Show();
  Pump();
  const win16::COLORREF kBlack = 0x000000;
  const win16::COLORREF kGray = win16::GetSysColor(win16::COLOR_GRAYTEXT);
  EXPECT_EQ(Count(Pixels(aDialog.GetMessageLine(), kBlack)), 0u)
      << JoinRows(Pixels(aDialog.GetMessageLine(), kBlack));
  // The limits only prove that text was drawn; they do not tie the test to the exact shape of the
  // letters.
  EXPECT_GT(Count(Pixels(aDialog.GetStatusLine(), kBlack)), 20u);
  // The disabled details button writes its text in grey, the OK button in black.
  const std::vector<std::string> aDetails = Pixels(aDialog.GetDetailsButton(), kBlack);
  // On failure the button's black pixels are printed, which shows whether the text was drawn in
  // black instead.
  EXPECT_GT(Count(Pixels(aDialog.GetDetailsButton(), kGray)), 10u) << JoinRows(aDetails);
  TbxTestDir aShots;
  EXPECT_TRUE(win16::SaveScreenPng(aShots.Path() / "error-dialog.png"));
  // The picture is not compared with another; its size only shows that more than an empty file was
  // written.
  EXPECT_GT(std::filesystem::file_size(aShots.Path() / "error-dialog.png"), 1000u);
  aDialog.Hide();
}

TEST_F(BoxTest, AnErrorToShowHasItsMessageAndItsDetails) {
  TbxErrorRecord aRecord;
  // The 7 is the position in the statement and comes back as "At character: 7" in the details.
  aRecord.Fill(TBX_ERROR_TO_SHOW, TbeStatus(TBE_ERROR_SYNTAX, "no such column: x", 7),
               TBX_ERRORKIND_READ);
  TbxErrorDialog aDialog(&MainWindow(), aRecord);
  EXPECT_EQ(Str(aDialog.GetMessageLine().GetText()), "The data could not be read.");
  EXPECT_TRUE(aDialog.GetDetailsButton().IsEnabled());
  // The details button shows the status's details in the details dialog.
  DialogAnswers aAnswers;
  // Must come before the click, because the details dialog opens and is answered inside Click().
  aAnswers.Expect();
  aDialog.GetDetailsButton().Click();
  // Fatal, because the lines below index the first dialog shown.
  ASSERT_EQ(aAnswers.aShown.size(), 1u);
  EXPECT_EQ(aAnswers.aShown[0].aTitle, "Error Details");
  EXPECT_TRUE(aAnswers.aShown[0].HasText("SQL state: 42000\r\nError code: 1005\r\nAt character: 7"))
      << aAnswers.aShown[0].aTexts.size();
  // Only types 11 and 13 have texts: a status without an error shows none.
  TbeStatus aNone;
  EXPECT_TRUE(TbxErrorDialog::GetStatusText(aNone).IsEmpty());
  EXPECT_TRUE(TbxErrorDialog::GetDetailText(aNone).IsEmpty());
  TbxErrorRecord aCancelled;
  // Unlike TBX_ERROR_NONE in the test above, this state does show the message of its kind. The
  // status has no error, so its line stays empty and the details button stays disabled.
  aCancelled.Fill(TBX_ERROR_NONE_2, aNone, TBX_ERRORKIND_READ);
  TbxErrorDialog aSecond(&MainWindow(), aCancelled);
  EXPECT_EQ(Str(aSecond.GetMessageLine().GetText()), "The data could not be read.");
  EXPECT_TRUE(aSecond.GetStatusLine().GetText().IsEmpty());
  EXPECT_FALSE(aSecond.GetDetailsButton().IsEnabled());
}

}  // namespace
