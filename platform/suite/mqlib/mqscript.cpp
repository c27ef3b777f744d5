/*
 * Turns the text of a macro script into a list of checked statements in one pass from top to
 * bottom. Read cuts out a line, Split makes tokens of it, and a LineReader turns the tokens into
 * operands and expressions. Two lists live across the lines: the variables made so far, which
 * decide whether a name may be used, and the stack of open whiles, which links a while with its
 * end by position. The first error empties the statement list, so a caller gets the whole script
 * or nothing.
 */
#include "mqlib/mqscript.h"

#include <string>
#include <string_view>

#include "mqlib/mqvariable.h"

namespace {

// bQuoted keeps "12" in quotes a text while a bare 12 becomes a number, and it lets an empty text
// count as a token.
struct Token {
  bool bQuoted = false;
  std::string aText;
};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

bool IsName(std::string_view a) {
  if (a.empty() || !IsNameStart(a[0])) return false;
  for (const char c : a)
    if (!IsNameChar(c)) return false;
  return true;
}

// A slot's macro name: a point, then letters, digits, points and underscores.
bool IsSlotName(std::string_view a) {
  // A point alone is too short to be a name. A digit may follow the point, unlike in a variable's
  // name.
  if (a.size() < 2 || a[0] != '.') return false;
  for (const char c : a.substr(1))
    if (!IsNameChar(c) && c != '.') return false;
  return true;
}

// Quotes and "#" end a word even without a blank before them, so a"b" gives two tokens, the word a
// and the text b.
bool Split(std::string_view aLine, std::vector<Token>& rTokens, std::string& rWhy) {
  size_t n = 0;
  while (n < aLine.size()) {
    const char c = aLine[n];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++n;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token aToken;
      aToken.bQuoted = true;
      for (++n;; ++n) {
        if (n >= aLine.size()) {
          rWhy = "a text is not closed";
          return false;
        }
        if (aLine[n] == '"') {
          // A doubled quote stands for one quote and the text goes on: "x ""y""" reads as x "y",
          // where the last of the three quotes at the end closes it.
          if (n + 1 < aLine.size() && aLine[n + 1] == '"') {
            aToken.aText += '"';
            ++n;
            continue;
          }
          ++n;
          break;
        }
        aToken.aText += aLine[n];
      }
      rTokens.push_back(std::move(aToken));
    } else {
      Token aToken;
      while (n < aLine.size() && aLine[n] != ' ' && aLine[n] != '\t' && aLine[n] != '\r' &&
             aLine[n] != '"' && aLine[n] != '#')
        aToken.aText += aLine[n++];
      rTokens.push_back(std::move(aToken));
    }
  }
  return true;
}

// Reads the tokens of one line. It only refers to the tokens and the variable list, so both must
// outlive it.
class LineReader {
 public:
  LineReader(const std::vector<Token>& rTokens, std::vector<std::string>& rVariables)
      : rToks(rTokens), rVars(rVariables) {}

  bool IsKnown(const std::string& rName) const {
    for (const std::string& r : rVars)
      if (r == rName) return true;
    return false;
  }

  // bWordsAreTexts: a word that names no variable is a text (what "expect" compares with).
  bool Operand(size_t nPos, MqOperand& rOperand, std::string& rWhy,
               bool bWordsAreTexts = false) const {
    // nPos must be a valid position; Expression and Read check the token count before they call.
    const Token& r = rToks[nPos];
    if (r.bQuoted) {
      rOperand.eKind = MqOperand::Kind::Text;
      rOperand.aText = String(r.aText.c_str());
      return true;
    }
    int32_t nNumber = 0;
    rOperand.aText = String(r.aText.c_str());
    // The number comes first, even where words are texts: expect 007 compares with "7", while
    // expect "007" in quotes keeps the zeros.
    if (MqParseNumber(rOperand.aText, nNumber)) {
      rOperand.eKind = MqOperand::Kind::Number;
      rOperand.nNumber = nNumber;
      return true;
    }
    if (bWordsAreTexts && !IsKnown(r.aText)) {
      rOperand.eKind = MqOperand::Kind::Text;
      return true;
    }
    if (!IsName(r.aText)) {
      rWhy = "\"" + r.aText + "\" is no text, number or variable";
      return false;
    }
    if (!IsKnown(r.aText)) {
      rWhy = "the variable " + r.aText + " is not set before";
      return false;
    }
    rOperand.eKind = MqOperand::Kind::Variable;
    return true;
  }

