// The text pieces of the statements the browse views rewrite: names quoted by the data
// source's connection, the parsed condition and ordering rendered back by the engine.
#include "core/tbxresid.h"
#include "core/tbxsqliterator.h"
#include "core/tbxtext.h"
#include "foundation/resourcestring.h"
#include "tbelib.h"

namespace {

// The localized words of yes/no values.
constexpr uint16_t kWordTrue = 15723;
constexpr uint16_t kWordFalse = 15724;

// Indexed by the operator code less TBE_OPERATOR_EQUAL, so the order must follow the codes: 97 is
// "=", 103 is "LIKE" and 106 is "NOT LIKE". An entry put in between would shift all those after
// it.
const char* const kOperators[] = {"=",  "<>",   "<",       "<=",          ">",
                                  ">=", "LIKE", "IS NULL", "IS NOT NULL", "NOT LIKE"};

// The parts of a name joined by points.
std::vector<String> SplitPoints(const String& rName) {
  // "C.S.T" gives three parts; a name without a point gives one part, the name itself, even when
  // it is empty.
  std::vector<String> aParts;
  uint16_t nStart = 0;
  for (;;) {
    const uint16_t nPoint = rName.Search('.', nStart);
    if (nPoint == STRING_NOTFOUND) break;
    aParts.push_back(rName.Copy(nStart, static_cast<uint16_t>(nPoint - nStart)));
    nStart = static_cast<uint16_t>(nPoint + 1);
  }
  aParts.push_back(rName.Copy(nStart));
  return aParts;
}

// These types have their values quoted even when the value looks like a number.
bool IsDateOrText(uint16_t nType) {
  return nType == TBE_TYPE_CHAR || nType == TBE_TYPE_VARCHAR || nType == TBE_TYPE_LONGVARCHAR ||
         nType == TBE_TYPE_DATE || nType == TBE_TYPE_TIME || nType == TBE_TYPE_TIMESTAMP;
}

}  // namespace

String TbxSqlIterator::QuoteName(const String& rName) const {
  if (!pConnection) return rName;
  return TbxOwn(pConnection->QuoteIdentifier(TbxStd(rName)));
}

String TbxSqlIterator::GetSelectList() const {
  String aList;
  for (const String& rColumn : aColumns) {
    if (!aList.IsEmpty()) aList += ", ";
    const uint16_t nPoint = rColumn.SearchBackward('.');
    if (rColumn == "*") {
      aList += rColumn;
    } else if (nPoint == STRING_NOTFOUND) {
      aList += QuoteName(rColumn);
    } else {
      const String aColumn = rColumn.Copy(static_cast<uint16_t>(nPoint + 1));
      aList += QuoteName(rColumn.Copy(0, nPoint));
      aList += '.';
      // A quoted star would be read as the name of a column, so "O.*" becomes the quoted O, a
      // point and the bare star.
      aList += aColumn == "*" ? aColumn : QuoteName(aColumn);
    }
  }
  return aList;
}

String TbxSqlIterator::GetTableList() const {
  String aList;
  for (const String& rEntry : aTables) {
    if (!aList.IsEmpty()) aList += ", ";
    const uint16_t nBlank = rEntry.Search(' ');
    const String aName = nBlank == STRING_NOTFOUND ? rEntry : rEntry.Copy(0, nBlank);
    bool bFirst = true;
    // Each part is quoted on its own; quoting "S.ORDERS" as a whole would make it a single name
    // with a point in it.
    for (const String& rPart : SplitPoints(aName)) {
      if (!bFirst) aList += '.';
      aList += QuoteName(rPart);
      bFirst = false;
    }
    if (nBlank != STRING_NOTFOUND) {
      aList += ' ';
      aList += rEntry.Copy(static_cast<uint16_t>(nBlank + 1));
    }
  }
  return aList;
}

String TbxSqlIterator::GetWhereText() const {
  std::string aText;
  // The pointers are tested before RenderNode is reached. A failed rendering gives the same empty
  // text as a missing condition, so a caller cannot tell the two apart here.
  if (!pConnection || !pWhere || !pConnection->RenderNode(*pWhere, aText)) return String();
  return TbxOwn(aText);
}

String TbxSqlIterator::GetOrderByText() const {
  std::string aText;
  if (!pConnection || !pOrder || !pConnection->RenderNode(*pOrder, aText)) return String();
  // Unlike GetWhereText, this brings its keywords and a leading blank, so the result can be put
  // straight after a statement.
  String aOut(" ORDER BY ");
  aOut += TbxOwn(aText);
  return aOut;
}

