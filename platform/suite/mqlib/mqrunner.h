// MqRunner: runs a checked macro script in the application's task. Slot calls go through the
// framework's macro-facing dispatch of the current shell chain, methods to the object a
// variable holds, "strings" to the manager's object factories; each "print" line goes to the
// output. A run stops at the first failure with a message naming the line: a call that answers
// a macro error, an unmet "expect", a method called on a variable without an object, or a loop
// that has run more steps than a script may take.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "mqlib/mqscript.h"
#include "mqlib/mqvariable.h"

class MqRunner {
 public:
  // The statements a run may take, loops counted each time round.
  static constexpr uint32_t MAX_STEPS = 1000000;

  explicit MqRunner(std::function<void(const String&)> aOutput);

  // True when the script ran to its end; false with rMessage ("line 4: ...").
  [[nodiscard]] bool Run(const MqScript& rScript, String& rMessage);
  // A variable's value after the run (empty when it was never set).
  MqVariable GetVariable(const String& rName) const;

 private:
  bool Evaluate(const MqExpression& rExpr, MqVariable& rValue, std::string& rWhy);
  MqVariable Value(const MqOperand& rOperand) const;

  std::function<void(const String&)> aPrint;
  std::map<std::string, MqVariable> aVariables;
};
