#include "tbesqlrenderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "tbesqlparser.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWordChar(char c) {
  const auto n = static_cast<uint8_t>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || IsDigit(c) || n >= 0x80;
}

// A function, type or parameter name that can stand unquoted.
bool IsPlainWord(const String& rText) {
  if (rText.IsEmpty() || IsDigit(rText.GetChar(0))) return false;
  for (uint16_t i = 0; i < rText.Len(); ++i)
    if (!IsWordChar(rText.GetChar(i))) return false;
  return true;
}

bool EqualsFolded(const String& rText, const char* pName) {
  const uint32_t nLen = static_cast<uint32_t>(std::strlen(pName));
  if (rText.Len() != nLen) return false;
  for (uint16_t i = 0; i < rText.Len(); ++i) {
    char c = rText.GetChar(i);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != pName[i]) return false;
  }
  return true;
}

// Binding strength of a node, as the parser reads it: a child that binds less than its place
// asks for is put in parentheses (only trees changed by hand ever need that).
enum Precedence : uint8_t {
  PREC_ANY = 0,
  PREC_OR = 1,
  PREC_AND = 2,
  PREC_NOT = 3,
  PREC_PREDICATE = 4,
  PREC_ADDITIVE = 5,
  PREC_MULTIPLICATIVE = 6,
  PREC_CONCAT = 7,
  PREC_UNARY = 8,
  PREC_PRIMARY = 10,
};

uint8_t PrecedenceOf(const TbeParseNode& r) {
  switch (r.GetRuleId()) {
    case TBE_RULE_search_condition: {
      const TbeParseNode* pFirst = r.GetChild(0);
      const TbeParseNode* pSecond = r.GetChild(1);
      if (pFirst && pFirst->IsToken(TBE_TOKEN_NOT)) return PREC_NOT;
      if (pSecond && pSecond->IsToken(TBE_TOKEN_OR)) return PREC_OR;
      if (pSecond && pSecond->IsToken(TBE_TOKEN_AND)) return PREC_AND;
      return PREC_PRIMARY;
    }
    case TBE_RULE_comparison_predicate:
    case TBE_RULE_like_predicate:
    case TBE_RULE_test_for_null:
    case TBE_RULE_between_predicate:
    case TBE_RULE_in_predicate:
    case TBE_RULE_exists_predicate: return PREC_PREDICATE;
    case TBE_RULE_num_value_exp: return PREC_ADDITIVE;
    case TBE_RULE_term: return PREC_MULTIPLICATIVE;
    case TBE_RULE_concatenation: return PREC_CONCAT;
    case TBE_RULE_factor: return PREC_UNARY;
    default: return PREC_PRIMARY;
  }
}

// What the child at nPos of a node must bind at least.
uint8_t PlaceOf(const TbeParseNode& rParent, uint32_t nPos) {
  const uint8_t nOwn = PrecedenceOf(rParent);
  switch (rParent.GetRuleId()) {
    case TBE_RULE_search_condition:
      if (nOwn == PREC_NOT) return PREC_NOT;
      if (nOwn == PREC_PRIMARY) return PREC_ANY;
      [[fallthrough]];
    case TBE_RULE_num_value_exp:
    case TBE_RULE_term:
    case TBE_RULE_concatenation:
      // Left-associative: the right operand binds more.
      return nPos == 0 ? nOwn : static_cast<uint8_t>(nOwn + 1);
    case TBE_RULE_factor: return PREC_UNARY;
    case TBE_RULE_comparison_predicate:
    case TBE_RULE_like_predicate:
    case TBE_RULE_test_for_null:
    case TBE_RULE_between_predicate:
    case TBE_RULE_in_predicate: return PREC_ADDITIVE;
    default: return PREC_ANY;
  }
}

// Operands of a chain of AND or OR that a data source gets without parentheses.
constexpr size_t kFlatChain = 64;

