// A tree as one line of text, to compare with the shapes the callers rely on:
//   (rule child ...)   a rule node        [rule child ...]   a comma list
//   <rule>             an empty slot      SELECT             a keyword
//   "Name"             a name             'text'             a string
//   5  1.5  #1/2/99#   numbers, dates     ( . * ? : [ ]      punctuation
//   cmp:=              a comparison       op:+               an operator
//   w:upper            a word
#pragma once

#include <string>

#include "tbeparsenode.h"

inline std::string Dump(const TbeParseNode& r) {
  const std::string aText(r.GetText().GetStr(), r.GetText().Len());
  switch (r.GetKind()) {
    case TBE_NODE_RULE:
    case TBE_NODE_LIST: {
      std::string a = r.GetKind() == TBE_NODE_LIST ? "[" : "(";
      a += TbeGrammar::GetRuleName(r.GetRuleId());
      for (uint32_t i = 0; i < r.Count(); ++i) a += " " + Dump(*r.GetChild(i));
      return a + (r.GetKind() == TBE_NODE_LIST ? "]" : ")");
    }
    case TBE_NODE_EMPTY: return std::string("<") + TbeGrammar::GetRuleName(r.GetRuleId()) + ">";
    case TBE_NODE_NAME: return "\"" + aText + "\"";
    case TBE_NODE_STRING: return "'" + aText + "'";
    case TBE_NODE_DATE: return "#" + aText + "#";
    case TBE_NODE_COMPARISON: return "cmp:" + aText;
    case TBE_NODE_OPERATOR: return "op:" + aText;
    case TBE_NODE_WORD: return "w:" + aText;
    default: return aText;
  }
}
