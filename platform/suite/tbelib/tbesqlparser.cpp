/*
 * Turns a statement text into a tree of TbeParseNode, or into a TbeStatus that tells why it could
 * not. TbeSqlParser::Parse has the lexer cut the text, then one Reader descends over the tokens,
 * mostly one method to a construct, and moves nPos forward as it takes them. The methods hand
 * their nodes up as owning pointers and join them through Build; the first failure is kept in the
 * Reader and comes up as null. Conditions and values share one descent, and IsConditionRule on the
 * finished node tells which came out. GetStatementType and GetOneTable read finished trees and
 * rely on the child positions the Reader fixes.
 */
#include "tbesqlparser.h"

#include <utility>

namespace {

using Ptr = TbeParseNode::Ptr;

// Anything not listed, leaves included, counts as a value. search_condition stands for AND, OR,
// NOT and a condition in parentheses alike. A new predicate rule has to be added here, or
// Condition would refuse it and Value would accept it.
bool IsConditionRule(const TbeParseNode& rNode) {
  switch (rNode.GetRuleId()) {
    case TBE_RULE_search_condition:
    case TBE_RULE_comparison_predicate:
    case TBE_RULE_like_predicate:
    case TBE_RULE_test_for_null:
    case TBE_RULE_between_predicate:
    case TBE_RULE_in_predicate:
    case TBE_RULE_exists_predicate: return true;
    default: return false;
  }
}

// Relies on the order of the ids in tbegrammar.h: a token put between TBE_TOKEN_EQUAL and
// TBE_TOKEN_GREATEREQUAL would count as a comparison.
bool IsComparison(uint16_t nId) { return nId >= TBE_TOKEN_EQUAL && nId <= TBE_TOKEN_GREATEREQUAL; }

bool IsSetFunction(uint16_t nId) {
  return nId == TBE_TOKEN_COUNT || nId == TBE_TOKEN_SUM || nId == TBE_TOKEN_AVG ||
         nId == TBE_TOKEN_MIN || nId == TBE_TOKEN_MAX;
}

class Build;

// One run of the parser over the tokens of one text. Every function answers null after an
// error, which is kept in the first place it was found; nothing is read after it.
class Reader {
 public:
  // Both are kept as references and have to outlive the Reader. The lexer must have tokenized this
  // same text, since its tokens are offsets into it.
  Reader(const String& rNewText, const TbeSqlLexer& rNewLexer)
      : rText(rNewText), rLexer(rNewLexer) {}

  Ptr Statement();
  bool Failed() const { return bFailed; }
  TbeStatus Status() const { return TbeStatus(nCode, aMessage, nErrorPos); }
  Ptr NoMemory();

 private:
  friend class Build;

  // Counts the levels of nesting while a nested part is read.
  class Nest {
   public:
    // QueryExp, OrExp, NotExp and Unary each hold one, and the destructor gives the level back on
    // every way out. In SELECT a FROM t WHERE (a = 1) the count reaches 3: the query, its
    // condition and the one in parentheses.
    explicit Nest(Reader& rNewReader) : rReader(rNewReader) { ++rReader.nNesting; }
    ~Nest() { --rReader.nNesting; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
    // kMaxNesting levels still pass; the next one is refused before its tokens are read.
    bool TooDeep() const { return rReader.nNesting > TbeSqlParser::kMaxNesting; }

   private:
    Reader& rReader;
  };

  const TbeLexToken& Cur() const { return rLexer.Get(nPos); }
  const TbeLexToken& Ahead(uint32_t n) const { return rLexer.Get(nPos + n); }
  // The class is compared as well as the id: "SELECT" between quotes is TBE_LEX_QUOTED and no
  // keyword.
  static bool IsKeyword(const TbeLexToken& r, uint16_t nId) {
    return r.eClass == TBE_LEX_WORD && r.nId == nId;
  }
  static bool IsSymbol(const TbeLexToken& r, uint16_t nId) {
    return r.eClass == TBE_LEX_SYMBOL && r.nId == nId;
  }
  // Keywords outside the reserved class can still be names. A reserved word is refused, which lets
  // an optional alias be left out where such a word follows; between quotes it is a name again.
  static bool IsName(const TbeLexToken& r) {
    return r.eClass == TBE_LEX_QUOTED ||
           (r.eClass == TBE_LEX_WORD &&
            (r.nId == 0 || TbeGrammar::GetTokenClass(r.nId) != TBE_CLASS_RESERVED));
  }
  bool IsKw(uint16_t nId) const { return IsKeyword(Cur(), nId); }
  bool IsSym(uint16_t nId) const { return IsSymbol(Cur(), nId); }

  Ptr Fail(uint32_t nCode, const String& rMessage, uint32_t nPos);
  Ptr Error(const char* pWhat) { return ErrorAt(pWhat, nPos); }
  Ptr TooComplex() { return Fail(TBE_ERROR_TOO_COMPLEX, "statement too complex", Cur().nPos); }
  Ptr ErrorAt(const char* pWhat, uint32_t nToken);
  Ptr Expected(uint16_t nToken);

  // Leaves.
  Ptr Token(TbeNodeKind eKind);
  Ptr Expect(uint16_t nToken, TbeNodeKind eKind);
  Ptr Empty(uint16_t nRule);
  Ptr TextLeaf(TbeNodeKind eKind);
  Ptr Name();
  Ptr Word();

  // Statements.
  Ptr PredicateEntry();
  Ptr QueryExp();
  Ptr SelectCore();
  Ptr Selection();
  Ptr SelectItem();
  Ptr TableExp();
  Ptr TableRefOrJoin();
  Ptr JoinChain(bool bNeedJoin);
  Ptr JoinType();
  Ptr TableRef();
  Ptr TableName();
  Ptr Clause(uint16_t nRule, uint16_t nKeyword, uint16_t nSecond, bool bList);
  Ptr OrderingSpec();
  Ptr AscDesc();
  Ptr Insert();
  Ptr Update();
  Ptr Delete();
  Ptr Create();
  Ptr CreateIndex();
  Ptr TableElement();
  Ptr DataType();
  Ptr ColumnConstraint();
  Ptr Drop();

  // Conditions and values.
  Ptr Condition();
  Ptr Value();
  Ptr OrExp();
  Ptr Chain(uint16_t nRule, Ptr (Reader::*pOperand)(), uint16_t nOperator, uint16_t nOtherOperator,
            bool bConditions);
  Ptr AndExp();
  Ptr NotExp();
  Ptr Predicate();
  Ptr Additive();
  Ptr Multiplicative();
  Ptr Concatenation();
  Ptr Unary();
  Ptr Primary();
  Ptr Parenthesised();
  Ptr Subquery();
  Ptr FunctionCall();
  Ptr SetFunction();
  Ptr Escape();
  Ptr ParameterNode();
  void AddValueList(Build& rNode, bool bAllowEmpty);
  void AddNameList(Build& rNode);
  Ptr CommaList(uint16_t nRule, Ptr (Reader::*pItem)());
  Ptr Assignment();
  Ptr IndexColumn();