// The SQLite forms of the ODBC scalar functions. In a form "$" stands for the next argument
// and "@" for the next one, an interval keyword (SQL_TSI_DAY), written as a text; every
// argument comes once and in its place, so that parameter markers keep their order. The
// tbe_ functions are the engine's own, registered on each of its SQLite connections.
struct ScalarFunction {
  const char* pName;
  uint32_t nArguments;
  const char* pSqlite;
  uint8_t nPlace = PREC_ANY;  // what each argument must bind
};
const ScalarFunction kScalarFunctions[] = {
    // Texts.
    {"ASCII", 1, "tbe_ascii($)"},
    {"CHAR", 1, "tbe_char($)"},
    {"CHAR_LENGTH", 1, "length($)"},
    {"CONCAT", 2, "($ || $)", PREC_UNARY},
    {"DIFFERENCE", 2, "tbe_difference($, $)"},
    {"INSERT", 4, "tbe_insert($, $, $, $)"},
    {"LCASE", 1, "lower($)"},
    {"LEFT", 2, "substr($, 1, $)"},
    {"LENGTH", 1, "length(rtrim($))"},  // trailing blanks do not count
    {"LOCATE", 2, "tbe_locate($, $)"},
    {"LOCATE", 3, "tbe_locate($, $, $)"},
    {"LTRIM", 1, "ltrim($)"},
    {"REPEAT", 2, "tbe_repeat($, $)"},
    {"REPLACE", 3, "replace($, $, $)"},
    {"RIGHT", 2, "tbe_right($, $)"},
    {"RTRIM", 1, "rtrim($)"},
    {"SOUNDEX", 1, "tbe_soundex($)"},
    {"SPACE", 1, "tbe_space($)"},
    {"SUBSTRING", 3, "substr($, $, $)"},
    {"UCASE", 1, "upper($)"},
    // Numbers.
    {"ABS", 1, "abs($)"},
    {"ACOS", 1, "acos($)"},
    {"ASIN", 1, "asin($)"},
    {"ATAN", 1, "atan($)"},
    {"ATAN2", 2, "tbe_atan2($, $)"},  // x first, then y
    {"CEILING", 1, "ceiling($)"},
    {"COS", 1, "cos($)"},
    {"COT", 1, "(1.0 / tan($))"},
    {"DEGREES", 1, "degrees($)"},
    {"EXP", 1, "exp($)"},
    {"FLOOR", 1, "floor($)"},
    {"LOG", 1, "ln($)"},
    {"LOG10", 1, "log10($)"},
    {"MOD", 2, "($ % $)", PREC_CONCAT},
    {"PI", 0, "pi()"},
    {"POWER", 2, "power($, $)"},
    {"RADIANS", 1, "radians($)"},
    {"RAND", 0, "tbe_rand()"},
    {"RAND", 1, "tbe_rand($)"},
    {"ROUND", 2, "tbe_round($, $)"},
    {"SIGN", 1, "sign($)"},
    {"SIN", 1, "sin($)"},
    {"SQRT", 1, "sqrt($)"},
    {"TAN", 1, "tan($)"},
    {"TRUNCATE", 2, "tbe_truncate($, $)"},
    // Dates and times, as SQLite reads them.
    {"CURDATE", 0, "date('now')"},
    {"CURTIME", 0, "time('now')"},
    {"DAYNAME", 1, "tbe_dayname(strftime('%w', $))"},
    {"DAYOFMONTH", 1, "CAST(strftime('%d', $) AS INTEGER)"},
    {"DAYOFWEEK", 1, "(CAST(strftime('%w', $) AS INTEGER) + 1)"},
    {"DAYOFYEAR", 1, "CAST(strftime('%j', $) AS INTEGER)"},
    {"HOUR", 1, "CAST(strftime('%H', $) AS INTEGER)"},
    {"MINUTE", 1, "CAST(strftime('%M', $) AS INTEGER)"},
    {"MONTH", 1, "CAST(strftime('%m', $) AS INTEGER)"},
    {"MONTHNAME", 1, "tbe_monthname(strftime('%m', $))"},
    {"NOW", 0, "datetime('now')"},
    {"QUARTER", 1, "((CAST(strftime('%m', $) AS INTEGER) + 2) / 3)"},
    {"SECOND", 1, "CAST(strftime('%S', $) AS INTEGER)"},
    {"TIMESTAMPADD", 3, "tbe_timestampadd(@, $, strftime('%Y-%m-%d %H:%M:%f', $))"},
    {"TIMESTAMPDIFF", 3,
     "tbe_timestampdiff(@, strftime('%Y-%m-%d %H:%M:%f', $), strftime('%Y-%m-%d %H:%M:%f', $))"},
    {"WEEK", 1, "tbe_week(strftime('%Y-%m-%d', $))"},
    {"YEAR", 1, "CAST(strftime('%Y', $) AS INTEGER)"},
    // The connection.
    {"DATABASE", 0, "tbe_database()"},
    {"IFNULL", 2, "ifnull($, $)"},
    {"USER", 0, "tbe_user()"},
};

