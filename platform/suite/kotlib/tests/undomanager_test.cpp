/*
 * Runs UndoManager against a plain vector of numbers, so that a lost step or a wrong order shows
 * as a wrong document. The table test turns short text steps into calls on the manager, then
 * compares the document and both counts. Two more tests cover a step that calls back into the
 * manager while it runs, and a look at the next step and its type. The steps keep references to
 * the test's own variables, so they must not run after these are gone.
 */
#include "kotlib/undomanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each step is a number; the document is the list of numbers done.
class NumberAction : public UndoAction {
 public:
  // Only records the step: the caller has already put the number into the document.
  NumberAction(std::vector<int>& rNewDoc, int nNewValue) : rDoc(rNewDoc), nValue(nNewValue) {}
  void Undo() override {
    // Leaves Undo at once on an empty document, where back() and pop_back() would be undefined.
    ASSERT_FALSE(rDoc.empty());
    // Steps must be undone last first, so the number at the end has to be this step's own.
    EXPECT_EQ(rDoc.back(), nValue);
    rDoc.pop_back();
  }
  void Redo() override { rDoc.push_back(nValue); }

  static TypeId StaticType() {
    // The address of this static is the type's identity; its value is not used.
    static const char c = 0;
    return &c;
  }
  bool IsA(TypeId aType) const override { return aType == StaticType() || UndoAction::IsA(aType); }

 private:
  std::vector<int>& rDoc;
  int nValue;
};

// Steps of a table: "aN" does and adds step N, "u" undoes, "r" redoes, "c" clears; then the
// expected document and the counts of undo and redo steps.
struct UndoCase {
  const char* pName;
  uint16_t nDepth;
  std::vector<std::string> aSteps;
  std::vector<int> aDoc;
  uint16_t nUndo;
  uint16_t nRedo;
};

// GoogleTest finds this by its name and argument type, and shows the case's name in place of its
// raw bytes.
void PrintTo(const UndoCase& r, std::ostream* pOut) { *pOut << r.pName; }

class UndoTable : public testing::TestWithParam<UndoCase> {};

// In "AddAfterUndoDropsRedo" two undos leave {1} with steps 2 and 3 to redo; adding 4 drops those,
// which gives {1, 4}, two undo steps and no redo step.
TEST_P(UndoTable, Steps) {
  const UndoCase& r = GetParam();
  UndoManager aManager(r.nDepth);
  std::vector<int> aDoc;
  for (const std::string& s : r.aSteps) {
    if (s[0] == 'a') {
      const int n = std::stoi(s.substr(1));
      // The document changes before the step is handed over, as the manager does not run a step it
      // is given. With depth 0 the number therefore stays although the step is refused.
      aDoc.push_back(n);
      const bool bAdded = aManager.AddUndoAction(std::make_unique<NumberAction>(aDoc, n));
      EXPECT_EQ(bAdded, r.nDepth != 0);
    } else if (s == "u") {
      // Asked before the call, because Undo itself moves the counts.
      const bool bCan = aManager.HasUndoStep();
      EXPECT_EQ(aManager.Undo(), bCan);
    } else if (s == "r") {
      const bool bCan = aManager.HasRedoStep();
      EXPECT_EQ(aManager.Redo(), bCan);
    } else if (s == "c") {
      aManager.Clear();
    }
  }
  EXPECT_EQ(aDoc, r.aDoc);
  EXPECT_EQ(aManager.GetUndoActionCount(), r.nUndo);
  EXPECT_EQ(aManager.GetRedoActionCount(), r.nRedo);
  EXPECT_EQ(aManager.HasUndoStep(), r.nUndo > 0);
  EXPECT_EQ(aManager.HasRedoStep(), r.nRedo > 0);
}

std::vector<std::string> AddSteps(int nCount) {
  std::vector<std::string> a;
  for (int n = 1; n <= nCount; ++n) a.push_back("a" + std::to_string(n));
  return a;
}

