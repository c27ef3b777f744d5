/*
 * Turns a query design into the text of one SELECT statement. GenerateStatement first has the grid
 * save its open cell, then collects the select list, the tables, the joins and the criteria in
 * separate strings, so that it can give up with an empty result before anything is put together.
 * The grid supplies fields, criteria and sorting; the area supplies tables and joins. The pieces
 * grow as std::string, and the length a String can hold is tested once, on the finished text.
 */
#include "views/querydesign/querystatementwriter.h"

#include "tbelib.h"
#include "views/querydesign/queryareamodel.h"
#include "views/querydesign/querydesign.h"
#include "views/querydesign/querygridmodel.h"

namespace {

// Takes off the whole run of c at the end, not just one: "a,b,," becomes "a,b". An empty string
// stays empty.
void EraseTrailing(std::string& r, char c) {
  while (!r.empty() && r.back() == c) r.pop_back();
}

// A criterion that starts like a name or a number would run into the name before it when the
// connection quotes nothing ("ID" + "LIKE 'a%'"): it gets one blank.
bool NeedsBlank(const String& rCriterion) {
  // This test also keeps GetChar(0) off an empty text.
  if (rCriterion.IsEmpty()) return false;
  // Where char is signed, a byte from 0x80 up would be negative and fail the last comparison
  // below, hence the cast.
  const auto c = static_cast<unsigned char>(rCriterion.GetChar(0));
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c >= 0x80;
}

std::string Plain(const String& r) { return std::string(r.GetStr(), r.Len()); }

}  // namespace

std::string QueryStatementWriter::Quote(const String& rName) const {
  // The connection is used unchecked. GenerateStatement tests it beforehand; whoever calls
  // BuildCriteria or BuildOrderBy directly needs one as soon as a name is to be written.
  return rDesign.GetConnection()->QuoteIdentifier(Plain(rName));
}

String QueryStatementWriter::GenerateStatement() {
  TbeConnection* pConnection = rDesign.GetConnection();
  if (!pConnection) return String();
  QueryGridModel& rGrid = rDesign.GetGrid();
  QueryAreaModel& rArea = rDesign.GetArea();
  // The text typed last counts.
  if (!rGrid.SaveCell()) return String();

  std::string aSelect;
  for (uint16_t n = 1; n <= rGrid.GetColumnCount(); ++n) {
    const QueryFieldDesc& r = *rGrid.GetField(n);
    if (r.aFieldName.IsEmpty() || !r.bVisible) continue;
    // The star stays outside the quoting, since a quoted star would name a column called "*".
    aSelect += Quote(r.aAlias) + "." + (r.aFieldName == "*" ? "*" : Quote(r.aFieldName)) + ",";
  }
  EraseTrailing(aSelect, ',');

  std::string aFrom;
  for (size_t n = 0; n < rArea.GetTableCount(); ++n) {
    const QueryTableModel& r = rArea.GetTable(n);
    if (!r.GetQualifier().IsEmpty()) aFrom += Quote(r.GetQualifier()) + ".";
    const String& rName = r.GetTableName();
    // Each part between dots is quoted by itself: "s.t" is written as the quoted s, a dot and the
    // quoted t. Quoted as a whole it would be a single name with a dot in it.
    for (uint16_t nPart = 0, nParts = rName.GetTokenCount('.'); nPart < nParts; ++nPart) {
      const String aPart = rName.GetToken(nPart, '.');
      if (aPart.IsEmpty()) break;
      aFrom += Quote(aPart) + ".";
    }
    EraseTrailing(aFrom, '.');
    // The alias is quoted as everywhere else: a source that folds unquoted names would find
    // another name in FROM than the quoted uses elsewhere.
    aFrom += " " + Quote(r.GetAlias()) + ",";
  }
  EraseTrailing(aFrom, ',');

  // A design without tables yields an empty statement silently; the message is for tables with no
  // field selected.
  if (aSelect.empty() && !aFrom.empty())
    rDesign.ShowMessage(QDESIGN_MSG_NO_FIELD, QueryMessageKind::Error);
  if (aSelect.empty() || aFrom.empty()) return String();

  std::string aJoins;
  for (const QueryConnection& r : rArea.GetJoins()) {
    aJoins += aJoins.empty() ? "(" : " AND ";
    aJoins += Quote(r.pFromWindow->GetAlias()) + "." + Quote(r.aFromField) + " = " +
              Quote(r.pToWindow->GetAlias()) + "." + Quote(r.aToField);
  }
  if (!aJoins.empty()) aJoins += ")";

  std::string aCriteria;
  // With a single table the criteria go without aliases. On false the message has already been
  // shown.
  if (!BuildCriteria(rArea.GetTableCount() > 1, aCriteria)) return String();

  std::string aText = "SELECT " + aSelect + " FROM " + aFrom;
  if (!aJoins.empty() || !aCriteria.empty()) {
    aText += " WHERE " + aJoins;
    if (!aJoins.empty() && !aCriteria.empty()) aText += " AND ";
    aText += aCriteria;
  }
  aText += BuildOrderBy();
  // A statement cut to what a text holds would be another statement.
  if (aText.size() > STRING_MAXLEN) return String();
  return String(aText.c_str(), static_cast<uint16_t>(aText.size()));
}