// CONVERT(value, type): the SQLite form by the type keyword.
struct Conversion {
  const char* pType;
  const char* pSqlite;
};
const Conversion kConversions[] = {
    {"SQL_BIGINT", "CAST($ AS INTEGER)"},
    {"SQL_BINARY", "CAST($ AS BLOB)"},
    {"SQL_BIT", "(CAST($ AS INTEGER) <> 0)"},
    {"SQL_CHAR", "CAST($ AS TEXT)"},
    {"SQL_DATE", "date($)"},
    {"SQL_DECIMAL", "CAST($ AS NUMERIC)"},
    {"SQL_DOUBLE", "CAST($ AS REAL)"},
    {"SQL_FLOAT", "CAST($ AS REAL)"},
    {"SQL_INTEGER", "CAST($ AS INTEGER)"},
    {"SQL_LONGVARBINARY", "CAST($ AS BLOB)"},
    {"SQL_LONGVARCHAR", "CAST($ AS TEXT)"},
    {"SQL_NUMERIC", "CAST($ AS NUMERIC)"},
    {"SQL_REAL", "CAST($ AS REAL)"},
    {"SQL_SMALLINT", "CAST($ AS INTEGER)"},
    {"SQL_TIME", "time($)"},
    {"SQL_TIMESTAMP", "datetime($)"},
    {"SQL_TINYINT", "CAST($ AS INTEGER)"},
    {"SQL_VARBINARY", "CAST($ AS BLOB)"},
    {"SQL_VARCHAR", "CAST($ AS TEXT)"},
};

// The word of an argument written as a bare name (SQL_TSI_DAY, SQL_INTEGER), or null.
const String* KeywordOf(const TbeParseNode& rArgument) {
  if (!rArgument.IsRule(TBE_RULE_column_ref) || rArgument.Count() != 1) return nullptr;
  const TbeParseNode& rName = *rArgument.GetChild(0);
  if (rName.GetKind() != TBE_NODE_NAME || rName.IsQuoted()) return nullptr;
  return &rName.GetText();
}

// Parameter names compare without regard to letter case.
std::string NameKey(const String& rName) {
  String aKey(rName);
  aKey.Upper();
  return std::string(aKey.GetStr(), aKey.Len());
}

class Writer {
 public:
  Writer(const TbeSqlDialect& rNewDialect, std::vector<TbeSqlParameter>* pNewParameters)
      : rDialect(rNewDialect), pParameters(pNewParameters) {
    for (size_t i = 0; pNewParameters && i < pNewParameters->size(); ++i)
      if ((*pNewParameters)[i].cForm != '?') aNamed.emplace(NameKey((*pNewParameters)[i].aName), i);
  }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer() { std::free(pBuffer); }

  void Node(const TbeParseNode& r);
  void Literal(const String& rValue, uint16_t nType);
  void QuotedName(const String& rName);
  bool Finish(String& rOut);

 private:
  // Tokens are set apart by one blank, except where one sticks to the one before it or the
  // one before asked the next to stick; "--" and "/*" would start comments, so those two get
  // their blank whatever is asked.
  void Begin(bool bStickLeft);
  void End(bool bStickRight, bool bNewCallable = false) {
    bStickNext = bStickRight;
    bCallable = bNewCallable;
  }
  void Token(const char* pText, bool bStickLeft = false, bool bStickRight = false) {
    Begin(bStickLeft);
    Put(pText, static_cast<uint32_t>(std::strlen(pText)));
    End(bStickRight);
  }
  void Put(const char* p, uint32_t n);
  void Put(const String& r) { Put(r.GetStr(), r.Len()); }
  void Put(char c) { Put(&c, 1); }

  // SQLite's own words in place of the ODBC escapes and the truth values.
  bool SqliteWords() const { return rDialect.bNative && !rDialect.bOdbcEscapes; }
  void Leaf(const TbeParseNode& r);
  void Name(const TbeParseNode& r);
  void Symbol(const TbeParseNode& r);
  void Children(const TbeParseNode& r, uint32_t nFrom = 0);
  void Chain(const TbeParseNode& rTop);
  void ChainOperands(const std::vector<const TbeParseNode*>& rLinks, size_t nFrom, size_t nTo);
  void Child(const TbeParseNode& rParent, uint32_t nPos);
  void Operand(const TbeParseNode& r, uint8_t nAtLeast);
  void StringLiteral(const String& rText);
  void Number(const TbeParseNode& r);
  void Date(const String& rText);
  void Parameter(const TbeParseNode& r);
  void NativeFunction(const TbeParseNode& rCall);
  void Form(const char* pForm, const TbeParseNode& rArguments, uint8_t nPlace);

