// Statement texts as a statement object analyses them: the input is parsed, the tree handed
// to the SQL analysis, whose criteria and ordering are listed, and the query design's helpers
// search the tree and split its column references. Invariants: what the analysis lists
// belongs to the tree (no criteria or ordering without a select of its own), a statement
// with a filter or ordering has its node, and setting no tree clears everything.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/tbxsqliterator.h"
#include "fuzzhooks.h"
#include "tbelib.h"

namespace {

[[noreturn]] void Broken(const char* pWhat) {
  (void)pWhat;
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto nLen = static_cast<uint16_t>(nSize < STRING_MAXLEN ? nSize : STRING_MAXLEN);
  const String aText(reinterpret_cast<const char*>(pData), nLen);
  TbeSqlParser aParser;
  TbeParseNode::Ptr pTree = aParser.Parse(aText);
  if (!pTree) return 0;
  TbxSqlIterator aIterator(pTree.get(), nullptr);
  const bool bSelect = TbeSqlParser::GetStatementType(pTree.get()) == TBE_STATEMENT_SELECT;
  if (!bSelect && aIterator.HasFilterOrOrder()) Broken("a statement that reads nothing filters");
  std::vector<TbxCriterion> aCriteria;
  std::vector<TbxOrderEntry> aOrder;
  const bool bCriteria = aIterator.GetCriteria(aCriteria);
  const bool bOrder = aIterator.GetOrdering(aOrder);
  if (!bCriteria && !aCriteria.empty()) Broken("criteria listed on a failed walk");
  if (!bOrder && !aOrder.empty()) Broken("ordering listed on a failed walk");
  if (!aCriteria.empty() && !aIterator.GetWhere()) Broken("criteria without a condition");
  for (const char* pRule : {"where_clause", "ordering_spec_commalist", "column_ref"}) {
    const TbeParseNode* pNode = TbxSqlIterator::FindNode(pTree.get(), pRule);
    if (pNode && pNode->GetRuleId() != TbeGrammar::GetRuleId(pRule)) Broken("a wrong node found");
    String aColumn;
    String aTable;
    TbxSqlIterator::GetColumnRefNames(pNode, aColumn, aTable);
  }
  aIterator.SetTree(nullptr);
  if (aIterator.GetTables().Count() != 0 || aIterator.GetWhere() || aIterator.GetOrder())
    Broken("no tree keeps an analysis");
  return 0;
}
