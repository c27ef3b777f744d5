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

struct TbeSqlDialect {
  bool bNative = false;  // false: the engine's own dialect
  char cQuoteOpen = '"';
  char cQuoteClose = '"';
  // Parameters as ?1, ?2, ... (named ones sharing a number) instead of one plain ? each.
  bool bNumberedParameters = false;
  // {d ...}, {fn ...}, {oj ...} and {escape ...} passed on, for a driver that reads them.
  bool bOdbcEscapes = true;

  static TbeSqlDialect Own() { return TbeSqlDialect(); }
  static TbeSqlDialect Sqlite() { return TbeSqlDialect{true, '"', '"', true, false}; }
};

// A parameter of a rendered statement, in the order of its marker's number (or of the
// markers, when they are not numbered).
struct TbeSqlParameter {
  char cForm;    // '?', ':' or '['
  String aName;  // empty for '?'
};

// Native type codes of values (what the data source's columns are described with).
constexpr uint16_t TBE_TYPE_CHAR = 2;
constexpr uint16_t TBE_TYPE_VARCHAR = 3;
constexpr uint16_t TBE_TYPE_LONGVARCHAR = 4;
constexpr uint16_t TBE_TYPE_NUMERIC = 5;
constexpr uint16_t TBE_TYPE_DOUBLE = 13;
constexpr uint16_t TBE_TYPE_BINARY = 16;
constexpr uint16_t TBE_TYPE_DATE = 17;
constexpr uint16_t TBE_TYPE_TIME = 18;
constexpr uint16_t TBE_TYPE_TIMESTAMP = 19;
constexpr uint16_t TBE_TYPE_CURRENCY = 20;
constexpr uint16_t TBE_TYPE_BIT = 21;

class TbeSqlRenderer {
 public:
  // Appends the text of a subtree. False, with nothing appended, when the text would be
  // longer than a string holds or the dialect cannot say what the tree holds. With
  // pParameters the tree's parameters are listed there, in marker order.
  [[nodiscard]] static bool Render(const TbeParseNode& rNode, const TbeSqlDialect& rDialect,
                                   String& rOut,
                                   std::vector<TbeSqlParameter>* pParameters = nullptr);
  // Appends the name between the dialect's quotes, doubling a closing quote inside.
  [[nodiscard]] static bool QuoteName(const String& rName, const TbeSqlDialect& rDialect,
                                      String& rOut);
  // Appends a value as a literal of a native type: numbers (5 to 13, 20) only when they are
  // numbers, yes/no (21) as a truth value when it is one, everything else quoted as a string.
  [[nodiscard]] static bool RenderLiteral(const String& rValue, uint16_t nType,
                                          const TbeSqlDialect& rDialect, String& rOut);
  // Decimal digits with an optional sign, point and exponent.
  static bool IsNumber(const char* pText, uint32_t nLen);
};
