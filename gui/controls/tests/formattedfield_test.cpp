// The date, time, pattern and long currency fields and boxes in a window, and every family
// built from its resource: steps under the caret and at the ends of the range, a new field
// that is not modified, strict pattern typing and pasting, box entries found and removed
// after they were formatted anew, and the resource parts with their embedded values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/windowfactory.h"
#include "controls/datefield.h"
#include "controls/longcurrencyfield.h"
#include "controls/metricfield.h"
#include "controls/numericfield.h"
#include "controls/patternfield.h"
#include "controls/timefield.h"
#include "controltest.h"
#include "formattertest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::Feed;
using controltest::Pump;
using controltest::Root;
using formattertest::CommaSettings;
using formattertest::DotSettings;
using formattertest::S;

class FormattedFieldTest : public restest::ResourceTest {};

struct StepLinks {
  int32_t Stepped(SpinField*) {
    ++nSteps;
    return 0;
  }
  int nSteps = 0;
};

TEST_F(FormattedFieldTest, DateStepsChangeThePartUnderTheCaret) {
  Root aRoot;
  StepLinks aLinks;
  DateField aField(&aRoot, 0);
  aField.SetInternational(CommaSettings());
  aField.SetUpHdl(Link::Create<&StepLinks::Stepped>(&aLinks));
  // A new field shows its saved date and is not modified.
  EXPECT_EQ(S(aField.GetText()), "01.01.1900");
  EXPECT_FALSE(aField.IsValueModified());
  struct Case {
    uint32_t nDate;
    Selection aSel;
    uint32_t nUp;
  };
  const Case aCases[] = {
      {19991231, {1, 1}, 20000101},
      {20000131, {4, 4}, 20000229},
      {20000229, {7, 7}, 20010228},
      {19990615, {0, 10}, 19990616},  // all selected: the day, with a two-digit year
  };
  for (const Case& c : aCases) {
    aField.SetValue(Date(c.nDate));
    aField.SetSelection(c.aSel);
    aField.Up();
    EXPECT_EQ(aField.GetValue().GetDate(), c.nUp) << c.nDate;
  }
  EXPECT_EQ(aLinks.nSteps, 4);
  // At the maximum nothing happens and no link hears of it.
  aField.SetMax(Date(20001231));
  aField.SetValue(Date(20001231));
  aField.Up();
  EXPECT_EQ(aField.GetValue().GetDate(), 20001231u);
  EXPECT_EQ(aLinks.nSteps, 4);
  // A step beyond the maximum stops there.
  aField.SetValue(Date(20001215));
  aField.SetSelection({4, 4});
  aField.Up();
  EXPECT_EQ(aField.GetValue().GetDate(), 20001231u);
  // Dates before the minimum are clamped.
  aField.SetText("24.12.1850");
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "01.01.1900");
}

TEST_F(FormattedFieldTest, ATwoDigitYearDoesNotMoveTheShownDate) {
  Root aRoot;
  DateField aField(&aRoot, 0);
  aField.SetInternational(DotSettings());
  EXPECT_EQ(S(aField.GetText()), "1/1/00");
  EXPECT_FALSE(aField.IsValueModified());
  EXPECT_EQ(aField.GetValue().GetDate(), 19000101u);
  aField.SetValue(Date(19991224));
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "12/24/99");
  EXPECT_EQ(aField.GetLastValue().GetDate(), 19991224u);
  EXPECT_FALSE(aField.IsValueModified());
  // Typed anew, the two digits take the current century.
  aField.SetText("12/25/99");
  EXPECT_EQ(aField.GetValue().GetYear(), Date().GetYear() / 100 * 100 + 99);
  // The box: entries of the current form, clamped on insertion.
  DateBox aBox(&aRoot, 0);
  aBox.SetInternational(CommaSettings());
  aBox.InsertDate(Date(18000101));
  aBox.InsertDate(Date(19991224));
  EXPECT_EQ(S(aBox.GetEntry(0)), "01.01.1900");
  EXPECT_EQ(aBox.GetDate(1).GetDate(), 19991224u);
  EXPECT_EQ(aBox.GetDatePos(Date(19991224)), 1);
  aBox.InsertEntry("no date");
  EXPECT_EQ(aBox.GetDate(2).GetDate(), 0u);
  aBox.RemoveDate(Date(19991224));
  EXPECT_EQ(aBox.GetEntryCount(), 2);
}

