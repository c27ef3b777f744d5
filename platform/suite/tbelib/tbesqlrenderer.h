// TbeSqlRenderer: writes a parse tree, a value or a name as SQL text of a dialect.
//
// The engine's own dialect is what users type: a tree written in it reads back to the same
// tree. A data source's dialect (SQLite's, and the forms an ODBC driver names) is what is
// executed: there parameters become markers for the engine to bind, never values in the text.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"
#include "tbeparsenode.h"
#include "tbetypes.h"

struct TbeSqlDialect {
  bool bNative = false;  // false: the engine's own dialect
  char cQuoteOpen = '"';
  char cQuoteClose = '"';
  // Parameters as ?1, ?2, ... (named ones sharing a number) instead of one plain ? each.
  bool bNumberedParameters = false;
  // A driver's dialect: {fn ...}, {oj ...} and {escape ...} passed on for the driver to read,
  // TRUE and FALSE as they are. Without it (SQLite) the engine writes them in SQLite's words.
  bool bOdbcEscapes = true;
  // With bOdbcEscapes, dates and times as {d ...}, {t ...} and {ts ...}; else quoted texts.
  bool bDateEscapes = true;
  // How the data source folds names written without quotes before it compares them: 'U' to
  // upper case, 'L' to lower case, 0 not at all. A name so written is folded by the renderer
  // and then quoted, so that the data source finds what it would have found unquoted.
  char cFoldNames = 0;

  static TbeSqlDialect Own() { return TbeSqlDialect(); }
  static TbeSqlDialect Sqlite() { return TbeSqlDialect{true, '"', '"', true, false, false, 0}; }
  static TbeSqlDialect Odbc(char cQuote, char cFoldNames, bool bDateEscapes) {
    return TbeSqlDialect{true, cQuote, cQuote, false, true, bDateEscapes, cFoldNames};
  }
};

// A parameter of a rendered statement, in the order of its marker's number; when the markers
// are not numbered, one per marker in the order of the markers (a name written twice is then
// listed twice).
struct TbeSqlParameter {
  char cForm;    // '?', ':' or '['
  String aName;  // empty for '?'
};

class TbeSqlRenderer {
 public:
  // Appends the text of a subtree. False, with nothing appended, when the text would be
  // longer than a string holds or the dialect cannot say what the tree holds. With
  // pParameters the tree's parameters are listed there, in marker order.
  [[nodiscard]] static bool Render(const TbeParseNode& rNode, const TbeSqlDialect& rDialect,
                                   String& rOut,
                                   std::vector<TbeSqlParameter>* pParameters = nullptr);
  // Appends the name between the dialect's quotes, doubling a closing quote inside. (A name
  // leaf written without quotes is written without them in the engine's own dialect, when it
  // reads back so.)
  [[nodiscard]] static bool QuoteName(const String& rName, const TbeSqlDialect& rDialect,
                                      String& rOut);
  // Appends a value as a literal of a native type: numbers (5 to 13, 20) only when they are
  // numbers, yes/no (21) as a truth value when it is one, everything else quoted as a string.
  [[nodiscard]] static bool RenderLiteral(const String& rValue, uint16_t nType,
                                          const TbeSqlDialect& rDialect, String& rOut);
  // Decimal digits with an optional sign, point and exponent.
  static bool IsNumber(const char* pText, uint32_t nLen);
};