  // The tokens from nPos on as one expression.
  bool Expression(size_t nPos, MqExpression& rExpr, std::string& rWhy) const {
    if (nPos >= rToks.size()) {
      rWhy = "a value is missing";
      return false;
    }
    const Token& rHead = rToks[nPos];
    // For s.Item the point is at 1, which leads to the method branch. A word that starts with a
    // point but is no slot name, such as .Slot$, has it at 0 and ends up in Operand, which refuses
    // it.
    const size_t nDot = rHead.bQuoted ? std::string::npos : rHead.aText.find('.');
    if (!rHead.bQuoted && IsSlotName(rHead.aText)) {
      rExpr.eKind = MqExpression::Kind::Slot;
      rExpr.aName = String(rHead.aText.c_str());
    } else if (nDot != std::string::npos && nDot > 0) {
      const std::string aVar = rHead.aText.substr(0, nDot);
      const std::string aMethod = rHead.aText.substr(nDot + 1);
      // The method is all that follows the first point, so s.a.b fails here on "a.b", and 1.5
      // fails on "1": the language has no numbers with a fraction.
      if (!IsName(aVar) || !IsName(aMethod)) {
        rWhy = "\"" + rHead.aText + "\" is no call";
        return false;
      }
      if (!IsKnown(aVar)) {
        rWhy = "the variable " + aVar + " is not set before";
        return false;
      }
      rExpr.eKind = MqExpression::Kind::Method;
      rExpr.aName = String(aVar.c_str());
      rExpr.aMethod = String(aMethod.c_str());
    } else {
      rExpr.eKind = MqExpression::Kind::Operand;
      if (!Operand(nPos, rExpr.aOperand, rWhy)) return false;
      if (nPos + 1 < rToks.size()) {
        rWhy = "a value takes no arguments";
        return false;
      }
      return true;
    }
    for (size_t n = nPos + 1; n < rToks.size(); ++n) {
      MqOperand aArg;
      if (!Operand(n, aArg, rWhy)) return false;
      rExpr.aArgs.push_back(std::move(aArg));
    }
    return true;
  }

 private:
  const std::vector<Token>& rToks;
  std::vector<std::string>& rVars;
};

}  // namespace