TEST_F(FormattedFieldTest, TimeStepsAndTheBoxesOwnFormat) {
  Root aRoot;
  StepLinks aLinks;
  TimeField aField(&aRoot, 0);
  aField.SetInternational(CommaSettings());
  EXPECT_EQ(S(aField.GetText()), "00:00");
  EXPECT_FALSE(aField.IsValueModified());
  aField.SetUpHdl(Link::Create<&StepLinks::Stepped>(&aLinks));
  // A minute up from 23:59 ends the day; the text shows no more than the minutes.
  aField.SetValue(Time(23, 59));
  aField.SetSelection({4, 4});
  aField.Up();
  EXPECT_EQ(S(aField.GetText()), "23:59");
  EXPECT_EQ(aLinks.nSteps, 1);
  aField.SetFormat(TimeFieldFormat::HourMinuteSecond100);
  aField.SetValue(Time(23, 59));
  EXPECT_EQ(S(aField.GetText()), "23:59:00,00");
  aField.SetSelection({4, 4});
  aField.Up();
  EXPECT_EQ(S(aField.GetText()), "23:59:59,99");
  EXPECT_EQ(aLinks.nSteps, 2);
  aField.Up();  // at the maximum: nothing, and no link
  EXPECT_EQ(aLinks.nSteps, 2);
  aField.SetSelection({10, 10});
  aField.Down();
  EXPECT_EQ(S(aField.GetText()), "23:59:59,98");
  aField.SetSelection({0, 0});
  aField.Down();
  EXPECT_EQ(S(aField.GetText()), "22:59:59,98");
  aField.SetFormat(TimeFieldFormat::HourMinute);
  // A duration steps beyond a day.
  aField.SetDuration(true);
  aField.SetMax(Time(100, 0));
  aField.SetValue(Time(23, 30));
  aField.SetSelection({0, 0});
  aField.Up();
  EXPECT_EQ(S(aField.GetText()), "24:30");
  // Hours beyond what the time holds are refused: the text shows the last time again.
  aField.SetText("3000:00");
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "23:30");

  TimeBox aBox(&aRoot, 0);
  aBox.SetInternational(DotSettings());
  aBox.SetFormat(TimeFieldFormat::HourMinute);
  aBox.InsertTime(Time(14, 30));
  aBox.InsertTime(Time(9, 5));
  EXPECT_EQ(S(aBox.GetEntry(0)), "2:30 PM");
  EXPECT_EQ(aBox.GetTimePos(Time(9, 5)), 1);
  // After the format changes, the entries are formatted anew and still found.
  aBox.SetFormat(TimeFieldFormat::Seconds100);
  EXPECT_EQ(S(aBox.GetEntry(0)), "52200.00");
  EXPECT_EQ(aBox.GetTimePos(Time(14, 30)), 0);
  EXPECT_EQ(aBox.GetTime(1).GetTime(), 9050000);
  aBox.RemoveTime(Time(9, 5));
  EXPECT_EQ(aBox.GetEntryCount(), 1);
}

