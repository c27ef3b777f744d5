#include "views/querydesign/querycriterion.h"

#include <string>

#include "tbelib.h"
#include "views/querydesign/queryfielddesc.h"

namespace {

bool Render(TbeConnection& rConnection, const TbeParseNode& rNode, String& rText) {
  std::string aText;
  if (!rConnection.RenderNode(rNode, aText) || aText.size() > STRING_MAXLEN) return false;
  rText.Assign(aText.c_str(), static_cast<uint16_t>(aText.size()));
  return true;
}

// A bare word read as the text it spells.
TbeParseNode::Ptr AsText(const TbeParseNode& rName) {
  return TbeParseNode::NewLeaf(TBE_NODE_STRING, rName.GetText(), rName.GetTokenId());
}

// Replaces the child at the position by the text of its name when it is a column_ref of one
// name; false only when memory is short. (In a numeric column a bare word stays the name it
// is, written as typed.)
bool TextForName(TbeParseNode& rParent, uint32_t nPos) {
  const TbeParseNode* pChild = rParent.GetChild(nPos);
  if (!pChild || !pChild->IsRule(TbeGrammar::GetRuleId("column_ref")) || pChild->Count() != 1)
    return true;
  TbeParseNode::Ptr pLeaf = AsText(*pChild->GetChild(0));
  if (!pLeaf) return false;
  static_cast<void>(rParent.ReplaceChild(nPos, std::move(pLeaf)));
  return true;
}

}  // namespace

String QueryCriterion::Normalise(TbeConnection* pConnection, const String& rTyped,
                                 const String& rField, uint16_t nType) {
  if (!pConnection) return rTyped;
  const bool bNumber = QueryFieldDesc::IsNumericType(nType);
  TbeSqlParser aParser;
  String aPrefix("PREDICATE ");
  if (TbeParseNode::Ptr pValue = aParser.Parse(aPrefix + rTyped)) {
    String aText;
    if (pValue->Count() != 1) return "= " + rTyped;
    const TbeParseNode& rOnly = *pValue->GetChild(0);
    if (rOnly.GetKind() == TBE_NODE_NAME && !bNumber) {
      TbeParseNode::Ptr pLeaf = AsText(rOnly);
      if (pLeaf && Render(*pConnection, *pLeaf, aText)) return "= " + aText;
    } else if (Render(*pConnection, *pValue, aText)) {
      return "= " + aText;
    }
    return "= " + rTyped;
  }
  TbeParseNode::Ptr pPredicate = aParser.Parse(aPrefix + rField + " " + rTyped);
  if (!pPredicate) return rTyped;
  if (pPredicate->IsRule(TbeGrammar::GetRuleId("comparison_predicate"))) {
    if (!bNumber && !TextForName(*pPredicate, 2)) return rTyped;
  } else if (pPredicate->IsRule(TbeGrammar::GetRuleId("like_predicate"))) {
    // The pattern follows LIKE, or NOT LIKE; a bare word there is a text whatever the column.
    const TbeParseNode* pFourth = pPredicate->GetChild(3);
    const uint32_t nPattern =
        pFourth && pFourth->IsRule(TbeGrammar::GetRuleId("column_ref")) ? 3 : 2;
    if (!TextForName(*pPredicate, nPattern)) return rTyped;
  }
  String aText;
  String aColumn;
  const TbeParseNode* pFirst = pPredicate->GetChild(0);
  if (!pFirst || !Render(*pConnection, *pPredicate, aText) ||
      !Render(*pConnection, *pFirst, aColumn))
    return rTyped;
  const uint16_t nAt = aText.Search(aColumn);
  if (nAt != STRING_NOTFOUND) aText.Erase(nAt, aColumn.Len());
  aText.EraseLeadingChars(' ');
  return aText;
}
