// MqScript: a macro script of the runtime's line-based language, read and checked whole before
// anything runs. One statement a line; words are separated by blanks, a text is written in
// double quotes ("" inside one stands for a quote), "#" outside a text starts a comment.
//
//   .Slot [ARG...]            calls a slot of the application by its macro name
//   NAME.Method [ARG...]      calls a method of the object in the variable NAME
//   print EXPR                prints the value
//   set NAME = EXPR           keeps the value in the variable NAME
//   strings NAME              makes a new "Strings" object in the variable NAME
//   while EXPR ... end        repeats the lines between while the value is true
//   expect VALUE              the value of the line before must read as VALUE (a word
//                             that names no variable is a text: expect TRUE)
//
// EXPR is a call as above, a text, a whole number or a variable; an argument is a text, a
// number or a variable. The value of a line is what its call, print or set gave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kutils/string.h"

enum class MqStatementKind : uint8_t { Call, Print, Set, Strings, While, End, Expect };

// A literal or a variable.
struct MqOperand {
  enum class Kind : uint8_t { Text, Number, Variable };
  Kind eKind = Kind::Text;
  String aText;
  int32_t nNumber = 0;
};

struct MqExpression {
  enum class Kind : uint8_t { Operand, Slot, Method };
  Kind eKind = Kind::Operand;
  MqOperand aOperand;  // Operand
  String aName;        // the slot's macro name, or the variable of a method call
  String aMethod;      // Method
  std::vector<MqOperand> aArgs;
};

struct MqStatement {
  MqStatementKind eKind = MqStatementKind::Call;
  uint32_t nLine = 0;          // from 1
  String aName;                // Set, Strings
  MqExpression aExpression;    // Call, Print, Set, While
  MqOperand aExpected;         // Expect
  uint32_t nPartner = 0;       // While: the position of its end; End: of its while
};

class MqScript {
 public:
  // The lines a script may have, and the characters of a line.
  static constexpr uint32_t MAX_LINES = 65535;
  static constexpr uint32_t MAX_LINE = 4096;

  // Reads the whole text; false with a message naming the line ("line 3: ...") when a line
  // is not a statement, a text is not closed, a while has no end (or an end no while), a
  // variable is used before a line made it, or the text is too long.
  [[nodiscard]] bool Read(const char* pText, size_t nSize, String& rMessage);
  const std::vector<MqStatement>& GetStatements() const { return aStatements; }

 private:
  std::vector<MqStatement> aStatements;
};