TEST_F(FormattedFieldTest, AStrictPatternFieldTakesTypingAndPasting) {
  Root aRoot;
  PatternField aField(&aRoot, 0);
  aField.SetPositionAndSize(Point(5, 5), Size(120, 20));
  aField.Show();
  aField.SetMask("NNNLNNNN", "   -    ");
  EXPECT_EQ(S(aField.GetText()), "   -    ");
  aField.SetStrictFormat(true);
  aField.GrabFocus();
  Pump();
  aField.SetSelection({0, 0});
  Feed({win16::input::Char('5'), win16::input::Char('x'), win16::input::Char('5'),
        win16::input::Char('5'), win16::input::Char('1')});
  EXPECT_EQ(S(aField.GetText()), "555-1   ");
  EXPECT_EQ(aField.GetSelection(), (Selection{5, 5}));
  Feed({win16::input::KeyDown(win16::VK_BACK), win16::input::KeyUp(win16::VK_BACK)});
  EXPECT_EQ(S(aField.GetText()), "555-    ");
  // A pasted phone number is shaped, and the caret goes to the end.
  aField.SetText("123-4567");
  aField.SetSelection({0, 8});
  aField.Copy();
  aField.SetText("");
  aField.SetSelection({0, 0});
  Feed({win16::input::KeyDown(win16::VK_CONTROL), win16::input::KeyDown('V'),
        win16::input::KeyUp('V'), win16::input::KeyUp(win16::VK_CONTROL)});
  EXPECT_EQ(S(aField.GetText()), "123-4567");
  EXPECT_EQ(aField.GetSelection(), (Selection{8, 8}));
  win16::OpenClipboard(aField.GetWindowHandle());
  win16::EmptyClipboard();
  win16::CloseClipboard();
  // Without strict format every key reaches the edit; the text takes the shape on leaving.
  PatternField aOther(&aRoot, 0);
  aOther.SetPositionAndSize(Point(5, 40), Size(120, 20));
  aOther.Show();
  aField.SetStrictFormat(false);
  aField.SetText("");
  Feed({win16::input::Char('1'), win16::input::Char('2'), win16::input::Char('a'),
        win16::input::Char('3')});
  EXPECT_EQ(S(aField.GetText()), "12a3");
  aOther.GrabFocus();
  Pump();
  EXPECT_EQ(S(aField.GetText()), "123-    ");
  PatternBox aBox(&aRoot, 0);
  aBox.SetMask("NNNLNNNN", "   -    ");
  aBox.InsertString("5551234");
  EXPECT_EQ(S(aBox.GetEntry(0)), "555-1234");
  EXPECT_EQ(aBox.GetStringPos("555 1234"), 0);
  aBox.RemoveString("5551234");
  EXPECT_EQ(aBox.GetEntryCount(), 0);
}

TEST_F(FormattedFieldTest, LongCurrencyStepsAndClampsBeyond32Bits) {
  Root aRoot;
  LongCurrencyField aField(&aRoot, 0);
  aField.SetInternational(DotSettings());
  EXPECT_EQ(S(aField.GetText()), "$0.00");
  aField.SetValue(BigInteger(INT32_MAX));
  aField.SetSpinSize(BigInteger(INT32_MAX));
  aField.Up();
  EXPECT_TRUE(aField.GetValue() == BigInteger(int64_t{2} * INT32_MAX));
  EXPECT_EQ(S(aField.GetText()), "$42,949,672.94");
  // Above the maximum the maximum shows; in parentheses the minimum 0.
  aField.SetText("$99,999,999,999,999,999,999.00");
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "$46,116,860,141,324,206.09");
  aField.SetText("($5.00)");
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "$0.00");
  aField.SetMin(-GetLongCurrencyLimit());
  aField.SetValue(-GetLongCurrencyLimit());
  aField.Down();
  EXPECT_TRUE(aField.GetValue() == -GetLongCurrencyLimit());
  // Strict format is kept but filters nothing.
  aField.SetStrictFormat(true);
  EXPECT_FALSE(aField.FilterKey(formattertest::Key(KEY_A, 'a')));
  LongCurrencyBox aBox(&aRoot, 0);
  aBox.SetInternational(CommaSettings());
  aBox.InsertValue(BigInteger(int64_t{123456789012345}));
  EXPECT_EQ(S(aBox.GetEntry(0)), "1.234.567.890.123,45 DM");
  EXPECT_TRUE(aBox.GetValue(0) == BigInteger(int64_t{123456789012345}));
  EXPECT_EQ(aBox.GetValuePos(BigInteger(int64_t{123456789012345})), 0);
}

