// The numeric, metric and currency fields and boxes in a window: what a text becomes when it
// is formatted, the range link, the steps at the 32-bit limits and the spin-set selection,
// the focus protocol that formats before the modify link hears, the strict key filter, and
// the boxes' entries kept in the formatter's form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/metricfield.h"
#include "controls/numericfield.h"
#include "controltest.h"
#include "formattertest.h"
#include "resourcefixture.h"
#include "win16.h"

namespace {

using controltest::Feed;
using controltest::Pump;
using controltest::Root;
using formattertest::S;

class NumericFieldTest : public restest::ResourceTest {
 protected:
  static void Key(uint8_t nKey) { Feed({win16::input::KeyDown(nKey), win16::input::KeyUp(nKey)}); }
};

// Whole numbers unless a test asks for digits.
International DotSettings() {
  International a = formattertest::DotSettings();
  a.SetNumDigits(0);
  return a;
}

International CommaSettings() {
  International a = formattertest::CommaSettings();
  a.SetNumDigits(0);
  return a;
}

// The range link's answer and what it saw.
struct Range {
  int32_t Asked(NumericFormatter* p) {
    aSeen.push_back(p->GetCorrectedValue());
    return nAnswer;
  }
  int32_t Modified(Edit* p) {
    aModified.push_back(S(p->GetText()));
    return 0;
  }
  int32_t nAnswer = 1;
  std::vector<int32_t> aSeen;
  std::vector<std::string> aModified;
};

TEST_F(NumericFieldTest, ReformatShowsTheClampedValueAndKeepsTheTypedOne) {
  Root aRoot;
  for (bool bComma : {false, true}) {
    NumericField aField(&aRoot, 0);
    aField.SetInternational(bComma ? CommaSettings() : DotSettings());
    aField.SetDecimalDigits(2);
    aField.SetMin(-100000);
    aField.SetMax(100000);
    struct Case {
      const char* pDot;
      const char* pComma;
      const char* pShownDot;
      const char* pShownComma;
      int32_t nLast;
    };
    const Case aCases[] = {
        {"12.5", "12,5", "12.50", "12,50", 1250},
        {"1,000", "1.000", "1,000.00", "1.000,00", 100000},
        {"5000", "5000", "1,000.00", "1.000,00", 500000},  // shown clamped, kept as typed
        {"-0.006", "-0,006", "-0.01", "-0,01", -1},
        {"abc", "abc", "-0.01", "-0,01", -1},  // does not read: the last value again
        {"-99999999999", "-99999999999", "-1,000.00", "-1.000,00", INT32_MIN},
    };
    for (const Case& c : aCases) {
      aField.SetText(bComma ? c.pComma : c.pDot);
      aField.Reformat();
      EXPECT_EQ(S(aField.GetText()), bComma ? c.pShownComma : c.pShownDot);
      EXPECT_EQ(aField.GetLastValue(), c.nLast) << c.pDot;
      EXPECT_FALSE(aField.IsModifiedSinceFormat());
    }
  }
}

TEST_F(NumericFieldTest, TheRangeLinkMayRefuseACorrection) {
  Root aRoot;
  Range aRange;
  NumericField aField(&aRoot, 0);
  aField.SetInternational(DotSettings());
  aField.SetMax(100);
  aField.SetRangeHdl(Link::Create<&Range::Asked>(&aRange));
  aField.SetText("50");
  aField.Reformat();
  EXPECT_TRUE(aRange.aSeen.empty());  // nothing to correct
  aField.SetText("500");
  aField.Reformat();
  EXPECT_EQ(aRange.aSeen, std::vector<int32_t>{100});
  EXPECT_EQ(aField.GetCorrectedValue(), 0);
  EXPECT_EQ(S(aField.GetText()), "100");
  aRange.nAnswer = 0;
  aField.SetText("700");
  aField.FieldModified();
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "700");
  EXPECT_TRUE(aField.IsModifiedSinceFormat());
  EXPECT_EQ(aField.GetLastValue(), 700);
  // GetValue clamps what it reads; an unreadable text gives the last value unclamped.
  EXPECT_EQ(aField.GetValue(), 100);
  aField.SetText("?");
  EXPECT_EQ(aField.GetValue(), 700);
}