std::vector<int> Range(int nFrom, int nTo) {
  std::vector<int> a;
  for (int n = nFrom; n <= nTo; ++n) a.push_back(n);
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoTable,
    testing::Values(
        UndoCase{"UndoRedo", 20, {"a1", "a2", "u", "u", "r"}, {1}, 1, 1},
        UndoCase{"NothingToUndoOrRedo", 20, {"u", "r", "a1", "r"}, {1}, 1, 0},
        UndoCase{"AddAfterUndoDropsRedo", 20, {"a1", "a2", "a3", "u", "u", "a4"}, {1, 4}, 2, 0},
        UndoCase{"ClearDropsBoth", 20, {"a1", "a2", "u", "c"}, {1}, 0, 0},
        UndoCase{"DepthTwentyLetsTheOldestFallOut",
                 20,
                 [] {
                   auto a = AddSteps(21);
                   // 21 steps at depth 20 push out step 1. The first 20 undos take back 21 down to
                   // 2, and the other five find nothing and return false.
                   for (int n = 0; n < 25; ++n) a.push_back("u");
                   return a;
                 }(),
                 {1},  // step 1 fell out: it can no longer be undone
                 0,
                 20},
        UndoCase{"DepthOne", 1, {"a1", "a2", "u", "u"}, {1}, 0, 1},
        UndoCase{"DepthZeroKeepsNothing", 0, {"a1", "u"}, {1}, 0, 0},
        UndoCase{"RedoAllAfterUndoAll", 20,
                 [] {
                   auto a = AddSteps(3);
                   // The fourth "r" has nothing left to redo and must change nothing.
                   a.insert(a.end(), {"u", "u", "u", "r", "r", "r", "r"});
                   return a;
                 }(),
                 Range(1, 3), 3, 0}),
    [](const testing::TestParamInfo<UndoCase>& r) { return std::string(r.param.pName); });

// A step that adds another, or undoes again, while it is undone: the manager keeps its lists.
class ReentrantAction : public UndoAction {
 public:
  ReentrantAction(UndoManager& rNewManager, int& rNewCalls)
      : rManager(rNewManager), rCalls(rNewCalls) {}
  void Undo() override { Reenter(); }
  void Redo() override { Reenter(); }

 private:
  // Tries each changing call from inside a running step. Clear returns nothing, so only the counts
  // checked afterwards show that it was refused; had it worked, it would have deleted the step
  // that is running.
  void Reenter() {
    ++rCalls;
    EXPECT_FALSE(rManager.AddUndoAction(std::make_unique<ReentrantAction>(rManager, rCalls)));
    EXPECT_FALSE(rManager.Undo());
    EXPECT_FALSE(rManager.Redo());
    rManager.Clear();
  }
  UndoManager& rManager;
  int& rCalls;
};

TEST(UndoManager, AStepCannotChangeTheListsWhileItRuns) {
  UndoManager aManager(20);
  int nCalls = 0;
  ASSERT_TRUE(aManager.AddUndoAction(std::make_unique<ReentrantAction>(aManager, nCalls)));
  ASSERT_TRUE(aManager.AddUndoAction(std::make_unique<ReentrantAction>(aManager, nCalls)));
  EXPECT_TRUE(aManager.Undo());
  EXPECT_EQ(aManager.GetUndoActionCount(), 1);
  EXPECT_EQ(aManager.GetRedoActionCount(), 1);
  EXPECT_TRUE(aManager.Redo());
  // One call from Undo and one from Redo: the refused nested calls must not reach a step.
  EXPECT_EQ(nCalls, 2);
  EXPECT_EQ(aManager.GetUndoActionCount(), 2);
}

TEST(UndoManager, TheNextStepsAndTheirTypes) {
  UndoManager aManager(20);
  std::vector<int> aDoc;
  EXPECT_EQ(aManager.GetUndoAction(), nullptr);
  ASSERT_TRUE(aManager.AddUndoAction(std::make_unique<NumberAction>(aDoc, 1)));
  // A null step is refused and leaves the step added before it as the next to undo.
  EXPECT_FALSE(aManager.AddUndoAction(nullptr));
  ASSERT_NE(aManager.GetUndoAction(), nullptr);
  EXPECT_TRUE(aManager.GetUndoAction()->IsA(NumberAction::StaticType()));
  EXPECT_TRUE(aManager.GetUndoAction()->IsA(UndoAction::StaticType()));
  EXPECT_EQ(aManager.GetRedoAction(), nullptr);
}

}  // namespace