bool MqScript::Read(const char* pText, size_t nSize, String& rMessage) {
  aStatements.clear();
  std::vector<std::string> aVariables;
  std::vector<uint32_t> aOpen;  // the positions of whiles without their end yet
  // A null pText counts as an empty script, whatever nSize says.
  const std::string_view aAll(pText, pText ? nSize : 0);
  uint32_t nLine = 0;
  size_t nStart = 0;
  // nLine is taken by reference, so the message names the line that is current when Fail is
  // called.
  auto Fail = [&](const std::string& rWhy) {
    rMessage = String(("line " + std::to_string(nLine) + ": " + rWhy).c_str());
    aStatements.clear();
    return false;
  };
  while (nStart < aAll.size()) {
    size_t nEnd = aAll.find('\n', nStart);
    if (nEnd == std::string_view::npos) nEnd = aAll.size();
    const std::string_view aLine = aAll.substr(nStart, nEnd - nStart);
    // This may go one past the size when the last line has no newline; the loop test then ends the
    // reading before the next substr.
    nStart = nEnd + 1;
    if (++nLine > MAX_LINES) return Fail("the script has too many lines");
    if (aLine.size() > MAX_LINE) return Fail("the line is too long");
    // The words become Strings through c_str(), which would cut them at a zero byte without
    // notice.
    if (aLine.find('\0') != std::string_view::npos) return Fail("the line holds a zero byte");
    std::vector<Token> aTokens;
    std::string aWhy;
    if (!Split(aLine, aTokens, aWhy)) return Fail(aWhy);
    if (aTokens.empty()) continue;
    MqStatement aStatement;
    aStatement.nLine = nLine;
    LineReader aReader(aTokens, aVariables);
    // A first token in quotes reads as an empty word here, so it matches no keyword and is refused
    // in the last branch.
    const std::string& rWord = aTokens[0].bQuoted ? std::string() : aTokens[0].aText;
    if (rWord == "print") {
      aStatement.eKind = MqStatementKind::Print;
      if (!aReader.Expression(1, aStatement.aExpression, aWhy)) return Fail(aWhy);
    } else if (rWord == "set") {
      aStatement.eKind = MqStatementKind::Set;
      if (aTokens.size() < 4 || aTokens[1].bQuoted || !IsName(aTokens[1].aText) ||
          aTokens[2].bQuoted || aTokens[2].aText != "=")
        return Fail("set takes a variable, \"=\" and a value");
      if (!aReader.Expression(3, aStatement.aExpression, aWhy)) return Fail(aWhy);
      aStatement.aName = String(aTokens[1].aText.c_str());
      // The name is added only after the value was read, so set x = x is refused unless an earlier
      // line made x. The check follows the order of the lines, not of the run.
      if (!aReader.IsKnown(aTokens[1].aText)) aVariables.push_back(aTokens[1].aText);
    } else if (rWord == "strings") {
      aStatement.eKind = MqStatementKind::Strings;
      if (aTokens.size() != 2 || aTokens[1].bQuoted || !IsName(aTokens[1].aText))
        return Fail("strings takes one variable");
      aStatement.aName = String(aTokens[1].aText.c_str());
      if (!aReader.IsKnown(aTokens[1].aText)) aVariables.push_back(aTokens[1].aText);
    } else if (rWord == "while") {
      aStatement.eKind = MqStatementKind::While;
      if (!aReader.Expression(1, aStatement.aExpression, aWhy)) return Fail(aWhy);
      // This is the position the while gets when it is pushed below.
      aOpen.push_back(static_cast<uint32_t>(aStatements.size()));
    } else if (rWord == "end") {
      aStatement.eKind = MqStatementKind::End;
      if (aTokens.size() != 1) return Fail("end takes nothing");
      if (aOpen.empty()) return Fail("end without while");
      aStatement.nPartner = aOpen.back();
      // Both partners are positions in aStatements, not line numbers. With a while at 2, one line
      // in its body and the end at 4, the while gets 4 and the end gets 2.
      aStatements[aOpen.back()].nPartner = static_cast<uint32_t>(aStatements.size());
      aOpen.pop_back();
    } else if (rWord == "expect") {
      aStatement.eKind = MqStatementKind::Expect;
      if (aTokens.size() != 2) return Fail("expect takes one value");
      if (!aReader.Operand(1, aStatement.aExpected, aWhy, true)) return Fail(aWhy);
    } else {
      aStatement.eKind = MqStatementKind::Call;
      // Only a call stands as a statement of its own.
      if (aTokens[0].bQuoted || aTokens[0].aText.find('.') == std::string::npos)
        return Fail("\"" + aTokens[0].aText + "\" is no statement");
      if (!aReader.Expression(0, aStatement.aExpression, aWhy)) return Fail(aWhy);
    }
    aStatements.push_back(std::move(aStatement));
  }
  if (!aOpen.empty()) {
    // The message names the innermost while still open, not the last line; its line must be
    // fetched before Fail clears the statements.
    nLine = aStatements[aOpen.back()].nLine;
    return Fail("while without end");
  }
  return true;
}