TEST_F(NumericFieldTest, StepsSaturateAtTheLimitsAndJumpToFirstAndLast) {
  Root aRoot;
  NumericField aField(&aRoot, 0);
  aField.SetInternational(DotSettings());
  aField.SetMin(INT32_MIN);
  aField.SetMax(INT32_MAX);
  aField.SetSpinSize(10);
  aField.SetFirst(-5);
  aField.SetLast(77);
  struct Case {
    int32_t nStart;
    void (NumericField::*pStep)();
    int32_t nStepped;
  };
  const Case aCases[] = {
      {0, &NumericField::Up, 10},
      {INT32_MAX - 3, &NumericField::Up, INT32_MAX},
      {INT32_MAX, &NumericField::Up, INT32_MAX},
      {INT32_MIN + 3, &NumericField::Down, INT32_MIN},
      {INT32_MIN, &NumericField::Down, INT32_MIN},
      {12, &NumericField::First, -5},
      {12, &NumericField::Last, 77},
  };
  for (const Case& c : aCases) {
    aField.SetValue(c.nStart);
    (aField.*c.pStep)();
    EXPECT_EQ(aField.GetValue(), c.nStepped) << c.nStart;
    // The step leaves the last value where it was.
    EXPECT_EQ(aField.GetLastValue(), c.nStart);
    EXPECT_TRUE(aField.IsModified());
  }
  // An empty text steps from the last value; the range's own ends limit the step.
  aField.SetMax(100);
  aField.SetValue(95);
  aField.SetText("");
  aField.Up();
  EXPECT_EQ(S(aField.GetText()), "100");
  aField.Up();
  EXPECT_EQ(S(aField.GetText()), "100");
}

TEST_F(NumericFieldTest, AStepKeepsACaretOrSelectionAtTheEnd) {
  Root aRoot;
  NumericField aField(&aRoot, SPINFIELD_BUTTONS | WB_BORDER);
  aField.SetPositionAndSize(Point(5, 5), Size(100, 20));
  aField.Show();
  aField.SetInternational(DotSettings());
  aField.SetSpinSize(1000);
  aField.GrabFocus();
  Pump();
  struct Case {
    int32_t nStart;
    Selection aSel;
    Selection aAfter;
  };
  const Case aCases[] = {
      {5, {1, 1}, {5, 5}},       // "5" to "1,005": the caret at the end follows it
      {5, {0, 1}, {0, 5}},       // a selection to the end keeps its start
      {123456, {0, 1}, {0, 1}},  // one that ends before the end stays
      {123456, {2, 2}, {2, 2}},
  };
  for (const Case& c : aCases) {
    aField.SetValue(c.nStart);
    aField.SetSelection(c.aSel);
    aField.Up();
    EXPECT_EQ(aField.GetSelection(), c.aAfter) << c.nStart;
  }
}

TEST_F(NumericFieldTest, LosingTheFocusFormatsBeforeTheModifyLinkHears) {
  Root aRoot;
  Range aRange;
  NumericField aField(&aRoot, SPINFIELD_BUTTONS | WB_BORDER);
  NumericField aOther(&aRoot, 0);
  aField.SetPositionAndSize(Point(5, 5), Size(100, 20));
  aOther.SetPositionAndSize(Point(5, 40), Size(100, 20));
  aField.Show();
  aOther.Show();
  aField.SetInternational(DotSettings());
  aField.SetDecimalDigits(1);
  aField.GrabFocus();
  Pump();
  aField.SetModifyHdl(Link::Create<&Range::Modified>(&aRange));
  aField.SetSelection({0, 0x7FFF});
  Feed({win16::input::Char('4'), win16::input::Char('2')});
  EXPECT_TRUE(aField.IsModifiedSinceFormat());
  EXPECT_EQ(aRange.aModified, (std::vector<std::string>{"4", "42"}));
  aOther.GrabFocus();
  Pump();
  EXPECT_EQ(aRange.aModified.back(), "42.0");
  EXPECT_FALSE(aField.IsModifiedSinceFormat());
  // Unchanged, the next focus change formats nothing and tells nothing.
  aRange.aModified.clear();
  aField.GrabFocus();
  aOther.GrabFocus();
  Pump();
  EXPECT_TRUE(aRange.aModified.empty());
}

