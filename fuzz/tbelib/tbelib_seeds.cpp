// Seeds of the engine's target: statements of every form as the renderer writes them, and
// connection strings with values composed to read back as they were.
#include <string>

#include "fuzzhooks.h"
#include "tbelib.h"

namespace {

// Copies exactly Len() bytes, so the seed ends with the last character and has no terminating
// zero.
KnFuzzSeed FromText(std::string aName, const String& rText) {
  const auto* p = reinterpret_cast<const uint8_t*>(rText.GetStr());
  return KnFuzzSeed{std::move(aName), std::vector<uint8_t>(p, p + rText.Len())};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  const char* const aStatements[] = {
      "SELECT DISTINCT a.x, COUNT(*) FROM t a WHERE a.x LIKE 'b%' AND a.y = :p GROUP BY a.x "
      "HAVING COUNT(*) > 1 ORDER BY 2 DESC",
      "SELECT * FROM {oj a LEFT OUTER JOIN b ON a.k = b.k} WHERE d = #1/2/2024# UNION SELECT * "
      "FROM c",
      "INSERT INTO t (a, b) VALUES (1, 'x''y')",
      "UPDATE t SET a = a + 1 WHERE b IN (SELECT b FROM u WHERE c IS NULL)",
      "DELETE FROM t WHERE NOT (a BETWEEN 1 AND 2) OR b <> ?",
      "PREDICATE a = 1 AND (b < 2 OR c >= {fn UCASE('x')})",
  };
  std::vector<KnFuzzSeed> aSeeds;
  TbeSqlParser aParser;
  int n = 0;
  for (const char* pStatement : aStatements) {
    const TbeParseNode::Ptr pTree = aParser.Parse(String(pStatement));
    // A bare condition has no statement type, so its keyword goes into aText first; the prefix
    // survives only because Render adds to the text it is given.
    String aText(TbeSqlParser::GetStatementType(pTree.get()) == TBE_STATEMENT_NONE ? "PREDICATE "
                                                                                   : "");
    // n rises only for a statement that is kept, so the file names stay consecutive when one does
    // not parse or render.
    if (pTree && TbeSqlRenderer::Render(*pTree, TbeSqlDialect::Own(), aText))
      aSeeds.push_back(FromText("statement-" + std::to_string(++n) + ".sql", aText));
  }
  // The DSN value holds a semicolon, an equals sign and braces, which would read as syntax if
  // pasted in plainly; the values after it hold none of these.
  const String aConnect = String("DSN=") + TbeConnectString::ComposeValue("a;b={c}") +
                          ";UID=user;DEL=44;HDR=1;TYP=dBase";
  aSeeds.push_back(FromText("connect.txt", aConnect));
  return aSeeds;
}