  const TbeSqlDialect& rDialect;
  std::vector<TbeSqlParameter>* pParameters;
  std::vector<TbeSqlParameter> aOwnParameters;
  std::unordered_map<std::string, size_t> aNamed;  // upper-case name -> index in the list
  char* pBuffer = nullptr;
  uint32_t nLen = 0;
  uint32_t nCapacity = 0;
  uint32_t nDepth = 0;
  bool bStickNext = true;  // nothing stands before the first token
  bool bCallable = false;  // the last token names a function: its "(" sticks to it
  bool bFailed = false;
};

void Writer::Put(const char* p, uint32_t n) {
  if (bFailed) return;
  if (n > STRING_MAXLEN - nLen) {
    bFailed = true;
    return;
  }
  if (nLen + n > nCapacity) {
    uint32_t nNew = nCapacity ? nCapacity : 256;
    while (nNew < nLen + n) nNew *= 2;
    auto* pNew = static_cast<char*>(std::realloc(pBuffer, nNew));
    if (!pNew) {
      bFailed = true;
      return;
    }
    pBuffer = pNew;
    nCapacity = nNew;
  }
  std::memcpy(pBuffer + nLen, p, n);
  nLen += n;
}

void Writer::Begin(bool bStickLeft) {
  if (nLen == 0) return;
  if (!bStickLeft && !bStickNext) Put(' ');
}

bool Writer::Finish(String& rOut) {
  const uint32_t nOld = rOut.Len();
  if (bFailed || nLen > STRING_MAXLEN - nOld) return false;
  rOut.Append(pBuffer, static_cast<uint16_t>(nLen));
  return rOut.Len() == nOld + nLen;
}

void Writer::Node(const TbeParseNode& r) {
  if (bFailed) return;
  // Trees the parser makes stay far below this; a tree built deeper by hand is refused
  // rather than run out of stack.
  if (++nDepth > 2u * TbeSqlParser::kMaxHeight) {
    bFailed = true;
    return;
  }
  if (r.IsLeaf()) {
    Leaf(r);
  } else {
    const bool bTranslate = rDialect.bNative && !rDialect.bOdbcEscapes;
    switch (r.GetRuleId()) {
      case TBE_RULE_parameter: Parameter(r); break;
      case TBE_RULE_datetime_escape:
        if ((bTranslate || (rDialect.bNative && !rDialect.bDateEscapes)) && r.GetChild(2))
          StringLiteral(r.GetChild(2)->GetText());
        else
          Children(r);
        break;
      case TBE_RULE_fn_escape:
        if (bTranslate && r.GetChild(2))
          NativeFunction(*r.GetChild(2));
        else
          Children(r);
        break;
      case TBE_RULE_oj_escape:
        if (bTranslate && r.GetChild(2))
          Node(*r.GetChild(2));
        else
          Children(r);
        break;
      case TBE_RULE_like_escape:
        if (bTranslate && r.GetChild(2)) {
          Token("ESCAPE");
          StringLiteral(r.GetChild(2)->GetText());
        } else {
          Children(r);
        }
        break;
      case TBE_RULE_factor:
        // A sign sticks to its operand.
        if (r.Count() == 2 && r.GetChild(0)->IsLeaf()) {
          Leaf(*r.GetChild(0));
          bStickNext = true;
          Child(r, 1);
        } else {
          Children(r);
        }
        break;
      default:
        if (r.GetChainOperator())
          Chain(r);
        else
          Children(r);
    }
  }
  --nDepth;
}

// A chain of AND or OR in a loop, operand after operand as each link would write its own. A
// data source gets a long one in parenthesised halves: the same condition, which SQLite reads
// although it takes no expression deeper than 1000.
void Writer::Chain(const TbeParseNode& rTop) {
  const std::vector<const TbeParseNode*> aLinks = rTop.GetChainLinks();
  ChainOperands(aLinks, 0, aLinks.size() + 1);
}