TEST_F(NumericFieldTest, StrictFormatSwallowsOtherCharacters) {
  Root aRoot;
  NumericField aField(&aRoot, 0);
  aField.SetPositionAndSize(Point(5, 5), Size(100, 20));
  aField.Show();
  aField.SetInternational(DotSettings());
  aField.GrabFocus();
  Pump();
  aField.SetText("");
  aField.SetStrictFormat(true);
  aField.SetText("");
  Feed({win16::input::Char('1'), win16::input::Char('x'), win16::input::Char(','),
        win16::input::Char('2')});
  EXPECT_EQ(S(aField.GetText()), "1,2");
  // Money lets every key through.
  CurrencyField aMoney(&aRoot, 0);
  aMoney.SetPositionAndSize(Point(5, 40), Size(100, 20));
  aMoney.Show();
  aMoney.SetStrictFormat(true);
  aMoney.GrabFocus();
  Pump();
  aMoney.SetText("");
  Feed({win16::input::Char('x')});
  EXPECT_EQ(S(aMoney.GetText()), "x");
}

TEST_F(NumericFieldTest, NewSettingsOrDigitsKeepTheShownValue) {
  Root aRoot;
  NumericField aField(&aRoot, 0);
  aField.SetInternational(DotSettings());
  aField.SetDecimalDigits(2);
  aField.SetValue(123456);
  EXPECT_EQ(S(aField.GetText()), "1,234.56");
  aField.SetInternational(CommaSettings());
  aField.SetDecimalDigits(2);
  EXPECT_EQ(S(aField.GetText()), "1.234,56");
  EXPECT_EQ(aField.GetValue(), 123456);
  aField.SetDecimalDigits(3);
  EXPECT_EQ(aField.GetValue(), 123456);
  // A typed text is read in the new form.
  aField.SetText("7");
  aField.SetDecimalDigits(1);
  EXPECT_EQ(S(aField.GetText()), "7,0");
}

TEST_F(NumericFieldTest, AnEmptiedFieldIsUnchangedUntilSomethingIsTyped) {
  Root aRoot;
  NumericField aField(&aRoot, 0);
  aField.SetValue(5);
  EXPECT_FALSE(aField.IsValueModified());
  aField.SetEmptyFieldValue();
  EXPECT_EQ(S(aField.GetText()), "");
  EXPECT_FALSE(aField.IsValueModified());
  aField.SetText("5");
  EXPECT_TRUE(aField.IsValueModified());
  aField.SetValue(5);
  EXPECT_FALSE(aField.IsEmptyFieldValue());
  aField.SetText("6");
  EXPECT_TRUE(aField.IsValueModified());
}

TEST_F(NumericFieldTest, CurrencyShowsWhatItKeepsAsTheLastValue) {
  Root aRoot;
  for (bool bComma : {false, true}) {
    CurrencyField aField(&aRoot, 0);
    aField.SetInternational(bComma ? CommaSettings() : DotSettings());
    EXPECT_EQ(aField.GetDecimalDigits(), 2);
    aField.SetMax(100000);
    aField.SetText(bComma ? "(12,345 DM)" : "($12.345)");
    aField.Reformat();
    EXPECT_EQ(S(aField.GetText()), bComma ? "0,00 DM" : "$0.00");
    EXPECT_EQ(aField.GetLastValue(), 0);
    aField.SetMin(-100000);
    aField.SetText(bComma ? "-12,345" : "($12.345)");
    aField.Reformat();
    EXPECT_EQ(S(aField.GetText()), bComma ? "-12,35 DM" : "($12.35)");
    EXPECT_EQ(aField.GetLastValue(), -1235);
    // Above the maximum: the maximum is shown and is what an unreadable text falls back to.
    aField.SetText("99999");
    aField.Reformat();
    EXPECT_EQ(aField.GetLastValue(), 100000);
    aField.SetText("-");
    EXPECT_EQ(aField.GetValue(), 100000);
  }
}

