// The database engine's readers of outside text: a statement (or a criterion, after
// PREDICATE) is parsed, and what parses is rendered in both dialects, read back to the same
// tree and walked; the same bytes are read as a connection string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tbelib.h"

namespace {

// Walks everything; the handlers only look at what they are given.
class Walker : public TbeSqlWalker {
 protected:
  void OnTable(const String& rTable, const String&, const String&, const String&) override {
    nSeen += rTable.Len();
  }
  void OnColumn(const String& rColumn, const String&) override { nSeen += rColumn.Len(); }
  void OnCriterion(const String& rColumn, const String&, uint16_t, const String& rValue,
                   const String&, uint16_t) override {
    nSeen += rColumn.Len() + rValue.Len();
  }

 private:
  uint32_t nSeen = 0;
};

void Statement(const String& rText) {
  TbeSqlParser aParser;
  const TbeParseNode::Ptr pTree = aParser.Parse(rText);
  if (!pTree) {
    if (!aParser.GetStatus().IsError()) std::abort();
    return;
  }
  // A criterion renders without the word that announced it.
  String aOwn(TbeSqlParser::GetStatementType(pTree.get()) == TBE_STATEMENT_NONE ? "PREDICATE "
                                                                                : "");
  // A rendering may be refused only for its length.
  if (TbeSqlRenderer::Render(*pTree, TbeSqlDialect::Own(), aOwn)) {
    const TbeParseNode::Ptr pAgain = aParser.Parse(aOwn);
    if (!pAgain || !pTree->Equals(*pAgain)) std::abort();
  } else if (rText.Len() < STRING_MAXLEN / 4) {
    std::abort();
  }
  String aNative;
  std::vector<TbeSqlParameter> aParameters;
  if (TbeSqlRenderer::Render(*pTree, TbeSqlDialect::Sqlite(), aNative, &aParameters) &&
      aNative.Search('\0') != STRING_NOTFOUND)
    std::abort();
  Walker aWalker;
  aWalker.SetTree(pTree.get());
  aWalker.WalkTablesAndColumns();
  aWalker.WalkOrdering();
  aWalker.WalkCriteria();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const auto nLen = static_cast<uint16_t>(nSize > STRING_MAXLEN ? STRING_MAXLEN : nSize);
  const String aText(reinterpret_cast<const char*>(pData), nLen);
  Statement(aText);

  const TbeConnectString aConnect(aText);
  const String aValue = aConnect.GetValue("dsn");
  const String aComposed = String("dsn=") + TbeConnectString::ComposeValue(aValue);
  if (aComposed.Len() < STRING_MAXLEN &&
      !TbeConnectString(aComposed).GetValue("dsn").Equals(aValue))
    std::abort();
  (void)aConnect.GetRemainder("typ;dsn;uid;pwd");
  (void)aConnect.GetNumber("del");
  (void)aConnect.GetBool("hdr");
  return 0;
}