bool QueryStatementWriter::BuildCriteria(bool bQualify, std::string& rOut) {
  QueryGridModel& rGrid = rDesign.GetGrid();
  rOut.clear();
  // A row is one OR branch and its fields are joined by AND. With a connection that quotes nothing
  // and bQualify false, ID "= 5" and NAME "LIKE 'a%'" in one row and ID "= 7" in the next give
  // ((ID= 5 AND NAME LIKE 'a%') OR (ID= 7)). The outer pair is needed because AND binds tighter
  // than OR: without it the joins would apply to the first row alone.
  for (int32_t nRow = 0; nRow < QUERY_CRITERIA_ROWS; ++nRow) {
    std::string aRow;
    for (uint16_t n = 1; n <= rGrid.GetColumnCount(); ++n) {
      const QueryFieldDesc& r = *rGrid.GetField(n);
      const String& rCriterion = r.GetCriterion(nRow);
      // Visibility is not tested, so a hidden field still filters.
      if (r.aFieldName.IsEmpty() || rCriterion.IsEmpty()) continue;
      if (r.aFieldName == "*") {
        rDesign.ShowMessage(QDESIGN_MSG_STAR_CRITERION, QueryMessageKind::Error);
        rOut.clear();
        return false;
      }
      aRow += aRow.empty() ? "(" : " AND ";
      if (bQualify) aRow += Quote(r.aAlias) + ".";
      aRow += Quote(r.aFieldName);
      if (NeedsBlank(rCriterion)) aRow += " ";
      aRow += Plain(rCriterion);
    }
    if (aRow.empty()) continue;
    rOut += rOut.empty() ? "(" : " OR ";
    rOut += aRow + ")";
  }
  if (!rOut.empty()) rOut += ")";
  return true;
}

std::string QueryStatementWriter::BuildOrderBy() {
  // The sort value is the token index: 1 gives ASC, 2 gives DESC. The leading semicolon makes
  // token 0 empty.
  static const String aDirections(";ASC;DESC");
  QueryGridModel& rGrid = rDesign.GetGrid();
  std::string aList;
  // Grid columns count from 1, and their order decides which field sorts first. Hidden fields sort
  // too.
  for (uint16_t n = 1; n <= rGrid.GetColumnCount(); ++n) {
    const QueryFieldDesc& r = *rGrid.GetField(n);
    // A free column names nothing to sort by, whatever its sort cell says.
    if (r.nSort == QUERY_SORT_NONE || r.aFieldName.IsEmpty()) continue;
    aList += Quote(r.aAlias) + "." + Quote(r.aFieldName) + " " +
             Plain(aDirections.GetToken(r.nSort, ';')) + ",";
  }
  EraseTrailing(aList, ',');
  return aList.empty() ? std::string() : " ORDER BY " + aList;
}