// Operands nFrom to nTo - 1 of a chain and the operators between them.
void Writer::ChainOperands(const std::vector<const TbeParseNode*>& rLinks, size_t nFrom,
                           size_t nTo) {
  if (rDialect.bNative && nTo - nFrom > kFlatChain) {
    const size_t nHalf = nFrom + (nTo - nFrom) / 2;
    for (size_t i : {nFrom, nHalf}) {
      if (i != nFrom) Child(*rLinks[i - 1], 1);
      Token("(", false, true);
      ChainOperands(rLinks, i, i == nFrom ? nHalf : nTo);
      Token(")", true);
    }
    return;
  }
  for (size_t i = nFrom; i < nTo && !bFailed; ++i) {
    if (i == 0) {
      Child(*rLinks[0], 0);
    } else {
      if (i != nFrom) Child(*rLinks[i - 1], 1);
      Child(*rLinks[i - 1], 2);
    }
  }
}

void Writer::Children(const TbeParseNode& r, uint32_t nFrom) {
  const bool bList = r.GetKind() == TBE_NODE_LIST;
  for (uint32_t i = nFrom; i < r.Count() && !bFailed; ++i) {
    if (bList && i > nFrom) Token(",", true);
    Child(r, i);
  }
}

void Writer::Child(const TbeParseNode& rParent, uint32_t nPos) {
  Operand(*rParent.GetChild(nPos), PlaceOf(rParent, nPos));
}

void Writer::Operand(const TbeParseNode& r, uint8_t nAtLeast) {
  if (PrecedenceOf(r) >= nAtLeast) {
    Node(r);
    return;
  }
  Token("(", bCallable, true);
  Node(r);
  Token(")", true);
}

void Writer::Leaf(const TbeParseNode& r) {
  const String& rText = r.GetText();
  switch (r.GetKind()) {
    case TBE_NODE_KEYWORD: {
      const uint16_t nId = r.GetTokenId();
      // A keyword leaf made by hand with a text of its own still writes only a word.
      if (!IsPlainWord(rText)) {
        bFailed = true;
        return;
      }
      const char* pText = rText.GetStr();
      // SQLite before 3.23 reads TRUE and FALSE as names.
      if (SqliteWords() && nId == TBE_TOKEN_TRUE) pText = "1";
      if (SqliteWords() && nId == TBE_TOKEN_FALSE) pText = "0";
      Begin(false);
      Put(pText, static_cast<uint32_t>(std::strlen(pText)));
      End(false, nId == TBE_TOKEN_COUNT || nId == TBE_TOKEN_SUM || nId == TBE_TOKEN_AVG ||
                     nId == TBE_TOKEN_MIN || nId == TBE_TOKEN_MAX);
      break;
    }
    case TBE_NODE_COMPARISON:
    case TBE_NODE_PUNCTUATION:
    case TBE_NODE_OPERATOR: Symbol(r); break;
    case TBE_NODE_NAME: Name(r); break;
    case TBE_NODE_STRING: StringLiteral(rText); break;
    case TBE_NODE_INTEGER:
    case TBE_NODE_DECIMAL: Number(r); break;
    case TBE_NODE_DATE: Date(rText); break;
    case TBE_NODE_WORD:
      if (!IsPlainWord(rText)) {
        bFailed = true;
        return;
      }
      Begin(false);
      Put(rText);
      End(false, true);
      break;
    default: bFailed = true;
  }
}

// Symbols keep their own text only when it is one the grammar knows.
void Writer::Symbol(const TbeParseNode& r) {
  const uint16_t nId = r.GetTokenId();
  if (TbeGrammar::GetTokenClass(nId) != TBE_CLASS_SYMBOL || nId == 0) {
    bFailed = true;
    return;
  }
  const String& rText = TbeGrammar::GetTokenText(nId);
  bool bLeft = false;
  bool bRight = false;
  switch (nId) {
    case TBE_TOKEN_LPAREN:
      bLeft = bCallable;
      bRight = true;
      break;
    case TBE_TOKEN_RPAREN:
    case TBE_TOKEN_RBRACKET:
    case TBE_TOKEN_RBRACE:
    case TBE_TOKEN_COMMA: bLeft = true; break;
    case TBE_TOKEN_POINT: bLeft = bRight = true; break;
    case TBE_TOKEN_LBRACKET:
    case TBE_TOKEN_LBRACE:
    case TBE_TOKEN_COLON: bRight = true; break;
    default: break;
  }
  Begin(bLeft);
  // The blank that keeps "--" and "/*" from starting a comment.
  if (nLen && !bFailed) {
    const char cLast = pBuffer[nLen - 1];
    const char cFirst = rText.GetChar(0);
    if ((cLast == '-' && cFirst == '-') || (cLast == '/' && cFirst == '*')) Put(' ');
  }
  Put(rText);
  End(bRight);
}