TEST_F(NumericFieldTest, BoxEntriesFollowTheFormatter) {
  Root aRoot;
  Range aRange;
  NumericBox aBox(&aRoot, 0);
  aBox.SetInternational(DotSettings());
  aBox.SetMax(1000);
  EXPECT_EQ(aBox.InsertValue(5), 0);
  EXPECT_EQ(aBox.InsertValue(5000), 1);  // not clamped
  aBox.InsertEntry("free");
  EXPECT_EQ(S(aBox.GetEntry(1)), "5,000");
  EXPECT_EQ(aBox.GetValue(1), 5000);
  EXPECT_EQ(aBox.GetValue(2), 0);
  EXPECT_EQ(aBox.GetValuePos(5), 0);
  EXPECT_EQ(aBox.GetValuePos(6), COMBOBOX_ENTRY_NOTFOUND);
  // More digits: every entry keeps its value in the new form and is clamped with the range
  // link asked; one that does not read stays as it stands.
  aBox.SetRangeHdl(Link::Create<&Range::Asked>(&aRange));
  aBox.SetDecimalDigits(1);
  EXPECT_EQ(S(aBox.GetEntry(0)), "0.5");
  EXPECT_EQ(S(aBox.GetEntry(1)), "100.0");
  EXPECT_EQ(S(aBox.GetEntry(2)), "free");
  EXPECT_EQ(aRange.aSeen, std::vector<int32_t>{1000});
  // A smaller range: the entries are read as they stand now.
  aRange.aSeen.clear();
  aBox.SetMax(300);
  EXPECT_EQ(S(aBox.GetEntry(1)), "30.0");
  EXPECT_EQ(aRange.aSeen, std::vector<int32_t>{300});
  aBox.RemoveValue(5);
  EXPECT_EQ(aBox.GetEntryCount(), 2);
  EXPECT_EQ(S(aBox.GetEntry(0)), "30.0");
}

TEST_F(NumericFieldTest, MetricFieldsConvertTypedUnitsAndStepInTheirOwn) {
  Root aRoot;
  struct Custom {
    int32_t Converted(MetricField* p) {
      aTyped.push_back(S(p->GetTypedUnitText()));
      return 0;
    }
    std::vector<std::string> aTyped;
  } aCustom;
  MetricField aField(&aRoot, 0);
  aField.SetInternational(DotSettings());
  aField.SetUnit(FUNIT_CM);
  aField.SetDecimalDigits(1);
  aField.SetText("1in");
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "2.5cm");
  // The decimal digits count in every unit: 25 tenths of a centimetre, 250 of a millimetre.
  EXPECT_EQ(aField.GetValue(FUNIT_MM), 250);
  aField.SetSpinSize(10);
  aField.Up();
  EXPECT_EQ(S(aField.GetText()), "3.5cm");
  aField.SetFirst(10, FUNIT_M);
  EXPECT_EQ(aField.GetFirst(), 1000);
  aField.First();
  EXPECT_EQ(S(aField.GetText()), "100.0cm");
  // A custom unit: the typed word is offered to the link, then emptied.
  aField.SetUnit(FUNIT_CUSTOM);
  aField.SetCustomUnitText(" pc");
  aField.SetCustomConvertHdl(Link::Create<&Custom::Converted>(&aCustom));
  aField.SetText("3 dozen");
  aField.Reformat();
  EXPECT_EQ(S(aField.GetText()), "3.0 pc");
  EXPECT_EQ(aCustom.aTyped, std::vector<std::string>{"DOZEN"});
  EXPECT_TRUE(aField.GetTypedUnitText().IsEmpty());
  MetricBox aBox(&aRoot, 0);
  aBox.SetInternational(CommaSettings());
  aBox.SetUnit(FUNIT_MM);
  aBox.InsertValue(2, FUNIT_CM);
  EXPECT_EQ(S(aBox.GetEntry(0)), "20mm");
  EXPECT_EQ(aBox.GetValue(0, FUNIT_CM), 2);
  EXPECT_EQ(aBox.GetValuePos(20), 0);
  aBox.RemoveValue(2, FUNIT_CM);
  EXPECT_EQ(aBox.GetEntryCount(), 0);
}

}  // namespace