TEST_F(FormattedFieldTest, EveryFamilyReadsItsResource) {
  // Window part, edit part (no length limit), then each family's parts. The embedded
  // settings give 1 number digit and 3 currency digits.
  const std::string aIntn = " embed International 0 { word 0 word 0x00C0 word 1 word 3 } ";
  SetProgramResources(
      "resource NumericField 1 { word 0 word 0 0 0 long 0 word 0\n"
      "  word 0x3F long 5 long 500 word 1" +
      aIntn +
      "word 2 long 700\n"
      "  word 0x07 long 10 long 20 long 5 }\n"
      "resource CurrencyField 2 { word 0 word 0 0 0 long 0 word 0\n"
      "  word 0x18" +
      aIntn +
      "word 4 word 0 }\n"
      "resource LongCurrencyField 3 { word 0 word 0 0 0 long 0 word 0\n"
      "  word 0x0A long 900" +
      aIntn +
      "word 0x04 long 7 }\n"
      "resource DateField 4 { word 0 word 0 0 0 long 0 word 0\n"
      "  word 0x25 embed Date 0 { word 7 word 1990 word 1 word 2 } word 1\n"
      "  embed Date 0 { word 7 word 1999 word 12 word 24 }\n"
      "  word 0x02 embed Date 0 { word 7 word 2000 word 6 word 30 } }\n"
      "resource TimeBox 5 { word 0 word 0 0 0 long 0 word 0 word 2 string \"x\" string \"9:5\"\n"
      "  word 0x44 word 1 embed Time 0 { word 3 word 10 word 30 } }\n"
      "resource PatternField 6 { word 0 word 0 0 0 long 0 word 0\n"
      "  word 0x07 word 1 string \"NNLNN\" string \"  :\" }\n"
      "resource MetricField 7 { word 0 word 0 0 0 long 0 word 0\n"
      "  word 0x00 word 0x03 word 2 string \"\" word 0 }\n");
  Root aRoot;
  {
    NumericField aField(&aRoot, ResourceId(1));
    EXPECT_EQ(aField.GetMin(), 5);
    EXPECT_EQ(aField.GetMax(), 500);
    EXPECT_TRUE(aField.IsStrictFormat());
    EXPECT_EQ(aField.GetDecimalDigits(), 2);  // the own entry after the settings' 1
    EXPECT_EQ(aField.GetSavedValue(), 500);   // 700 clamped
    EXPECT_EQ(aField.GetFirst(), 10);
    EXPECT_EQ(aField.GetLast(), 20);
    EXPECT_EQ(aField.GetSpinSize(), 5);
    EXPECT_EQ(S(aField.GetText()), "5.00");
    EXPECT_TRUE(aField.IsVisible());
  }
  {
    // The resource's own 4 digits give way to the settings' currency digits.
    CurrencyField aField(&aRoot, ResourceId(2));
    EXPECT_EQ(aField.GetDecimalDigits(), 3);
  }
  {
    // The currency digits here too, not the number digits.
    LongCurrencyField aField(&aRoot, ResourceId(3));
    EXPECT_EQ(aField.GetDecimalDigits(), 3);
    EXPECT_TRUE(aField.GetMax() == BigInteger(900));
    EXPECT_TRUE(aField.GetSpinSize() == BigInteger(7));
    EXPECT_TRUE(aField.GetLast() == BigInteger(900));
    EXPECT_TRUE(aField.GetFirst() == BigInteger(0));
  }
  {
    DateField aField(&aRoot, ResourceId(4));
    EXPECT_EQ(aField.GetMin().GetDate(), 19900102u);
    EXPECT_TRUE(aField.IsLongFormat());
    EXPECT_EQ(aField.GetSavedValue().GetDate(), 19991224u);
    EXPECT_EQ(aField.GetFirst().GetDate(), 19900102u);
    EXPECT_EQ(aField.GetLast().GetDate(), 20000630u);
    EXPECT_FALSE(aField.IsValueModified());
  }
  {
    TimeBox aBox(&aRoot, ResourceId(5));
    EXPECT_EQ(aBox.GetFormat(), TimeFieldFormat::HourMinuteSecond);
    EXPECT_EQ(aBox.GetSavedValue().GetTime(), 10300000);
    EXPECT_EQ(aBox.GetEntryCount(), 2);
    EXPECT_EQ(S(aBox.GetEntry(1)), "9:5");  // taken as it stands
  }
  {
    PatternField aField(&aRoot, ResourceId(6));
    EXPECT_TRUE(aField.IsStrictFormat());
    EXPECT_EQ(S(aField.GetLiteralMask()), "  :  ");
    EXPECT_EQ(S(aField.GetText()), "  :  ");
  }
  {
    MetricField aField(&aRoot, ResourceId(7));
    EXPECT_EQ(aField.GetUnit(), FUNIT_CM);
  }
  // The dialog factory builds the formatted fields, but not the long currency ones.
  std::unique_ptr<Window> p(
      CreateChildFromResource(&aRoot, WindowType::NumericField, ResourceId(1)));
  EXPECT_NE(dynamic_cast<NumericField*>(p.get()), nullptr);
  EXPECT_EQ(GetWindowConstructor(WindowType::LongCurrencyField), nullptr);
  EXPECT_EQ(GetWindowConstructor(WindowType::LongCurrencyBox), nullptr);
  EXPECT_NE(GetWindowConstructor(WindowType::TimeBox), nullptr);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