// A name written without quotes stays so in the engine's own dialect when it reads back as
// the same name; the data source gets it folded as it would fold it, and quoted.
void Writer::Name(const TbeParseNode& r) {
  const String& rText = r.GetText();
  if (r.IsQuoted()) {
    QuotedName(rText);
  } else if (!rDialect.bNative) {
    const uint16_t nId = TbeGrammar::GetTokenId(rText);
    if (IsPlainWord(rText) && (nId == 0 || TbeGrammar::GetTokenClass(nId) != TBE_CLASS_RESERVED)) {
      Begin(false);
      Put(rText);
      End(false);
    } else {
      QuotedName(rText);
    }
  } else if (rDialect.cFoldNames == 'U' || rDialect.cFoldNames == 'L') {
    String aFolded(rText);
    for (uint16_t i = 0; i < aFolded.Len(); ++i) {
      const char c = aFolded.GetChar(i);
      if (rDialect.cFoldNames == 'U' && c >= 'a' && c <= 'z')
        aFolded.SetChar(i, static_cast<char>(c - 'a' + 'A'));
      else if (rDialect.cFoldNames == 'L' && c >= 'A' && c <= 'Z')
        aFolded.SetChar(i, static_cast<char>(c - 'A' + 'a'));
    }
    QuotedName(aFolded);
  } else {
    QuotedName(rText);
  }
}

void Writer::QuotedName(const String& rName) {
  if (rName.IsEmpty()) {
    bFailed = true;
    return;
  }
  Begin(false);
  Put(rDialect.cQuoteOpen);
  for (uint16_t i = 0; i < rName.Len(); ++i) {
    const char c = rName.GetChar(i);
    if (c == 0) {
      bFailed = true;
      return;
    }
    Put(c);
    if (c == rDialect.cQuoteClose) Put(c);
  }
  Put(rDialect.cQuoteClose);
  End(false);
}

void Writer::StringLiteral(const String& rText) {
  Begin(false);
  if (std::memchr(rText.GetStr(), 0, rText.Len())) {
    // A zero byte would end the statement text early: the data source gets the bytes in
    // hexadecimal; the engine's own dialect has no form for it.
    if (!rDialect.bNative) {
      bFailed = true;
      return;
    }
    static const char kHex[] = "0123456789ABCDEF";
    Put("CAST(X'", 7);
    for (uint16_t i = 0; i < rText.Len(); ++i) {
      const auto n = static_cast<uint8_t>(rText.GetChar(i));
      Put(kHex[n >> 4]);
      Put(kHex[n & 15]);
    }
    Put("' AS TEXT)", 10);
  } else {
    Put('\'');
    for (uint16_t i = 0; i < rText.Len(); ++i) {
      const char c = rText.GetChar(i);
      Put(c);
      if (c == '\'') Put(c);
    }
    Put('\'');
  }
  End(false);
}

// A number leaf whose text is no number (a name turned into a number by the query design)
// is written as a name, never as text of its own.
void Writer::Number(const TbeParseNode& r) {
  const String& rText = r.GetText();
  if (!TbeSqlRenderer::IsNumber(rText.GetStr(), rText.Len()) || rText.GetChar(0) == '-' ||
      rText.GetChar(0) == '+') {
    QuotedName(rText);
    return;
  }
  Begin(false);
  Put(rText);
  End(false);
}

// Reads one to nMax digits at rPos.
bool ReadDigits(const String& rText, uint16_t& rPos, uint16_t nMax, uint32_t& rValue) {
  const uint16_t nStart = rPos;
  rValue = 0;
  while (rPos < rText.Len() && IsDigit(rText.GetChar(rPos)) && rPos - nStart < nMax)
    rValue = rValue * 10 + static_cast<uint32_t>(rText.GetChar(rPos++) - '0');
  return rPos > nStart;
}

bool Expect(const String& rText, uint16_t& rPos, char c) {
  if (rText.GetChar(rPos) != c || rPos >= rText.Len()) return false;
  ++rPos;
  return true;
}

