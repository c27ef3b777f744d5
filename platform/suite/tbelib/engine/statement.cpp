// Statements on their way to a data source: the engine's own SQL parsed and written in the
// source's dialect, with markers for its parameters, whose values are bound and never pasted
// into the text; native SQL as it stands.
#include <unordered_map>

#include "engine/internal.h"
#include "tbesqlparser.h"

namespace tbe {

namespace {

// The entries of the parameter row, and per marker the entry whose value it takes: markers of
// one name take one value (names compare as the renderer compares them).
void ListParameters(const std::vector<TbeSqlParameter>& rMarkers, SourceStatement& rOut) {
  std::unordered_map<std::string, size_t> named;
  for (const TbeSqlParameter& rMarker : rMarkers) {
    size_t entry = rOut.aParameters.size();
    if (rMarker.cForm != '?') {
      String aKey(rMarker.aName);
      aKey.Upper();
      entry = named.emplace(FromString(aKey), entry).first->second;
    }
    if (entry == rOut.aParameters.size()) rOut.aParameters.push_back(FromString(rMarker.aName));
    rOut.aMarkers.push_back(entry);
  }
}

// The text after the leading SELECT, or empty when the statement does not begin with one.
std::string AfterSelect(const std::string& sql) {
  size_t b = sql.find_first_not_of(" \t\r\n");
  if (b == std::string::npos || sql.size() < b + 6 || !EqualNoCase(sql.substr(b, 6), "SELECT"))
    return {};
  return sql.substr(b + 6);
}

// The name of the one table whose rows a tree selects, or empty.
std::string OneTable(const TbeParseNode* pTree) {
  const TbeParseNode* pName = TbeSqlParser::GetOneTable(pTree);
  return pName ? FromString(pName->GetChild(pName->Count() - 1)->GetText()) : std::string();
}

}  // namespace

bool PrepareStatement(DataSource& rSource, const std::string& rText, bool bNative,
                      SourceStatement& rOut, std::vector<SourceColumn>& rColumns,
                      TbeStatus& rStatus) {
  rOut = SourceStatement();
  std::string error;
  std::vector<std::string> described;
  const bool bFits = rText.size() <= STRING_MAXLEN;
  if (!bNative && !bFits)
    return Fail(rStatus, TBE_ERROR_TOO_COMPLEX, "the statement is longer than the engine reads");
  TbeSqlParser aParser;
  const TbeParseNode::Ptr pTree = bFits ? aParser.Parse(ToString(rText)) : nullptr;
  if (bNative) {
    // The data source reads the text; the engine's parser only tells whether its rows are
    // rows of one table.
    rOut.aSql = rText;
    rOut.aTable = OneTable(pTree.get());
    std::string after = AfterSelect(rText);
    if (!rOut.aTable.empty() && !after.empty()) {
      rOut.aRowid = rSource.RowidName(AnsiToUtf8(rOut.aTable));
      if (!rOut.aRowid.empty()) rOut.aKeyedSql = "SELECT " + rOut.aRowid + "," + after;
    }
    if (!rSource.Describe(rOut.aSql, rColumns, described, error))
      return Fail(rStatus, TBE_ERROR_GENERAL, Utf8ToAnsi(error));
    rOut.aParameters = described;
    for (size_t i = 0; i < described.size(); ++i) rOut.aMarkers.push_back(i);
    return true;
  }
  if (!pTree) {
    rStatus = aParser.GetStatus();
    return false;
  }
  if (TbeSqlParser::GetStatementType(pTree.get()) == TBE_STATEMENT_NONE)
    return Fail(rStatus, TBE_ERROR_SYNTAX, "the text is no statement");
  const TbeSqlDialect aDialect = rSource.Dialect();
  String aSql;
  std::vector<TbeSqlParameter> aMarkers;
  if (!TbeSqlRenderer::Render(*pTree, aDialect, aSql, &aMarkers))
    return Fail(rStatus, TBE_ERROR_TOO_COMPLEX, "the statement is too long for the data source");
  rOut.aSql = FromString(aSql);
  ListParameters(aMarkers, rOut);
  rOut.aTable = OneTable(pTree.get());
  if (!rOut.aTable.empty()) rOut.aRowid = rSource.RowidName(AnsiToUtf8(rOut.aTable));
  if (!rOut.aRowid.empty()) {
    // The same select with the row id first: its selection and table expression rendered
    // after it, so that the markers come in the same order.
    String aKeyed("SELECT ");
    aKeyed += rOut.aRowid.c_str();
    aKeyed += ", ";
    std::vector<TbeSqlParameter> aKeyedMarkers;
    bool bKeyed = TbeSqlRenderer::Render(*pTree->GetChild(2), aDialect, aKeyed, &aKeyedMarkers);
    aKeyed += " ";
    bKeyed = bKeyed &&
             TbeSqlRenderer::Render(*pTree->GetChild(3), aDialect, aKeyed, &aKeyedMarkers) &&
             aKeyedMarkers.size() == aMarkers.size();
    if (bKeyed) rOut.aKeyedSql = FromString(aKeyed);
  }
  if (!rSource.Describe(rOut.aSql, rColumns, described, error))
    return Fail(rStatus, TBE_ERROR_GENERAL, Utf8ToAnsi(error));
  return true;
}

bool PrepareTable(DataSource& rSource, const std::string& rName, SourceStatement& rOut,
                  TbeStatus& rStatus) {
  rOut = SourceStatement();
  std::string real;
  std::vector<SourceColumn> columns;
  if (!rSource.TableColumns(AnsiToUtf8(rName), real, columns))
    return Fail(rStatus, TBE_ERROR_NOT_FOUND, "there is no table " + rName);
  std::string quoted = Utf8ToAnsi(rSource.Quote(real));
  rOut.aSql = "SELECT * FROM " + quoted;
  rOut.aTable = Utf8ToAnsi(real);
  rOut.aRowid = rSource.RowidName(real);
  if (!rOut.aRowid.empty()) rOut.aKeyedSql = "SELECT " + rOut.aRowid + ", * FROM " + quoted;
  return true;
}

}  // namespace tbe