  const String& rText;
  const TbeSqlLexer& rLexer;
  // Index of the next token, not a character position; it only moves forward, so a choice between
  // constructs has to be made by looking ahead.
  uint32_t nPos = 0;
  uint32_t nNesting = 0;
  bool bFailed = false;
  uint32_t nCode = 0;
  String aMessage;
  // In characters of the text; -1 when the failure has no place in it.
  int32_t nErrorPos = -1;
};

// A rule node built child by child; the first missing child (an error, already reported)
// spoils it. Children are read in the order of the << operators.
class Build {
 public:
  Build(Reader& rNewReader, uint16_t nRule, TbeNodeKind eKind = TBE_NODE_RULE)
      : rReader(rNewReader),
        pNode(rNewReader.Failed() ? nullptr : TbeParseNode::NewRule(nRule, eKind)) {
    if (!pNode && !rNewReader.Failed()) rNewReader.NoMemory();
  }
  Build& operator<<(Ptr pChild) {
    if (!pNode) return *this;
    if (!pChild) {
      // A null child is taken as already reported, so the node is only dropped; the Build then
      // ignores whatever follows.
      pNode.reset();
    } else if (!pNode->AppendChild(std::move(pChild))) {
      pNode.reset();
      rReader.NoMemory();
    }
    return *this;
  }
  bool Ok() const { return pNode != nullptr; }
  TbeParseNode* Get() const { return pNode.get(); }
  Ptr Done();