// The ISO form of a #...# date: year-month-day, or month/day/year, each with an optional
// time of day. Empty when it is neither.
String IsoDate(const String& rText) {
  uint16_t nPos = 0;
  uint32_t nYear = 0, nMonth = 0, nDay = 0;
  uint32_t nHour = 0, nMinute = 0, nSecond = 0;
  const uint16_t nSlash = rText.Search('/');
  if (nSlash != STRING_NOTFOUND) {
    if (!ReadDigits(rText, nPos, 2, nMonth) || !Expect(rText, nPos, '/') ||
        !ReadDigits(rText, nPos, 2, nDay) || !Expect(rText, nPos, '/') ||
        !ReadDigits(rText, nPos, 4, nYear))
      return String();
  } else if (!ReadDigits(rText, nPos, 4, nYear) || !Expect(rText, nPos, '-') ||
             !ReadDigits(rText, nPos, 2, nMonth) || !Expect(rText, nPos, '-') ||
             !ReadDigits(rText, nPos, 2, nDay)) {
    return String();
  }
  bool bTime = false;
  if (nPos < rText.Len()) {
    if (!Expect(rText, nPos, ' ') || !ReadDigits(rText, nPos, 2, nHour) ||
        !Expect(rText, nPos, ':') || !ReadDigits(rText, nPos, 2, nMinute))
      return String();
    if (nPos < rText.Len() && (!Expect(rText, nPos, ':') || !ReadDigits(rText, nPos, 2, nSecond)))
      return String();
    if (nPos < rText.Len()) return String();
    bTime = true;
  }
  if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour > 23 || nMinute > 59 ||
      nSecond > 59)
    return String();
  char aBuffer[32];
  std::snprintf(aBuffer, sizeof aBuffer, bTime ? "%04u-%02u-%02u %02u:%02u:%02u" : "%04u-%02u-%02u",
                nYear, nMonth, nDay, nHour, nMinute, nSecond);
  return String(aBuffer);
}

void Writer::Date(const String& rText) {
  if (!rDialect.bNative) {
    Begin(false);
    Put('#');
    Put(rText);
    Put('#');
    End(false);
    return;
  }
  const String aIso = IsoDate(rText);
  if (aIso.IsEmpty()) {
    StringLiteral(rText);
  } else if (rDialect.bOdbcEscapes && rDialect.bDateEscapes) {
    Token(aIso.Len() > 10 ? "{ts" : "{d");
    StringLiteral(aIso);
    Token("}", true);
  } else {
    StringLiteral(aIso);
  }
}

void Writer::Parameter(const TbeParseNode& r) {
  const TbeParseNode* pForm = r.GetChild(0);
  const TbeParseNode* pName = r.GetChild(1);
  if (!pForm) {
    bFailed = true;
    return;
  }
  TbeSqlParameter aParameter{'?', String()};
  if (pForm->IsToken(TBE_TOKEN_COLON) && pName && IsPlainWord(pName->GetText())) {
    aParameter = {':', pName->GetText()};
  } else if (pForm->IsToken(TBE_TOKEN_LBRACKET) && pName && !pName->GetText().IsEmpty() &&
             pName->GetText().Search(']') == STRING_NOTFOUND &&
             pName->GetText().Search('\n') == STRING_NOTFOUND &&
             !std::memchr(pName->GetText().GetStr(), 0, pName->GetText().Len())) {
    aParameter = {'[', pName->GetText()};
  } else if (!pForm->IsToken(TBE_TOKEN_QUESTION) || pName) {
    bFailed = true;
    return;
  }
  // Numbered markers of one name share their number.
  std::vector<TbeSqlParameter>& rList = pParameters ? *pParameters : aOwnParameters;
  size_t nIndex = rList.size();
  if (aParameter.cForm != '?' && rDialect.bNumberedParameters) {
    const auto aFound = aNamed.emplace(NameKey(aParameter.aName), nIndex);
    nIndex = aFound.first->second;
  }
  if (nIndex == rList.size()) rList.push_back(aParameter);
  Begin(false);
  if (!rDialect.bNative) {
    if (aParameter.cForm == '?') {
      Put('?');
    } else {
      Put(aParameter.cForm);
      Put(aParameter.aName);
      if (aParameter.cForm == '[') Put(']');
    }
  } else {
    Put('?');
    if (rDialect.bNumberedParameters) Put(String(static_cast<uint32_t>(nIndex + 1)));
  }
  End(false);
}

