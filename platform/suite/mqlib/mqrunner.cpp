/*
 * Runs the statements of a script one by one, with a position that loops can set back and a
 * variable map that later lines read. Run hands an expression to Evaluate, which turns the
 * arguments into items, makes the call and turns the result item back into a variable. The latest
 * value a call, print, set or strings line gave is kept for expect. The script must come from a
 * successful MqScript::Read, since the partner positions of while and end are used unchecked.
 */
#include "mqlib/mqrunner.h"

#include <memory>
#include <vector>

#include "kotlib/poolitem.h"
#include "mqlib/mqerror.h"
#include "mqlib/mqmanager.h"
#include "tavfrm/macroshellobject.h"

namespace {

std::string Text(const String& r) { return std::string(r.GetStr()); }

}  // namespace

MqRunner::MqRunner(std::function<void(const String&)> aOutput) : aPrint(std::move(aOutput)) {}

MqVariable MqRunner::GetVariable(const String& rName) const {
  // A variable set only inside a loop that never ran passes the reader but is missing here, so it
  // reads as empty.
  const auto it = aVariables.find(Text(rName));
  return it == aVariables.end() ? MqVariable() : it->second;
}

MqVariable MqRunner::Value(const MqOperand& rOperand) const {
  switch (rOperand.eKind) {
    case MqOperand::Kind::Text: return MqVariable::Text(rOperand.aText);
    case MqOperand::Kind::Number: return MqVariable::Long(rOperand.nNumber);
    case MqOperand::Kind::Variable: return GetVariable(rOperand.aText);
  }
  return MqVariable();
}

bool MqRunner::Evaluate(const MqExpression& rExpr, MqVariable& rValue, std::string& rWhy) {
  if (rExpr.eKind == MqExpression::Kind::Operand) {
    rValue = Value(rExpr.aOperand);
    return true;
  }
  std::vector<std::unique_ptr<PoolItem>> aItems;
  std::vector<const PoolItem*> aArgs;
  for (const MqOperand& r : rExpr.aArgs) {
    // aItems owns the items and aArgs points to them; when aItems grows, only the owners move, so
    // the pointers stay good.
    aItems.push_back(Value(r).MakeItem(0));
    if (!aItems.back()) {
      rWhy = "no memory for the arguments";
      return false;
    }
    aArgs.push_back(aItems.back().get());
  }
  std::unique_ptr<PoolItem> pResult;
  uint32_t nError = 0;
  std::string aCalled;
  if (rExpr.eKind == MqExpression::Kind::Slot) {
    aCalled = Text(rExpr.aName);
    MacroShellObject aChain(nullptr);
    nError = aChain.Call(rExpr.aName, aArgs, pResult);
  } else {
    aCalled = Text(rExpr.aName) + "." + Text(rExpr.aMethod);
    // The copy that GetVariable returns is gone after this line; the object lives on because
    // aVariables still shares it.
    MacroShellObject* pObject = GetVariable(rExpr.aName).GetObject();
    if (!pObject) {
      rWhy = Text(rExpr.aName) + " holds no object";
      return false;
    }
    MqResetError();
    nError = pObject->Call(rExpr.aMethod, aArgs, pResult);
  }
  if (nError) {
    rWhy = aCalled + " failed with macro error " + std::to_string(nError);
    return false;
  }
  rValue = MqVariable::FromItem(pResult.get());
  return true;
}

bool MqRunner::Run(const MqScript& rScript, String& rMessage) {
  const std::vector<MqStatement>& rAll = rScript.GetStatements();
  MqVariable aLast;
  uint32_t nSteps = 0;
  for (size_t nPos = 0; nPos < rAll.size(); ++nPos) {
    const MqStatement& r = rAll[nPos];
    std::string aWhy;
    auto Fail = [&]() {
      rMessage = String(("line " + std::to_string(r.nLine) + ": " + aWhy).c_str());
      return false;
    };
    if (++nSteps > MAX_STEPS) {
      aWhy = "the script runs too long";
      return Fail();
    }
    switch (r.eKind) {
      case MqStatementKind::Call:
      case MqStatementKind::Print:
        if (!Evaluate(r.aExpression, aLast, aWhy)) return Fail();
        if (r.eKind == MqStatementKind::Print && aPrint) aPrint(aLast.GetText());
        break;
      case MqStatementKind::Set:
        if (!Evaluate(r.aExpression, aLast, aWhy)) return Fail();
        // Run does not clear aVariables, so a second run of the same runner starts with these
        // values.
        aVariables[Text(r.aName)] = aLast;
        break;
      case MqStatementKind::Strings: {
        MqManager* pManager = MqManager::Get();
        std::shared_ptr<MacroShellObject> pObject =
            pManager ? pManager->CreateObject(String("Strings")) : nullptr;
        if (!pObject) {
          aWhy = "no Strings object can be made";
          return Fail();
        }
        aLast = MqVariable::Object(std::move(pObject));
        aVariables[Text(r.aName)] = aLast;
        break;
      }
      case MqStatementKind::While: {
        // The condition has a variable of its own and leaves aLast alone, so an expect that opens
        // the loop's body sees, on the first round, the value from before the while.
        MqVariable aTruth;
        if (!Evaluate(r.aExpression, aTruth, aWhy)) return Fail();
        if (!aTruth.IsTrue()) nPos = r.nPartner;  // past its end
        break;
      }
      case MqStatementKind::End:
        // For a while at position 0 this wraps to the largest size_t, and the ++nPos of the loop
        // brings it back to 0.
        nPos = size_t{r.nPartner} - 1;  // back to its while (the loop's step comes next)
        break;
      case MqStatementKind::Expect: {
        const String aWanted = Value(r.aExpected).GetText();
        const String aGot = aLast.GetText();
        if (aWanted != aGot) {
          aWhy = "expected \"" + Text(aWanted) + "\", got \"" + Text(aGot) + "\"";
          return Fail();
        }
        break;
      }
    }
  }
  return true;
}