String TbxSqlIterator::GetOperatorText(uint16_t nOperator) {
  // The test must stand before the table access: a code below the first would give a negative
  // index, one above the last would read past the end.
  if (nOperator < TBE_OPERATOR_EQUAL || nOperator > TBE_OPERATOR_NOTLIKE) return String();
  return kOperators[nOperator - TBE_OPERATOR_EQUAL];
}

// Writes the records in list order without parentheses, so SQL's precedence applies: A OR B AND C
// means A OR (B AND C). The first record should carry TBX_CONNECTOR_FIRST, since any other
// connector puts a word in front of it.
String TbxSqlIterator::GetCriteriaText(const std::vector<TbxCriterion>& rList) const {
  String aText;
  for (const TbxCriterion& r : rList) {
    if (r.nConnector != TBX_CONNECTOR_FIRST)
      aText += r.nConnector == TBX_CONNECTOR_OR ? " OR " : " AND ";
    if (!r.aTable.IsEmpty()) {
      aText += QuoteName(r.aTable);
      aText += '.';
    }
    aText += QuoteName(r.aColumn);
    aText += ' ';
    aText += GetOperatorText(r.nOperator);
    aText += ' ';
    // The value kind chooses the right-hand side. Empty means a literal, which the two NULL
    // operators do without; "?", ":" and "[" mark parameters. Anything else is a column name, with
    // aValue as its table: kind "CID" and value "O" give O.CID, each part quoted.
    if (r.aValueKind.IsEmpty()) {
      if (r.nOperator != TBE_OPERATOR_ISNULL && r.nOperator != TBE_OPERATOR_ISNOTNULL)
        aText += FormatValue(r.aValue, r.nType);
    } else if (r.aValueKind == "?") {
      aText += r.aValue;
    } else if (r.aValueKind == ":") {
      aText += ':';
      aText += r.aValue;
    } else if (r.aValueKind == "[") {
      aText += '[';
      aText += r.aValue;
      aText += ']';
    } else {
      if (!r.aValue.IsEmpty()) {
        aText += QuoteName(r.aValue);
        aText += '.';
      }
      aText += QuoteName(r.aValueKind);
    }
  }
  return aText;
}

String TbxSqlIterator::GetOrderByList(const std::vector<TbxOrderEntry>& rList) const {
  // Returns before the keywords are written, since ORDER BY with nothing after it is not valid
  // SQL.
  if (rList.empty()) return String();
  String aText(" ORDER BY ");
  bool bFirst = true;
  for (const TbxOrderEntry& r : rList) {
    if (!bFirst) aText += ',';
    bFirst = false;
    if (!r.aTable.IsEmpty()) {
      aText += QuoteName(r.aTable);
      aText += '.';
    }
    aText += QuoteName(r.aColumn);
    aText += r.bDescending ? " DESC" : " ASC";
  }
  return aText;
}

String TbxSqlIterator::FormatValue(const String& rValue, uint16_t nType) const {
  if (rValue == "?") return rValue;
  if (!rValue.IsEmpty()) {
    const char c = rValue.GetChar(0);
    if (c == '#' || c == '\'' || c == ':' || c == '[') return rValue;
  }
  // Types numbered above TBE_TYPE_BIT get an empty text; "?" and the prefixed values have already
  // been returned whatever their type.
  if (nType > TBE_TYPE_BIT) return String();
  if (nType == TBE_TYPE_BIT) {
    // Both sides are put in upper case, so the case the user typed does not matter. A value that
    // matches neither word goes on to the number test below.
    String aUpper(rValue);
    aUpper.Upper();
    String aTrue = ResourceString(TbxResId(kWordTrue));
    String aFalse = ResourceString(TbxResId(kWordFalse));
    aTrue.Upper();
    aFalse.Upper();
    if (aUpper == aTrue) return "TRUE";
    if (aUpper == aFalse) return "FALSE";
  }
  // Anything but a number is a string literal, so that no value changes the statement.
  if (!IsDateOrText(nType) && TbeSqlRenderer::IsNumber(rValue.GetStr(), rValue.Len()))
    return rValue;
  // Reached by date and text types and by values that are not numbers. "12" for a VARCHAR column
  // is rendered as a string literal here, while for a numeric column it has already been returned
  // bare. Dates are rendered as VARCHAR too.
  String aOut;
  if (!TbeSqlRenderer::RenderLiteral(rValue, TBE_TYPE_VARCHAR, TbeSqlDialect::Own(), aOut))
    return String();
  return aOut;
}