 private:
  Reader& rReader;
  Ptr pNode;
};

// Hands the node over, so it is called once, at the end. The height test stops what is read in a
// loop and so escapes the count of nesting: a + b + c gains a level with each operator, while a
// chain of AND or OR counts as one level. A node that is too tall stays with the Build and is
// freed with it.
Ptr Build::Done() {
  if (pNode && pNode->GetHeight() > TbeSqlParser::kMaxHeight) return rReader.TooComplex();
  return std::move(pNode);
}

// Only the first failure counts: callers may report again as they unwind, and those calls change
// nothing. The answer is null, so that it can stand in a return.
Ptr Reader::Fail(uint32_t nNewCode, const String& rMessage, uint32_t nNewPos) {
  if (!bFailed) {
    bFailed = true;
    nCode = nNewCode;
    aMessage = rMessage;
    nErrorPos = static_cast<int32_t>(nNewPos);
  }
  return nullptr;
}

Ptr Reader::NoMemory() {
  if (!bFailed) {
    Fail(TBE_ERROR_NO_MEMORY, "out of memory", 0);
    nErrorPos = -1;
  }
  return nullptr;
}

Ptr Reader::ErrorAt(const char* pWhat, uint32_t nToken) {
  if (bFailed) return nullptr;
  const TbeLexToken& r = rLexer.Get(nToken);
  String aNewMessage("syntax error");
  if (r.eClass == TBE_LEX_END) {
    aNewMessage += " at the end";
  } else {
    const bool bClosed = r.eClass == TBE_LEX_QUOTED || r.eClass == TBE_LEX_STRING ||
                         r.eClass == TBE_LEX_DATE || r.eClass == TBE_LEX_BRACKET;
    // The length as written, quotes included. For 'abc' at position 10 the text starts at 11 with
    // 3 characters, and the closing quote makes it 11 + 3 + 1 - 10 = 5.
    const uint32_t nLen = r.nTextPos + r.nTextLen + (bClosed ? 1 : 0) - r.nPos;
    aNewMessage += " near \"";
    aNewMessage.Append(rText.GetStr() + r.nPos, static_cast<uint16_t>(nLen > 30 ? 30 : nLen));
    aNewMessage += "\"";
  }
  aNewMessage += ": ";
  aNewMessage += pWhat;
  return Fail(TBE_ERROR_SYNTAX, aNewMessage, r.nPos);
}

Ptr Reader::Expected(uint16_t nToken) {
  String aWhat(TbeGrammar::GetTokenText(nToken));
  aWhat += " expected";
  return Error(aWhat.GetStr());
}

// Makes a leaf of the current token without checking it and moves past it; the caller has to know
// what stands there. The node gets only the id, from which GetText looks the text up.
Ptr Reader::Token(TbeNodeKind eKind) {
  if (bFailed) return nullptr;
  Ptr p = TbeParseNode::NewToken(Cur().nId, eKind);
  if (!p) return NoMemory();
  ++nPos;
  return p;
}

Ptr Reader::Expect(uint16_t nToken, TbeNodeKind eKind) {
  if (bFailed) return nullptr;
  const TbeLexToken& r = Cur();
  const bool bWord = TbeGrammar::GetTokenClass(nToken) != TBE_CLASS_SYMBOL;
  if (r.nId != nToken || r.eClass != (bWord ? TBE_LEX_WORD : TBE_LEX_SYMBOL))
    return Expected(nToken);
  return Token(eKind);
}

// An optional part left out still gets a node, so that the parts after it keep their positions:
// HasOrder and GetOneTable find clauses by child number.
Ptr Reader::Empty(uint16_t nRule) {
  if (bFailed) return nullptr;
  Ptr p = TbeParseNode::NewRule(nRule, TBE_NODE_EMPTY);
  return p ? std::move(p) : NoMemory();
}

// The current token's text as a leaf, with doubled quotes made single.
Ptr Reader::TextLeaf(TbeNodeKind eKind) {
  if (bFailed) return nullptr;
  const TbeLexToken& r = Cur();
  const char* pText = rText.GetStr() + r.nTextPos;
  Ptr p;
  if (!r.bDoubled) {
    p = TbeParseNode::NewLeaf(eKind, pText, r.nTextLen);
  } else {
    String aText;
    char* pOut = aText.AllocBuffer(static_cast<uint16_t>(r.nTextLen));
    if (!pOut) return NoMemory();
    // The opening quote stands at nPos and tells which character was doubled.
    const char cQuote = rText.GetChar(static_cast<uint16_t>(r.nPos));
    uint32_t nOut = 0;
    for (uint32_t i = 0; i < r.nTextLen; ++i) {
      pOut[nOut++] = pText[i];
      // Inside the text this quote occurs only in pairs, so its twin is skipped unseen: it''s, 5
      // characters, becomes it's, 4.
      if (pText[i] == cQuote) ++i;
    }
    aText.ReleaseBufferAccess(static_cast<uint16_t>(nOut));
    p = TbeParseNode::NewLeaf(eKind, aText);
  }
  if (!p) return NoMemory();
  ++nPos;
  return p;
}

Ptr Reader::Name() {
  if (bFailed) return nullptr;
  if (!IsName(Cur())) return Error("a name was expected");
  // Taken before TextLeaf moves on. The flag has to be set either way, as a new node counts as
  // quoted until told otherwise.
  const bool bQuoted = Cur().eClass == TBE_LEX_QUOTED;
  Ptr p = TextLeaf(TBE_NODE_NAME);
  if (p) p->SetQuoted(bQuoted);
  return p;
}

// A function or type name: an unquoted word, kept as written.
Ptr Reader::Word() {
  if (bFailed) return nullptr;
  if (Cur().eClass != TBE_LEX_WORD) return Error("a name was expected");
  return TextLeaf(TBE_NODE_WORD);
}

// Picks the statement by its first keyword. PREDICATE returns at once, as PredicateEntry checks
// the end for itself and takes no semicolon; the others share the test at the bottom.
Ptr Reader::Statement() {
  Ptr p;
  const TbeLexToken& r = Cur();
  if (IsKeyword(r, TBE_TOKEN_PREDICATE)) return PredicateEntry();
  if (IsKeyword(r, TBE_TOKEN_SELECT)) {
    p = QueryExp();
  } else if (IsKeyword(r, TBE_TOKEN_INSERT)) {
    p = Insert();
  } else if (IsKeyword(r, TBE_TOKEN_UPDATE)) {
    p = Update();
  } else if (IsKeyword(r, TBE_TOKEN_DELETE)) {
    p = Delete();
  } else if (IsKeyword(r, TBE_TOKEN_CREATE)) {
    p = Create();
  } else if (IsKeyword(r, TBE_TOKEN_DROP)) {
    p = Drop();
  } else {
    return Error("a statement was expected");
  }
  if (!p) return nullptr;
  // One semicolon may close the statement; a second one, or a second statement, is refused.
  if (IsSym(TBE_TOKEN_SEMICOLON)) ++nPos;
  if (Cur().eClass != TBE_LEX_END) return Error("the statement should end here");
  return p;
}

// PREDICATE and a search condition, or a value; a lone name stands as a name leaf, so that
// the caller can tell it from a column of the statement.
Ptr Reader::PredicateEntry() {
  ++nPos;
  Ptr p;
  // The end has to come right after the name: a.b or a + 1 goes through OrExp and has its names in
  // column_ref nodes, while a alone becomes a name leaf under value_exp.
  if (IsName(Cur()) && Ahead(1).eClass == TBE_LEX_END) {
    Build b(*this, TBE_RULE_value_exp);
    b << Name();
    return b.Done();
  }
  p = OrExp();
  if (!p) return nullptr;
  if (Cur().eClass != TBE_LEX_END) return Error("the condition should end here");
  // A condition is its own root and a value is wrapped in value_exp, so the root's rule tells the
  // caller which it got.
  if (IsConditionRule(*p)) return p;
  Build b(*this, TBE_RULE_value_exp);
  b << std::move(p);
  return b.Done();
}

// An ORDER BY belongs to the last select core; after a union it orders the union.
bool HasOrder(const TbeParseNode& rQuery) {
  // Child 4 is the ORDER BY slot in a union and in a table_exp alike; a select has its table_exp
  // as child 3. Without an order the slot holds an empty node.
  const TbeParseNode* pSlot = rQuery.IsRule(TBE_RULE_union_statement)
                                  ? rQuery.GetChild(4)
                                  : rQuery.GetChild(3)->GetChild(4);
  return pSlot->IsRule(TBE_RULE_order_by_clause);
}

// Unions nest to the left: A UNION B UNION C is a union whose child 0 is the union of A and B.
Ptr Reader::QueryExp() {
  Nest aNest(*this);
  if (aNest.TooDeep()) return TooComplex();
  Ptr pQuery = SelectCore();
  while (pQuery && IsKw(TBE_TOKEN_UNION)) {
    if (HasOrder(*pQuery)) return Error("ORDER BY belongs at the end");
    Build b(*this, TBE_RULE_union_statement);
    b << std::move(pQuery) << Token(TBE_NODE_KEYWORD)
      << (IsKw(TBE_TOKEN_ALL) ? Token(TBE_NODE_KEYWORD) : Empty(TBE_RULE_opt_all));
    Ptr pRight = SelectCore();
    Ptr pOrder = Empty(TBE_RULE_opt_order_by_clause);
    // HasOrder follows the children of pRight without a test, so a failed part has to leave here.
    if (!pRight || !pOrder) return nullptr;
    // SelectCore took a trailing ORDER BY as its own. ReplaceChild puts the empty node in its
    // place and answers the clause, which becomes child 4 of the union; the right select keeps all
    // its slots.
    if (HasOrder(*pRight)) pOrder = pRight->GetChild(3)->ReplaceChild(4, std::move(pOrder));
    b << std::move(pRight) << std::move(pOrder);
    pQuery = b.Done();
  }
  return pQuery;
}

Ptr Reader::SelectCore() {
  if (bFailed) return nullptr;
  if (!IsKw(TBE_TOKEN_SELECT)) return Expected(TBE_TOKEN_SELECT);
  Build b(*this, TBE_RULE_select_statement);
  b << Token(TBE_NODE_KEYWORD)
    << (IsKw(TBE_TOKEN_ALL) || IsKw(TBE_TOKEN_DISTINCT) ? Token(TBE_NODE_KEYWORD)
                                                        : Empty(TBE_RULE_opt_all_distinct))
    << Selection() << TableExp();
  return b.Done();
}

Ptr Reader::Selection() {
  if (bFailed) return nullptr;
  // A star before FROM is kept as a single leaf in place of a list; in SELECT *, a it goes to
  // SelectItem and becomes a list item.
  if (IsSym(TBE_TOKEN_STAR) && IsKeyword(Ahead(1), TBE_TOKEN_FROM))
    return Token(TBE_NODE_PUNCTUATION);
  return CommaList(TBE_RULE_scalar_exp_commalist, &Reader::SelectItem);
}

Ptr Reader::SelectItem() {
  if (bFailed) return nullptr;
  if (IsSym(TBE_TOKEN_STAR)) return Token(TBE_NODE_PUNCTUATION);
  // t.* has to be seen three tokens ahead, since Primary would take t and the point and then miss
  // a name.
  if (IsName(Cur()) && IsSymbol(Ahead(1), TBE_TOKEN_POINT) && IsSymbol(Ahead(2), TBE_TOKEN_STAR)) {
    Build b(*this, TBE_RULE_column_ref);
    b << Name() << Token(TBE_NODE_PUNCTUATION) << Token(TBE_NODE_PUNCTUATION);
    return b.Done();
  }
  Ptr pValue = Value();
  if (!pValue) return nullptr;
  if (IsKw(TBE_TOKEN_AS)) {
    ++nPos;
  } else if (!IsName(Cur())) {
    return pValue;
  }
  Build b(*this, TBE_RULE_derived_column);
  b << std::move(pValue) << Name();
  return b.Done();
}

// Gives five children in fixed order, FROM, WHERE, GROUP BY, HAVING, ORDER BY, with an empty node
// for a clause left out. Each is looked for once, so a WHERE after GROUP BY stays unread and fails
// in a caller.
Ptr Reader::TableExp() {
  if (bFailed) return nullptr;
  Build b(*this, TBE_RULE_table_exp);
  if (!IsKw(TBE_TOKEN_FROM)) return Expected(TBE_TOKEN_FROM);
  {
    Build aFrom(*this, TBE_RULE_from_clause);
    aFrom << Token(TBE_NODE_KEYWORD);
    aFrom << CommaList(TBE_RULE_table_ref_commalist, &Reader::TableRefOrJoin);
    b << aFrom.Done();
  }
  b << (IsKw(TBE_TOKEN_WHERE) ? Clause(TBE_RULE_where_clause, TBE_TOKEN_WHERE, 0, false)
                              : Empty(TBE_RULE_opt_where_clause));
  b << (IsKw(TBE_TOKEN_GROUP)
            ? Clause(TBE_RULE_group_by_clause, TBE_TOKEN_GROUP, TBE_TOKEN_BY, true)
            : Empty(TBE_RULE_opt_group_by_clause));
  b << (IsKw(TBE_TOKEN_HAVING) ? Clause(TBE_RULE_having_clause, TBE_TOKEN_HAVING, 0, false)
                               : Empty(TBE_RULE_opt_having_clause));
  b << (IsKw(TBE_TOKEN_ORDER)
            ? Clause(TBE_RULE_order_by_clause, TBE_TOKEN_ORDER, TBE_TOKEN_BY, true)
            : Empty(TBE_RULE_opt_order_by_clause));
  return b.Done();
}

// WHERE and HAVING with a condition; GROUP BY and ORDER BY with a list.
Ptr Reader::Clause(uint16_t nRule, uint16_t nKeyword, uint16_t nSecond, bool bList) {
  Build b(*this, nRule);
  b << Expect(nKeyword, TBE_NODE_KEYWORD);
  if (nSecond) b << Expect(nSecond, TBE_NODE_KEYWORD);
  if (!bList) {
    b << Condition();
    return b.Done();
  }
  if (nRule == TBE_RULE_order_by_clause)
    b << CommaList(TBE_RULE_ordering_spec_commalist, &Reader::OrderingSpec);
  else
    b << CommaList(TBE_RULE_value_exp_commalist, &Reader::Value);
  return b.Done();
}

Ptr Reader::OrderingSpec() {
  Build b(*this, TBE_RULE_ordering_spec);
  b << Value() << AscDesc();
  return b.Done();
}

Ptr Reader::AscDesc() {
  if (IsKw(TBE_TOKEN_ASC) || IsKw(TBE_TOKEN_DESC)) return Token(TBE_NODE_KEYWORD);
  return Empty(TBE_RULE_opt_asc_desc);
}

Ptr Reader::TableRefOrJoin() {
  if (bFailed) return nullptr;
  if (IsSym(TBE_TOKEN_LBRACE) && IsKeyword(Ahead(1), TBE_TOKEN_OJ)) {
    Build b(*this, TBE_RULE_oj_escape);
    b << Token(TBE_NODE_PUNCTUATION) << Token(TBE_NODE_KEYWORD) << JoinChain(true)
      << Expect(TBE_TOKEN_RBRACE, TBE_NODE_PUNCTUATION);
    return b.Done();
  }
  return JoinChain(false);
}

// Joins nest to the left: in a JOIN b ON .. JOIN c ON .. the first join is child 0 of the second.
// The five children are left side, join type, JOIN, right table and condition; the condition is
// read before another join is looked for, so each join needs its own ON. bNeedJoin is for {oj ..},
// where a lone table is an error.
Ptr Reader::JoinChain(bool bNeedJoin) {
  Ptr pLeft = TableRef();
  bool bJoined = false;
  while (pLeft && (IsKw(TBE_TOKEN_JOIN) || IsKw(TBE_TOKEN_INNER) || IsKw(TBE_TOKEN_LEFT) ||
                   IsKw(TBE_TOKEN_RIGHT))) {
    Build b(*this, TBE_RULE_qualified_join);
    b << std::move(pLeft) << JoinType() << Expect(TBE_TOKEN_JOIN, TBE_NODE_KEYWORD) << TableRef();
    Build aOn(*this, TBE_RULE_join_condition);
    aOn << Expect(TBE_TOKEN_ON, TBE_NODE_KEYWORD) << Condition();
    b << aOn.Done();
    pLeft = b.Done();
    bJoined = true;
  }
  if (pLeft && bNeedJoin && !bJoined) return Expected(TBE_TOKEN_JOIN);
  return pLeft;
}

Ptr Reader::JoinType() {
  if (IsKw(TBE_TOKEN_JOIN)) return Empty(TBE_RULE_opt_join_type);
  Build b(*this, TBE_RULE_join_type);
  // Noted before the token is taken. OUTER is taken only after LEFT or RIGHT, so INNER OUTER JOIN
  // fails where JOIN is expected.
  const bool bOuter = !IsKw(TBE_TOKEN_INNER);
  b << Token(TBE_NODE_KEYWORD);
  if (bOuter && IsKw(TBE_TOKEN_OUTER)) b << Token(TBE_NODE_KEYWORD);
  return b.Done();
}

Ptr Reader::TableRef() {
  Build b(*this, TBE_RULE_table_ref);
  b << TableName();
  if (!b.Ok()) return nullptr;
  // t AS x and t x both give a range_variable as child 1, and AS leaves no node; without an alias
  // the table name is the only child.
  if (IsKw(TBE_TOKEN_AS)) {
    ++nPos;
  } else if (!IsName(Cur())) {
    return b.Done();
  }
  Build aRange(*this, TBE_RULE_range_variable);
  aRange << Name();
  b << aRange.Done();
  return b.Done();
}

Ptr Reader::TableName() {
  Build b(*this, TBE_RULE_table_name);
  b << Name();
  // Two more parts at most: a.b.c makes five children, with the names at 0, 2 and 4, and a.b.c.d
  // is refused below.
  for (int i = 0; i < 2 && b.Ok() && IsSym(TBE_TOKEN_POINT); ++i)
    b << Token(TBE_NODE_PUNCTUATION) << Name();
  if (b.Ok() && IsSym(TBE_TOKEN_POINT)) return Error("a name has at most three parts");
  return b.Done();
}

Ptr Reader::Insert() {
  Build b(*this, TBE_RULE_insert_statement);
  b << Token(TBE_NODE_KEYWORD) << Expect(TBE_TOKEN_INTO, TBE_NODE_KEYWORD) << TableName();
  if (IsSym(TBE_TOKEN_LPAREN)) {
    // The parentheses go inside the list's own node, so child 3 of the statement is one node
    // whether columns are named or not.
    Build aColumns(*this, TBE_RULE_insert_column_list);
    AddNameList(aColumns);
    b << aColumns.Done();
  } else {
    b << Empty(TBE_RULE_opt_column_commalist);
  }
  if (!b.Ok()) return nullptr;
  if (IsKw(TBE_TOKEN_SELECT)) {
    b << QueryExp();
  } else if (IsKw(TBE_TOKEN_VALUES)) {
    Build aValues(*this, TBE_RULE_values_clause);
    aValues << Token(TBE_NODE_KEYWORD);
    AddValueList(aValues, false);
    b << aValues.Done();
  } else {
    return Expected(TBE_TOKEN_VALUES);
  }
  return b.Done();
}

Ptr Reader::Update() {
  Build b(*this, TBE_RULE_update_statement);
  b << Token(TBE_NODE_KEYWORD) << TableName() << Expect(TBE_TOKEN_SET, TBE_NODE_KEYWORD);
  b << CommaList(TBE_RULE_assignment_commalist, &Reader::Assignment);
  b << (IsKw(TBE_TOKEN_WHERE) ? Clause(TBE_RULE_where_clause, TBE_TOKEN_WHERE, 0, false)
                              : Empty(TBE_RULE_opt_where_clause));
  return b.Done();
}

// The column is a single name, so t.a = 1 fails at the point. The value may be NULL, which Primary
// reads like any other value.
Ptr Reader::Assignment() {
  Build b(*this, TBE_RULE_assignment);
  b << Name() << Expect(TBE_TOKEN_EQUAL, TBE_NODE_PUNCTUATION) << Value();
  return b.Done();
}

Ptr Reader::Delete() {
  Build b(*this, TBE_RULE_delete_statement);
  b << Token(TBE_NODE_KEYWORD) << Expect(TBE_TOKEN_FROM, TBE_NODE_KEYWORD) << TableName();
  b << (IsKw(TBE_TOKEN_WHERE) ? Clause(TBE_RULE_where_clause, TBE_TOKEN_WHERE, 0, false)
                              : Empty(TBE_RULE_opt_where_clause));
  return b.Done();
}

Ptr Reader::Create() {
  if (IsKeyword(Ahead(1), TBE_TOKEN_UNIQUE) || IsKeyword(Ahead(1), TBE_TOKEN_INDEX))
    return CreateIndex();
  Build b(*this, TBE_RULE_create_table_statement);
  b << Token(TBE_NODE_KEYWORD) << Expect(TBE_TOKEN_TABLE, TBE_NODE_KEYWORD) << TableName()
    << Expect(TBE_TOKEN_LPAREN, TBE_NODE_PUNCTUATION);
  b << CommaList(TBE_RULE_table_element_commalist, &Reader::TableElement)
    << Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
  return b.Done();
}

// UNIQUE or its empty node is child 1, so the index name is at 3, the table at 5 and the column
// list at 7 in both forms.
Ptr Reader::CreateIndex() {
  Build b(*this, TBE_RULE_create_index_statement);
  b << Token(TBE_NODE_KEYWORD)
    << (IsKw(TBE_TOKEN_UNIQUE) ? Token(TBE_NODE_KEYWORD) : Empty(TBE_RULE_opt_unique))
    << Expect(TBE_TOKEN_INDEX, TBE_NODE_KEYWORD) << Name() << Expect(TBE_TOKEN_ON, TBE_NODE_KEYWORD)
    << TableName() << Expect(TBE_TOKEN_LPAREN, TBE_NODE_PUNCTUATION);
  b << CommaList(TBE_RULE_index_column_commalist, &Reader::IndexColumn)
    << Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
  return b.Done();
}

Ptr Reader::IndexColumn() {
  Build b(*this, TBE_RULE_index_column);
  b << Name() << AscDesc();
  return b.Done();
}

Ptr Reader::TableElement() {
  if (bFailed) return nullptr;
  if (IsKw(TBE_TOKEN_PRIMARY) || IsKw(TBE_TOKEN_UNIQUE)) {
    Build b(*this, TBE_RULE_table_constraint);
    if (IsKw(TBE_TOKEN_PRIMARY))
      b << Token(TBE_NODE_KEYWORD) << Expect(TBE_TOKEN_KEY, TBE_NODE_KEYWORD);
    else
      b << Token(TBE_NODE_KEYWORD);
    // The place of the list depends on the form: PRIMARY KEY (a) has it as child 3, UNIQUE (a) as
    // child 2.
    AddNameList(b);
    return b.Done();
  }
  Build b(*this, TBE_RULE_column_def);
  b << Name() << DataType();
  while (b.Ok() && (IsKw(TBE_TOKEN_NOT) || IsKw(TBE_TOKEN_NULL) || IsKw(TBE_TOKEN_PRIMARY) ||
                    IsKw(TBE_TOKEN_UNIQUE) || IsKw(TBE_TOKEN_DEFAULT)))
    b << ColumnConstraint();
  return b.Done();
}

// One or two type words, then an optional size and scale.
Ptr Reader::DataType() {
  Build b(*this, TBE_RULE_data_type);
  if (!IsName(Cur()) || Cur().eClass != TBE_LEX_WORD) return Error("a data type was expected");
  b << Word();
  if (IsName(Cur()) && Cur().eClass == TBE_LEX_WORD) b << Word();
  if (b.Ok() && IsSym(TBE_TOKEN_LPAREN)) {
    b << Token(TBE_NODE_PUNCTUATION);
    if (Cur().eClass != TBE_LEX_INTEGER) return Error("a size was expected");
    b << TextLeaf(TBE_NODE_INTEGER);
    // Unlike in CommaList the comma stays as a node: decimal(10,2) has six children, with the size
    // at 2 and the scale at 4.
    if (IsSym(TBE_TOKEN_COMMA)) {
      b << Token(TBE_NODE_PUNCTUATION);
      if (Cur().eClass != TBE_LEX_INTEGER) return Error("a scale was expected");
      b << TextLeaf(TBE_NODE_INTEGER);
    }
    b << Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
  }
  return b.Done();
}

Ptr Reader::ColumnConstraint() {
  Build b(*this, TBE_RULE_column_constraint);
  if (IsKw(TBE_TOKEN_NOT)) {
    b << Token(TBE_NODE_KEYWORD) << Expect(TBE_TOKEN_NULL, TBE_NODE_KEYWORD);
  } else if (IsKw(TBE_TOKEN_PRIMARY)) {
    b << Token(TBE_NODE_KEYWORD) << Expect(TBE_TOKEN_KEY, TBE_NODE_KEYWORD);
  } else if (IsKw(TBE_TOKEN_DEFAULT)) {
    b << Token(TBE_NODE_KEYWORD);
    // A default is a literal, a number signed or not, as every data source takes it.
    const uint32_t nStart = nPos;
    // Unary reads one operand and no more, so DEFAULT 1 + 2 stops after the 1 and the plus is
    // refused further up.
    Ptr pValue = Unary();
    if (!pValue) return nullptr;
    // For -5 the tree is a factor with the sign as child 0 and the number as child 1. After a sign
    // only a number passes, so -'x' is refused, and - -5 too, because its child 1 is a factor
    // again.
    const bool bSigned = pValue->IsRule(TBE_RULE_factor);
    const TbeParseNode& rLiteral = bSigned ? *pValue->GetChild(1) : *pValue;
    const TbeNodeKind eKind = rLiteral.GetKind();
    const bool bNumber = eKind == TBE_NODE_INTEGER || eKind == TBE_NODE_DECIMAL;
    const bool bLiteral = bSigned ? bNumber
                                  : bNumber || eKind == TBE_NODE_STRING || eKind == TBE_NODE_DATE ||
                                        eKind == TBE_NODE_KEYWORD ||
                                        rLiteral.IsRule(TBE_RULE_datetime_escape);
    if (!bLiteral) return ErrorAt("a literal was expected", nStart);
    b << std::move(pValue);
  } else {
    b << Token(TBE_NODE_KEYWORD);
  }
  return b.Done();
}

Ptr Reader::Drop() {
  // The rule has to be known before the node is made, so INDEX is looked for one token ahead. An
  // index has a single name, a table up to three parts.
  const bool bIndex = IsKeyword(Ahead(1), TBE_TOKEN_INDEX);
  Build b(*this, bIndex ? TBE_RULE_drop_index_statement : TBE_RULE_drop_table_statement);
  b << Token(TBE_NODE_KEYWORD);
  if (bIndex)
    b << Token(TBE_NODE_KEYWORD) << Name();
  else
    b << Expect(TBE_TOKEN_TABLE, TBE_NODE_KEYWORD) << TableName();
  return b.Done();
}

// Reads whatever OrExp accepts and then asks what it was, as a parenthesis can open either kind:
// (a + 1) * 2 = b and (a = 1) begin alike. The error points at the start of the expression.
Ptr Reader::Condition() {
  const uint32_t nStart = nPos;
  Ptr p = OrExp();
  if (p && !IsConditionRule(*p)) return ErrorAt("a condition was expected", nStart);
  return p;
}

// Starts at Additive, below AND, OR, NOT and the predicates. In a BETWEEN 1 AND 2 AND b = 3 the
// bounds therefore leave both ANDs unread: Predicate takes the first and AndExp the second. A
// condition can still come in through parentheses, and is refused here.
Ptr Reader::Value() {
  const uint32_t nStart = nPos;
  Ptr p = Additive();
  if (p && IsConditionRule(*p)) return ErrorAt("a value was expected", nStart);
  return p;
}

// Parentheses lead back to this method, so the level is counted here. A single operand passes
// through unchanged, value or condition, and the caller decides whether it will do.
Ptr Reader::OrExp() {
  Nest aNest(*this);
  if (aNest.TooDeep()) return TooComplex();
  return Chain(TBE_RULE_search_condition, &Reader::AndExp, TBE_TOKEN_OR, 0, true);
}

// As the operand of OrExp, AND binds tighter: a = 1 OR b = 2 AND c = 3 has the AND as child 2 of
// the OR. Both use search_condition, and only child 1 tells them apart.
Ptr Reader::AndExp() {
  return Chain(TBE_RULE_search_condition, &Reader::NotExp, TBE_TOKEN_AND, 0, true);
}

// A left-nested chain of operands joined by operators of one binding strength; the operands
// are all conditions or all values.
Ptr Reader::Chain(uint16_t nRule, Ptr (Reader::*pOperand)(), uint16_t nOperator,
                  uint16_t nOtherOperator, bool bConditions) {
  const bool bWords = TbeGrammar::GetTokenClass(nOperator) != TBE_CLASS_SYMBOL;
  auto AtOperator = [&] {
    const TbeLexToken& r = Cur();
    // The test that nOtherOperator is not zero matters: an ordinary word has the id 0 and would
    // pass for the missing second operator.
    return r.eClass == (bWords ? TBE_LEX_WORD : TBE_LEX_SYMBOL) &&
           (r.nId == nOperator || (nOtherOperator && r.nId == nOtherOperator));
  };
  const char* pExpected = bConditions ? "a condition was expected" : "a value was expected";
  uint32_t nStart = nPos;
  Ptr pLeft = (this->*pOperand)();
  while (pLeft && AtOperator()) {
    if (IsConditionRule(*pLeft) != bConditions) return ErrorAt(pExpected, nStart);
    Build b(*this, nRule);
    b << std::move(pLeft) << Token(bWords ? TBE_NODE_KEYWORD : TBE_NODE_OPERATOR);
    nStart = nPos;
    b << (this->*pOperand)();
    if (b.Ok() && IsConditionRule(*b.Get()->GetChild(2)) != bConditions)
      return ErrorAt(pExpected, nStart);
    // The node becomes the left operand of the next one: 9 - 4 - 3 is built as (9 - 4) - 3, which
    // is 2, where nesting to the right would give 8.
    pLeft = b.Done();
  }
  return pLeft;
}

// NOT takes one predicate or another NOT, so NOT a = 1 AND b = 2 negates a = 1 alone. Each further
// NOT is a call inside the last, hence the count of levels.
Ptr Reader::NotExp() {
  if (!IsKw(TBE_TOKEN_NOT)) return Predicate();
  Nest aNest(*this);
  if (aNest.TooDeep()) return TooComplex();
  Build b(*this, TBE_RULE_search_condition);
  b << Token(TBE_NODE_KEYWORD);
  const uint32_t nStart = nPos;
  b << NotExp();
  if (b.Ok() && !IsConditionRule(*b.Get()->GetChild(1)))
    return ErrorAt("a condition was expected", nStart);
  return b.Done();
}

Ptr Reader::Predicate() {
  if (bFailed) return nullptr;
  if (IsKw(TBE_TOKEN_EXISTS)) {
    Build b(*this, TBE_RULE_exists_predicate);
    b << Token(TBE_NODE_KEYWORD) << Subquery();
    return b.Done();
  }
  Ptr pLeft = Additive();
  // A condition can only have come in parentheses; it is complete and goes up as it is, without a
  // comparison after it.
  if (!pLeft || IsConditionRule(*pLeft)) return pLeft;
  const TbeLexToken& r = Cur();
  if (r.eClass == TBE_LEX_SYMBOL && IsComparison(r.nId)) {
    Build b(*this, TBE_RULE_comparison_predicate);
    // The right side is a plain value, so in a = b = c the second = stays unread and ends in an
    // error further up.
    b << std::move(pLeft) << Token(TBE_NODE_COMPARISON) << Value();
    return b.Done();
  }
  // NOT is only looked at here and not taken, as the word after it decides the rule. a NOT IS NULL
  // is not accepted, since there the NOT belongs after IS.
  const bool bNot = IsKeyword(r, TBE_TOKEN_NOT);
  const TbeLexToken& rOp = bNot ? Ahead(1) : r;
  uint16_t nRule = 0;
  if (IsKeyword(rOp, TBE_TOKEN_LIKE))
    nRule = TBE_RULE_like_predicate;
  else if (IsKeyword(rOp, TBE_TOKEN_BETWEEN))
    nRule = TBE_RULE_between_predicate;
  else if (IsKeyword(rOp, TBE_TOKEN_IN))
    nRule = TBE_RULE_in_predicate;
  else if (!bNot && IsKeyword(rOp, TBE_TOKEN_IS))
    nRule = TBE_RULE_test_for_null;
  if (!nRule) return pLeft;
  Build b(*this, nRule);
  b << std::move(pLeft);
  // A NOT shifts what follows by one: the pattern of a LIKE b is child 2, that of a NOT LIKE b
  // child 3.
  if (bNot) b << Token(TBE_NODE_KEYWORD);
  b << Token(TBE_NODE_KEYWORD);
  switch (nRule) {
    case TBE_RULE_like_predicate:
      b << Value();
      if (IsKw(TBE_TOKEN_ESCAPE) ||
          (IsSym(TBE_TOKEN_LBRACE) && IsKeyword(Ahead(1), TBE_TOKEN_ESCAPE)))
        b << Escape();
      break;
    case TBE_RULE_between_predicate:
      b << Value() << Expect(TBE_TOKEN_AND, TBE_NODE_KEYWORD) << Value();
      break;
    case TBE_RULE_in_predicate:
      if (IsSym(TBE_TOKEN_LPAREN) && IsKeyword(Ahead(1), TBE_TOKEN_SELECT)) {
        b << Subquery();
      } else {
        Build aList(*this, TBE_RULE_in_value_list);
        AddValueList(aList, false);
        b << aList.Done();
      }
      break;
    default:
      if (IsKw(TBE_TOKEN_NOT)) b << Token(TBE_NODE_KEYWORD);
      b << Expect(TBE_TOKEN_NULL, TBE_NODE_KEYWORD);
      break;
  }
  return b.Done();
}

Ptr Reader::Escape() {
  if (IsKw(TBE_TOKEN_ESCAPE)) {
    Build b(*this, TBE_RULE_escape_clause);
    b << Token(TBE_NODE_KEYWORD) << Value();
    return b.Done();
  }
  Build b(*this, TBE_RULE_like_escape);
  b << Token(TBE_NODE_PUNCTUATION) << Token(TBE_NODE_KEYWORD);
  if (Cur().eClass != TBE_LEX_STRING) return Error("a string was expected");
  b << TextLeaf(TBE_NODE_STRING) << Expect(TBE_TOKEN_RBRACE, TBE_NODE_PUNCTUATION);
  return b.Done();
}

// "(", the list node of the values, ")".
void Reader::AddValueList(Build& rNode, bool bAllowEmpty) {
  rNode << Expect(TBE_TOKEN_LPAREN, TBE_NODE_PUNCTUATION);
  if (bAllowEmpty && IsSym(TBE_TOKEN_RPAREN)) {
    // f() still gets a list as child 2, an empty one, so a call has four children with or without
    // arguments.
    rNode << TbeParseNode::NewRule(TBE_RULE_value_exp_commalist, TBE_NODE_LIST);
    // NewRule answers null without a report, unlike the Reader's own methods, so it is reported
    // here; an error kept earlier stays as it is.
    if (!rNode.Ok()) NoMemory();
  } else {
    rNode << CommaList(TBE_RULE_value_exp_commalist, &Reader::Value);
  }
  rNode << Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
}

// "(", the list node of the names, ")".
void Reader::AddNameList(Build& rNode) {
  rNode << Expect(TBE_TOKEN_LPAREN, TBE_NODE_PUNCTUATION)
        << CommaList(TBE_RULE_column_commalist, &Reader::Name)
        << Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
}

// Needs one item at the start and one after each comma, so a trailing comma is an error. The
// commas are dropped: child n of the list is item n, counted from 0.
Ptr Reader::CommaList(uint16_t nRule, Ptr (Reader::*pItem)()) {
  Build b(*this, nRule, TBE_NODE_LIST);
  b << (this->*pItem)();
  while (b.Ok() && IsSym(TBE_TOKEN_COMMA)) {
    ++nPos;
    b << (this->*pItem)();
  }
  return b.Done();
}

Ptr Reader::Additive() {
  return Chain(TBE_RULE_num_value_exp, &Reader::Multiplicative, TBE_TOKEN_PLUS, TBE_TOKEN_MINUS,
               false);
}

Ptr Reader::Multiplicative() {
  return Chain(TBE_RULE_term, &Reader::Concatenation, TBE_TOKEN_STAR, TBE_TOKEN_SLASH, false);
}

// Concatenation is the operand of Multiplicative, so || binds tighter than *: a || b * c is read
// as (a || b) * c.
Ptr Reader::Concatenation() {
  return Chain(TBE_RULE_concatenation, &Reader::Unary, TBE_TOKEN_CONCAT, 0, false);
}

// A sign binds tighter than any operator between two values: -a * b is (-a) * b. Signs may be
// repeated, but two minus signs need a blank between them, or the lexer sees a comment.
Ptr Reader::Unary() {
  if (!IsSym(TBE_TOKEN_MINUS) && !IsSym(TBE_TOKEN_PLUS)) return Primary();
  Nest aNest(*this);
  if (aNest.TooDeep()) return TooComplex();
  Build b(*this, TBE_RULE_factor);
  b << Token(TBE_NODE_OPERATOR);
  const uint32_t nStart = nPos;
  b << Unary();
  if (b.Ok() && IsConditionRule(*b.Get()->GetChild(1)))
    return ErrorAt("a value was expected", nStart);
  return b.Done();
}

Ptr Reader::Primary() {
  if (bFailed) return nullptr;
  const TbeLexToken& r = Cur();
  switch (r.eClass) {
    case TBE_LEX_INTEGER: return TextLeaf(TBE_NODE_INTEGER);
    case TBE_LEX_DECIMAL: return TextLeaf(TBE_NODE_DECIMAL);
    case TBE_LEX_STRING: return TextLeaf(TBE_NODE_STRING);
    case TBE_LEX_DATE: return TextLeaf(TBE_NODE_DATE);
    case TBE_LEX_NAMED:
    case TBE_LEX_BRACKET: return ParameterNode();
    case TBE_LEX_SYMBOL:
      if (r.nId == TBE_TOKEN_QUESTION) return ParameterNode();
      if (r.nId == TBE_TOKEN_LPAREN) {
        return IsKeyword(Ahead(1), TBE_TOKEN_SELECT) ? Subquery() : Parenthesised();
      }
      if (r.nId == TBE_TOKEN_LBRACE) {
        const TbeLexToken& rWord = Ahead(1);
        if (IsKeyword(rWord, TBE_TOKEN_D) || IsKeyword(rWord, TBE_TOKEN_T) ||
            IsKeyword(rWord, TBE_TOKEN_TS)) {
          Build b(*this, TBE_RULE_datetime_escape);
          b << Token(TBE_NODE_PUNCTUATION) << Token(TBE_NODE_KEYWORD);
          if (Cur().eClass != TBE_LEX_STRING) return Error("a string was expected");
          b << TextLeaf(TBE_NODE_STRING) << Expect(TBE_TOKEN_RBRACE, TBE_NODE_PUNCTUATION);
          return b.Done();
        }
        if (IsKeyword(rWord, TBE_TOKEN_FN)) {
          Build b(*this, TBE_RULE_fn_escape);
          b << Token(TBE_NODE_PUNCTUATION) << Token(TBE_NODE_KEYWORD);
          // FunctionCall is reached without the IsName test of the plain form, so inside {fn ..} a
          // reserved word can name the function too.
          if (Cur().eClass != TBE_LEX_WORD || !IsSymbol(Ahead(1), TBE_TOKEN_LPAREN))
            return Error("a function was expected");
          b << FunctionCall() << Expect(TBE_TOKEN_RBRACE, TBE_NODE_PUNCTUATION);
          return b.Done();
        }
      }
      return Error("a value was expected");
    case TBE_LEX_WORD:
      if (r.nId == TBE_TOKEN_NULL || r.nId == TBE_TOKEN_TRUE || r.nId == TBE_TOKEN_FALSE)
        return Token(TBE_NODE_KEYWORD);
      // Without a parenthesis after it a word such as COUNT falls through and is tried as a column
      // name.
      if (IsSymbol(Ahead(1), TBE_TOKEN_LPAREN) && IsName(r))
        return IsSetFunction(r.nId) ? SetFunction() : FunctionCall();
      [[fallthrough]];
    case TBE_LEX_QUOTED:
      if (IsName(r)) {
        Build b(*this, TBE_RULE_column_ref);
        b << Name();
        if (b.Ok() && IsSym(TBE_TOKEN_POINT)) b << Token(TBE_NODE_PUNCTUATION) << Name();
        return b.Done();
      }
      return Error("a value was expected");
    default: return Error("a value was expected");
  }
}

// A condition in parentheses is one more search condition; a value, a value_exp_primary.
Ptr Reader::Parenthesised() {
  Ptr pOpen = Token(TBE_NODE_PUNCTUATION);
  Ptr pInner = OrExp();
  Ptr pClose = Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
  if (!pOpen || !pInner || !pClose) return nullptr;
  // The parentheses stay in the tree, with the inside as child 1. They also end a chain: in (a = 1
  // AND b = 2) AND c = 3 the left side is no link, as its child 1 is not the word AND.
  Build b(*this, IsConditionRule(*pInner) ? TBE_RULE_search_condition : TBE_RULE_value_exp_primary);
  b << std::move(pOpen) << std::move(pInner) << std::move(pClose);
  return b.Done();
}

Ptr Reader::Subquery() {
  Build b(*this, TBE_RULE_subquery);
  b << Expect(TBE_TOKEN_LPAREN, TBE_NODE_PUNCTUATION) << QueryExp()
    << Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
  return b.Done();
}

Ptr Reader::FunctionCall() {
  Build b(*this, TBE_RULE_function_call);
  b << Word();
  AddValueList(b, true);
  return b.Done();
}

Ptr Reader::SetFunction() {
  Build b(*this, TBE_RULE_general_set_fct);
  const bool bCount = IsKw(TBE_TOKEN_COUNT);
  b << Token(TBE_NODE_KEYWORD) << Token(TBE_NODE_PUNCTUATION);
  // COUNT(*) has the star as child 2 and four children in all; the other forms have the quantifier
  // or its empty node as child 2 and the value as child 3.
  if (bCount && IsSym(TBE_TOKEN_STAR)) {
    b << Token(TBE_NODE_PUNCTUATION);
  } else {
    b << (IsKw(TBE_TOKEN_ALL) || IsKw(TBE_TOKEN_DISTINCT) ? Token(TBE_NODE_KEYWORD)
                                                          : Empty(TBE_RULE_opt_all_distinct))
      << Value();
  }
  b << Expect(TBE_TOKEN_RPAREN, TBE_NODE_PUNCTUATION);
  return b.Done();
}

// One rule for three spellings: ? has one child, :name two and [name] three. The lexer makes a
// single token of the last two, so their marks are made here and only TextLeaf moves on.
Ptr Reader::ParameterNode() {
  Build b(*this, TBE_RULE_parameter);
  const TbeLexToken& r = Cur();
  if (r.eClass == TBE_LEX_SYMBOL) {
    b << Token(TBE_NODE_PUNCTUATION);
    return b.Done();
  }
  const bool bNamed = r.eClass == TBE_LEX_NAMED;
  Ptr pOpen =
      TbeParseNode::NewToken(bNamed ? TBE_TOKEN_COLON : TBE_TOKEN_LBRACKET, TBE_NODE_PUNCTUATION);
  if (!pOpen) return NoMemory();
  b << std::move(pOpen) << TextLeaf(TBE_NODE_WORD);
  if (!bNamed) {
    Ptr pClose = TbeParseNode::NewToken(TBE_TOKEN_RBRACKET, TBE_NODE_PUNCTUATION);
    if (!pClose) return NoMemory();
    b << std::move(pClose);
  }
  return b.Done();
}

}  // namespace

TbeParseNode::Ptr TbeSqlParser::Parse(const String& rStatement) {
  if (!aLexer.Tokenize(rStatement)) {
    const int32_t nPos = aLexer.GetErrorPos();
    String aMessage(nPos < 0 ? "" : "syntax error: ");
    aMessage += aLexer.GetErrorText();
    aStatus = TbeStatus(nPos < 0 ? TBE_ERROR_NO_MEMORY : TBE_ERROR_SYNTAX, aMessage, nPos);
    return nullptr;
  }
  Reader aReader(rStatement, aLexer);
  Ptr pTree = aReader.Statement();
  if (!pTree || aReader.Failed()) {
    // A missing tree with no error kept counts as short memory, so that the status never reports
    // success for it.
    if (!aReader.Failed()) aReader.NoMemory();
    aStatus = aReader.Status();
    return nullptr;
  }
  aStatus.SetSuccess();
  return pTree;
}

// A PREDICATE tree has a condition or value_exp at its root and so gives TBE_STATEMENT_NONE, as a
// null tree does.
uint16_t TbeSqlParser::GetStatementType(const TbeParseNode* pTree) {
  if (!pTree) return TBE_STATEMENT_NONE;
  switch (pTree->GetRuleId()) {
    case TBE_RULE_select_statement:
    case TBE_RULE_union_statement: return TBE_STATEMENT_SELECT;
    case TBE_RULE_insert_statement: return TBE_STATEMENT_INSERT;
    case TBE_RULE_update_statement: return TBE_STATEMENT_UPDATE;
    case TBE_RULE_delete_statement: return TBE_STATEMENT_DELETE;
    case TBE_RULE_create_table_statement: return TBE_STATEMENT_CREATE_TABLE;
    case TBE_RULE_drop_table_statement: return TBE_STATEMENT_DROP_TABLE;
    case TBE_RULE_create_index_statement: return TBE_STATEMENT_CREATE_INDEX;
    case TBE_RULE_drop_index_statement: return TBE_STATEMENT_DROP_INDEX;
    default: return TBE_STATEMENT_NONE;
  }
}

namespace {

// An aggregate function among the statement's own parts (a subquery's are its own). The first
// children are followed in a loop, so that a chain of any length costs no stack.
bool HasSetFunction(const TbeParseNode& rNode) {
  for (const TbeParseNode* p = &rNode; p; p = p->GetChild(0)) {
    if (p->IsRule(TBE_RULE_general_set_fct)) return true;
    // The other children of each node above were searched before the step down, so nothing is left
    // over when the walk ends at a subquery.
    if (p->IsRule(TBE_RULE_subquery)) return false;
    for (uint32_t i = 1; i < p->Count(); ++i)
      if (HasSetFunction(*p->GetChild(i))) return true;
  }
  return false;
}

}  // namespace

// Answers the table_name node of a select that reads one table row by row; DISTINCT, GROUP BY,
// HAVING, a join, a second table or an aggregate make it null. WHERE, ORDER BY and an alias do not
// matter. The node belongs to pTree and goes with it.
const TbeParseNode* TbeSqlParser::GetOneTable(const TbeParseNode* pTree) {
  if (!pTree || !pTree->IsRule(TBE_RULE_select_statement)) return nullptr;
  const TbeParseNode* pQuantifier = pTree->GetChild(1);
  const TbeParseNode* pExp = pTree->GetChild(3);
  if (!pQuantifier || pQuantifier->IsToken(TBE_TOKEN_DISTINCT) || !pExp) return nullptr;
  const TbeParseNode* pFrom = pExp->GetChild(0);
  const TbeParseNode* pGroup = pExp->GetChild(2);
  const TbeParseNode* pHaving = pExp->GetChild(3);
  if (!pFrom || !pGroup || pGroup->GetKind() != TBE_NODE_EMPTY || !pHaving ||
      pHaving->GetKind() != TBE_NODE_EMPTY)
    return nullptr;
  const TbeParseNode* pTables = pFrom->GetChild(1);
  // A join is one list item too, but a qualified_join or oj_escape in place of a table_ref, so the
  // count alone would not do.
  if (!pTables || pTables->Count() != 1 || !pTables->GetChild(0)->IsRule(TBE_RULE_table_ref))
    return nullptr;
  const TbeParseNode* pName = pTables->GetChild(0)->GetChild(0);
  if (!pName || !pName->IsRule(TBE_RULE_table_name) || HasSetFunction(*pTree)) return nullptr;
  return pName;
}
