// The macro scripts: what the reader accepts and refuses (with the line named), and a run's
// variables, methods, loops, expectations and failures over objects of the tests' own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kotlib/generalitem.h"
#include "mqlib/mqerror.h"
#include "mqlib/mqmanager.h"
#include "mqlib/mqrunner.h"
#include "mqlib/mqscript.h"
#include "tavfrm/macroshellobject.h"

namespace {

// Runs a table of scripts through the reader and compares the whole message, line number included,
// so a change of wording in Read or LineReader must be made here too.
TEST(MqScript, TheReaderRefusesWhatIsNoStatementAndNamesTheLine) {
  struct Case {
    const char* pText;
    const char* pMessage;  // null: accepted
  };
  const Case aCases[] = {
      {"", nullptr},
      {"# only a comment\n\n   \n", nullptr},
      {".EnterWait\r\nprint .IsWait # comment\n", nullptr},
      {"set a = \"x \"\"y\"\"\"\nprint a\nexpect \"x \"\"y\"\"\"\n", nullptr},
      {"strings s\ns.Add \"a\" 2 s\nprint s.Item 1\nexpect a\n", nullptr},
      {"while .IsWait\n  while .IsWait\n  end\nend\n", nullptr},
      {"print \"open\n", "line 1: a text is not closed"},
      {"\n\nfrobnicate\n", "line 3: \"frobnicate\" is no statement"},
      {"print\n", "line 1: a value is missing"},
      {"print 1 2\n", "line 1: a value takes no arguments"},
      {"print x\n", "line 1: the variable x is not set before"},
      {"x.Add 1\n", "line 1: the variable x is not set before"},
      {"print x\nset x = 1\n", "line 1: the variable x is not set before"},
      {"set x 1\n", "line 1: set takes a variable, \"=\" and a value"},
      {"set 9 = 1\n", "line 1: set takes a variable, \"=\" and a value"},
      {"strings\n", "line 1: strings takes one variable"},
      {"strings a b\n", "line 1: strings takes one variable"},
      {"end\n", "line 1: end without while"},
      {"print 1\nwhile .IsWait\nprint 2\n", "line 2: while without end"},
      {"while .IsWait\nend now\n", "line 2: end takes nothing"},
      {"expect\n", "line 1: expect takes one value"},
      {"print .Slot$\n", "line 1: \".Slot$\" is no text, number or variable"},
      {"strings s\ns.9 1\n", "line 2: \"s.9\" is no call"},
      {"print 99999999999\n", "line 1: \"99999999999\" is no text, number or variable"},
  };
  for (const Case& c : aCases) {
    // Puts the script's text into the failure output, since all rows share the same checks.
    SCOPED_TRACE(c.pText);
    MqScript aScript;
    String aMessage;
    const std::string aText = c.pText;
    const bool bRead = aScript.Read(aText.data(), aText.size(), aMessage);
    EXPECT_EQ(bRead, c.pMessage == nullptr);
    if (c.pMessage) {
      EXPECT_EQ(std::string(aMessage.GetStr()), c.pMessage);
      // A refused script must leave no statements, even when the lines before the bad one were
      // fine.
      EXPECT_TRUE(aScript.GetStatements().empty());
    }
  }
  // A zero byte and lines beyond the limits are refused, not cut.
  const std::string aZero("print 1\nprint \0\n", 16);
  MqScript aScript;
  String aMessage;
  // The length given for aZero is needed, because a plain C string would stop at the zero byte: 8
  // characters for the first line, 6 for the second up to the zero, then the zero and the newline
  // make 16.
  EXPECT_FALSE(aScript.Read(aZero.data(), aZero.size(), aMessage));
  EXPECT_EQ(std::string(aMessage.GetStr()), "line 2: the line holds a zero byte");
  // The 4096 letters alone would just fit; the word, the blank and the two quotes bring the line
  // to 4104.
  const std::string aLong = "print \"" + std::string(MqScript::MAX_LINE, 'x') + "\"";
  EXPECT_FALSE(aScript.Read(aLong.data(), aLong.size(), aMessage));
  EXPECT_EQ(std::string(aMessage.GetStr()), "line 1: the line is too long");
}

// A counter the scripts make with "strings": Next answers the count and lowers it; Fail sets
// the runtime's error.
class Counter final : public MacroShellObject {
 public:
  // The class name matches the one the runner asks the manager for in a strings line.
  Counter() : MacroShellObject(String("Strings"), nullptr, nullptr) {}
  uint32_t Call(const String& rName, std::span<const PoolItem* const> aArgs,
                std::unique_ptr<PoolItem>& rpResult) override {
    if (rName == String("Start") && aArgs.size() == 1 && aArgs[0]) {
      nCount = MqVariable::FromItem(aArgs[0]).GetLong();
      return 0;
    }
    if (rName == String("Next")) {
      // The item takes the count before it is lowered: after Start 3 the answers are 3, 2, 1, 0
      // and then 0 again, so a while over Next makes three rounds.
      rpResult = std::make_unique<GeneralItem>(0, nCount);
      if (nCount > 0) --nCount;
      return 0;
    }
    // Unknown names end here, and so does Start without exactly one argument. The runner turns
    // this number into the message the test below compares.
    return MQ_ERROR_BAD_ARGUMENT;
  }
  int32_t nCount = 0;
};

class CounterFactory final : public MqObjectFactory {
 public:
  // The bare pointer passes to the caller, which must delete it; other class names get null.
  MacroShellObject* Create(const String& rName) override {
    return rName == String("Strings") ? new Counter : nullptr;
  }
};

// Folds the outcomes into one string: "ran", or the message of the reader or of the runner. Each
// call makes a new runner, so no variable passes from one script to the next, but rPrinted is only
// added to and never cleared here.
std::string RunScript(const char* pText, std::vector<std::string>& rPrinted) {
  MqScript aScript;
  String aMessage;
  const std::string aText = pText;
  if (!aScript.Read(aText.data(), aText.size(), aMessage)) return aMessage.GetStr();
  MqRunner aRunner([&rPrinted](const String& r) { rPrinted.push_back(r.GetStr()); });
  return aRunner.Run(aScript, aMessage) ? "ran" : aMessage.GetStr();
}

TEST(MqRunner, VariablesMethodsLoopsAndExpectationsRunInOrder) {
  // The manager must exist before the factory is added, as a factory without one is dropped. It is
  // local, so it is gone again for the next test.
  MqManager aManager;
  MqManager::AddObjectFactory(std::make_unique<CounterFactory>());
  std::vector<std::string> aPrinted;
  // The while uses up 3, 2 and 1 for three rounds and stops at 0. The print after it calls Next
  // once more and gets 0 again, which expect then finds as the value of that print.
  EXPECT_EQ(RunScript("strings c\nc.Start 3\nwhile c.Next\n  print \"round\"\nend\nprint c.Next\n"
                "expect 0\nset t = \"a b\"\nprint t\nexpect \"a b\"\nset n = 12\nprint n\n"
                "expect 12\n",
                aPrinted),
            "ran");
  EXPECT_EQ(aPrinted, (std::vector<std::string>{"round", "round", "round", "0", "a b", "12"}));
  aPrinted.clear();
  EXPECT_EQ(RunScript("set x = 1\nexpect 2\nprint \"never\"\n", aPrinted),
            "line 2: expected \"2\", got \"1\"");
  EXPECT_EQ(RunScript("strings c\nc.Unknown\n", aPrinted),
            "line 2: c.Unknown failed with macro error 21788");
  // The variable is known to the reader, so the script is accepted; only the run finds that it
  // holds a number and no object.
  EXPECT_EQ(RunScript("set c = 1\nc.Next\n", aPrinted), "line 2: c holds no object");
  EXPECT_EQ(RunScript("strings c\nc.Start 1\nwhile 1\n  print 1\nend\n", aPrinted),
            "line 5: the script runs too long");
}

TEST(MqRunner, WithoutAManagerNoObjectIsMade) {
  std::vector<std::string> aPrinted;
  // This must come before aManager is made below, since the message depends on there being no
  // manager.
  EXPECT_EQ(RunScript("strings s\n", aPrinted), "line 1: no Strings object can be made");
  // A factory handed over without a manager is dropped.
  MqManager::AddObjectFactory(std::make_unique<CounterFactory>());
  MqManager aManager;
  // The count shows that the early factory was not kept for a manager made later.
  EXPECT_EQ(aManager.GetObjectFactoryCount(), 0);
  EXPECT_EQ(MqManager::Get(), &aManager);
}

TEST(MqVariable, TextsNumbersAndFlagsConvert) {
  int32_t n = 0;
  // Blanks on both sides and a sign are accepted together.
  EXPECT_TRUE(MqVariable::Text(String(" -12 ")).ReadsAsNumber(n));
  EXPECT_EQ(n, -12);
  // 2147483648 is one above the largest value; "--1" fails because a second sign is no digit.
  for (const char* p : {"", "x", "1x", "2147483648", "--1", "+"})
    EXPECT_FALSE(MqVariable::Text(String(p)).ReadsAsNumber(n)) << p;
  // The smallest value has no positive partner in 32 bits, so this guards the wider limit in
  // MqParseNumber.
  EXPECT_TRUE(MqVariable::Text(String("-2147483648")).ReadsAsNumber(n));
  EXPECT_EQ(n, INT32_MIN);
  EXPECT_EQ(MqVariable::Text(String("x")).GetType(), MQ_TYPE_TEXT);
  EXPECT_EQ(std::string(MqVariable::Bool(true).GetText().GetStr()), "TRUE");
  // The text "no" is true because only an empty text, a zero and FALSE count as false, and -1 is
  // true because any number but 0 is.
  for (const auto& [aValue, bTrue] :
       std::vector<std::pair<MqVariable, bool>>{{MqVariable::Text(String("FALSE")), false},
                                                {MqVariable::Text(String("0")), false},
                                                {MqVariable::Text(String("")), false},
                                                {MqVariable::Text(String("no")), true},
                                                {MqVariable::Long(-1), true},
                                                {MqVariable(), false}})
    EXPECT_EQ(aValue.IsTrue(), bTrue) << aValue.GetText().GetStr();
  // The value goes out as an item and comes back; the 3 is the item's id and must not mix with the
  // value 7.
  const std::unique_ptr<PoolItem> pItem = MqVariable::Long(7).MakeItem(3);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->Which(), 3);
  EXPECT_EQ(MqVariable::FromItem(pItem.get()).GetLong(), 7);
  EXPECT_EQ(MqVariable::FromItem(nullptr).GetType(), MQ_TYPE_EMPTY);
}

}  // namespace