// {fn name(arguments)} in SQLite's own words; a function without a form stays as written.
void Writer::NativeFunction(const TbeParseNode& rCall) {
  const TbeParseNode* pName = rCall.GetChild(0);
  const TbeParseNode* pArguments = rCall.GetChild(2);
  if (!rCall.IsRule(TBE_RULE_function_call) || !pName || !pArguments) {
    Node(rCall);
    return;
  }
  const String& rName = pName->GetText();
  const uint32_t nCount = pArguments->Count();
  if (nCount == 2 && EqualsFolded(rName, "CONVERT")) {
    const String* pType = KeywordOf(*pArguments->GetChild(1));
    for (const Conversion& r : kConversions) {
      if (pType && EqualsFolded(*pType, r.pType)) {
        Form(r.pSqlite, *pArguments, PREC_ANY);
        return;
      }
    }
  }
  for (const ScalarFunction& r : kScalarFunctions) {
    if (r.nArguments == nCount && EqualsFolded(rName, r.pName)) {
      Form(r.pSqlite, *pArguments, r.nPlace);
      return;
    }
  }
  Node(rCall);
}

// A form's own text as it stands, each "$" or "@" the next argument.
void Writer::Form(const char* pForm, const TbeParseNode& rArguments, uint8_t nPlace) {
  Begin(false);
  uint32_t nNext = 0;
  for (const char* p = pForm; *p && !bFailed; ++p) {
    if (*p != '$' && *p != '@') {
      Put(*p);
      continue;
    }
    const TbeParseNode* pArgument = rArguments.GetChild(nNext++);
    if (!pArgument) {
      bFailed = true;
      return;
    }
    bStickNext = true;
    const String* pKeyword = *p == '@' ? KeywordOf(*pArgument) : nullptr;
    if (pKeyword) {
      String aUpper(*pKeyword);
      aUpper.Upper();
      StringLiteral(aUpper);
    } else {
      Operand(*pArgument, nPlace);
    }
  }
  End(false);
}

void Writer::Literal(const String& rValue, uint16_t nType) {
  String aValue(rValue);
  aValue.EraseLeadingChars(' ').EraseTrailingChars(' ');
  const bool bNumeric = (nType >= 5 && nType <= 13) || nType == TBE_TYPE_CURRENCY;
  if (bNumeric && TbeSqlRenderer::IsNumber(aValue.GetStr(), aValue.Len())) {
    Begin(false);
    Put(aValue);
    End(false);
    return;
  }
  if (nType == TBE_TYPE_BIT) {
    const bool bTrue = aValue == "1" || EqualsFolded(aValue, "TRUE");
    const bool bFalse = aValue == "0" || EqualsFolded(aValue, "FALSE");
    if (bTrue || bFalse) {
      Token(SqliteWords() ? (bTrue ? "1" : "0") : (bTrue ? "TRUE" : "FALSE"));
      return;
    }
  }
  StringLiteral(rValue);
}

}  // namespace

bool TbeSqlRenderer::IsNumber(const char* pText, uint32_t nLen) {
  uint32_t i = 0;
  if (i < nLen && (pText[i] == '+' || pText[i] == '-')) ++i;
  uint32_t nDigits = 0;
  while (i < nLen && IsDigit(pText[i])) ++i, ++nDigits;
  if (i < nLen && pText[i] == '.') {
    for (++i; i < nLen && IsDigit(pText[i]); ++i) ++nDigits;
  }
  if (nDigits == 0) return false;
  if (i < nLen && (pText[i] == 'e' || pText[i] == 'E')) {
    ++i;
    if (i < nLen && (pText[i] == '+' || pText[i] == '-')) ++i;
    if (i >= nLen || !IsDigit(pText[i])) return false;
    while (i < nLen && IsDigit(pText[i])) ++i;
  }
  return i == nLen;
}

bool TbeSqlRenderer::Render(const TbeParseNode& rNode, const TbeSqlDialect& rDialect, String& rOut,
                            std::vector<TbeSqlParameter>* pParameters) {
  const size_t nParameters = pParameters ? pParameters->size() : 0;
  Writer aWriter(rDialect, pParameters);
  aWriter.Node(rNode);
  if (aWriter.Finish(rOut)) return true;
  if (pParameters) pParameters->resize(nParameters);
  return false;
}

bool TbeSqlRenderer::QuoteName(const String& rName, const TbeSqlDialect& rDialect, String& rOut) {
  Writer aWriter(rDialect, nullptr);
  aWriter.QuotedName(rName);
  return aWriter.Finish(rOut);
}

bool TbeSqlRenderer::RenderLiteral(const String& rValue, uint16_t nType,
                                   const TbeSqlDialect& rDialect, String& rOut) {
  Writer aWriter(rDialect, nullptr);
  aWriter.Literal(rValue, nType);
  return aWriter.Finish(rOut);
}
