// The engine's grammar vocabulary: node kinds, rule ids and token ids, and their names.
//
// Rule ids (1 to 99) and token ids (500 and up) never overlap, so that one comparison of a
// node's id tells a rule from a keyword even where the caller does not look at the kind.
// Ids are stable only within one build of the engine: callers ask for them by name.
#pragma once

#include <cstdint>

#include "kutils/string.h"

enum TbeNodeKind : uint8_t {
  TBE_NODE_RULE = 0,         // a rule node
  TBE_NODE_LIST = 1,         // a rule node holding the elements of a comma list
  TBE_NODE_EMPTY = 2,        // a rule node for an optional part that was not written
  TBE_NODE_KEYWORD = 3,      // SELECT, AND, DESC, NULL, ...
  TBE_NODE_COMPARISON = 4,   // = <> < <= > >=
  TBE_NODE_NAME = 5,         // an identifier (table, column, alias), quoted or not
  TBE_NODE_STRING = 6,       // a string literal, without its quotes
  TBE_NODE_INTEGER = 7,      // an integer literal as written
  TBE_NODE_DECIMAL = 8,      // a number with a point or an exponent, as written
  TBE_NODE_PUNCTUATION = 9,  // ( ) . * ? : [ ] { } and the = of an assignment
  TBE_NODE_OPERATOR = 10,    // + - * / ||
  TBE_NODE_DATE = 11,        // the text between the #s of a #...# date
  TBE_NODE_WORD = 12,        // a function, type or parameter name, written as it stands
};

inline bool TbeIsRuleKind(uint8_t nKind) { return nKind <= TBE_NODE_EMPTY; }

// The rules, in id order from 1.
#define TBE_RULES(X)                                                                               \
  X(select_statement)                                                                              \
  X(union_statement)                                                                               \
  X(subquery)                                                                                      \
  X(table_exp)                                                                                     \
  X(from_clause) X(table_ref_commalist) X(table_ref) X(table_name) X(range_variable) X(            \
      qualified_join) X(join_type) X(join_condition) X(oj_escape) X(where_clause)                  \
      X(group_by_clause) X(having_clause) X(order_by_clause) X(ordering_spec_commalist) X(         \
          ordering_spec) X(scalar_exp_commalist) X(derived_column) X(value_exp_commalist)          \
          X(search_condition) X(comparison_predicate) X(like_predicate) X(escape_clause) X(        \
              like_escape) X(test_for_null) X(between_predicate) X(in_predicate) X(in_value_list)  \
              X(exists_predicate) X(column_ref) X(num_value_exp) X(term) X(concatenation) X(       \
                  factor) X(value_exp_primary) X(value_exp) X(function_call) X(general_set_fct)    \
                  X(fn_escape) X(datetime_escape) X(parameter) X(insert_statement) X(              \
                      insert_column_list) X(column_commalist) X(values_clause) X(update_statement) \
                      X(assignment_commalist) X(assignment) X(delete_statement)                    \
                          X(create_table_statement) X(table_element_commalist) X(column_def)       \
                              X(data_type) X(column_constraint) X(table_constraint)                \
                                  X(drop_table_statement) X(create_index_statement)                \
                                      X(index_column_commalist) X(index_column)                    \
                                          X(drop_index_statement) X(opt_all_distinct)              \
                                              X(opt_where_clause) X(opt_group_by_clause)           \
                                                  X(opt_having_clause) X(opt_order_by_clause)      \
                                                      X(opt_asc_desc) X(opt_all) X(opt_join_type)  \
                                                          X(opt_column_commalist) X(opt_unique)

enum TbeRule : uint16_t {
  TBE_RULE_NONE = 0,
#define TBE_RULE_ENUM(name) TBE_RULE_##name,
  TBE_RULES(TBE_RULE_ENUM)
#undef TBE_RULE_ENUM
      TBE_RULE_END
};

// The tokens of fixed text: id, text, class. A reserved keyword is never read as a name
// unless quoted; the others are words that mean something only where the grammar asks for
// them (COUNT before "(", KEY after PRIMARY, d/t/ts/fn/oj after "{").
#define TBE_TOKENS(X)                                                                              \
  X(ALL, "ALL", RESERVED)                                                                          \
  X(AND, "AND", RESERVED)                                                                          \
  X(AS, "AS", RESERVED)                                                                            \
  X(ASC, "ASC", RESERVED)                                                                          \
  X(AVG, "AVG", WORD) X(BETWEEN, "BETWEEN", RESERVED) X(BY, "BY", RESERVED) X(                     \
      COUNT, "COUNT", WORD) X(CREATE, "CREATE", RESERVED) X(DEFAULT, "DEFAULT", RESERVED)          \
      X(DELETE, "DELETE", RESERVED) X(DESC, "DESC", RESERVED) X(DISTINCT, "DISTINCT", RESERVED) X( \
          DROP, "DROP", RESERVED) X(ESCAPE, "ESCAPE", RESERVED) X(EXISTS, "EXISTS", RESERVED)      \
          X(FALSE, "FALSE", RESERVED) X(FROM, "FROM", RESERVED) X(GROUP, "GROUP", RESERVED) X(     \
              HAVING, "HAVING", RESERVED) X(IN, "IN", RESERVED) X(INDEX, "INDEX", RESERVED)        \
              X(INNER, "INNER", RESERVED) X(INSERT, "INSERT", RESERVED) X(INTO, "INTO", RESERVED)  \
                  X(IS, "IS", RESERVED) X(JOIN, "JOIN", RESERVED) X(                               \
                      KEY, "KEY", WORD) X(LEFT, "LEFT", RESERVED)                                  \
                      X(LIKE, "LIKE", RESERVED) X(MAX, "MAX", WORD) X(MIN, "MIN", WORD) X(         \
                          NOT,                                                                     \
                          "NOT", RESERVED) X(NULL, "NULL",                                         \
                                             RESERVED) X(ON, "ON", RESERVED)                       \
                          X(OR, "OR", RESERVED) X(ORDER, "ORDER", RESERVED) X(                     \
                              OUTER, "OUTER",                                                      \
                              RESERVED) X(PREDICATE, "PREDICATE", WORD)                            \
                              X(PRIMARY, "PRIMARY",                                                \
                                RESERVED) X(RIGHT, "RIGHT", RESERVED)                              \
                                  X(SELECT, "SELECT", RESERVED) X(SET, "SET", RESERVED) X(         \
                                      SUM, "SUM",                                                  \
                                      WORD) X(TABLE, "TABLE", RESERVED)                            \
                                      X(TRUE, "TRUE", RESERVED) X(UNION, "UNION", RESERVED) X(     \
                                          UNIQUE,                                                  \
                                          "UNIQUE",                                                \
                                          RESERVED) X(UPDATE, "UPDATE", RESERVED)                  \
                                          X(VALUES, "VALUES", RESERVED) X(                         \
                                              WHERE, "WHERE",                                      \
                                              RESERVED) X(D, "d", WORD)                            \
                                              X(T,                                                 \
                                                "t", WORD) X(TS, "ts",                             \
                                                             WORD) X(FN, "fn",                     \
                                                                     WORD) X(OJ, "oj",             \
                                                                             WORD) X(LPAREN,       \
                                                                                     "(", SYMBOL)  \
                                                  X(RPAREN, ")", SYMBOL) X(COMMA, ",", SYMBOL) X(  \
                                                      POINT, ".",                                  \
                                                      SYMBOL) X(STAR, "*", SYMBOL)                 \
                                                      X(SEMICOLON, ";", SYMBOL) X(                 \
                                                          QUESTION,                                \
                                                          "?", SYMBOL) X(COLON, ":", SYMBOL)       \
                                                          X(LBRACKET, "[", SYMBOL) X(              \
                                                              RBRACKET,                            \
                                                              "]", SYMBOL) X(LBRACE, "{", SYMBOL)  \
                                                              X(RBRACE, "}", SYMBOL) X(            \
                                                                  EQUAL,                           \
                                                                  "=", SYMBOL) X(NOTEQUAL, "<>",   \
                                                                                 SYMBOL)           \
                                                                  X(LESS, "<", SYMBOL) X(          \
                                                                      LESSEQUAL, "<=", SYMBOL)     \
                                                                      X(GREATER, ">", SYMBOL) X(   \
                                                                          GREATEREQUAL, ">=",      \
                                                                          SYMBOL)                  \
                                                                          X(PLUS, "+", SYMBOL) X(  \
                                                                              MINUS, "-",          \
                                                                              SYMBOL)              \
                                                                              X(SLASH, "/",        \
                                                                                SYMBOL)            \
                                                                                  X(CONCAT, "||",  \
                                                                                    SYMBOL)

constexpr uint16_t TBE_TOKEN_FIRST = 500;

enum TbeToken : uint16_t {
  TBE_TOKEN_NONE = 0,
  TBE_TOKEN_BEFORE_FIRST = TBE_TOKEN_FIRST - 1,
#define TBE_TOKEN_ENUM(id, text, cls) TBE_TOKEN_##id,
  TBE_TOKENS(TBE_TOKEN_ENUM)
#undef TBE_TOKEN_ENUM
      TBE_TOKEN_END
};

enum TbeTokenClass : uint8_t { TBE_CLASS_RESERVED, TBE_CLASS_WORD, TBE_CLASS_SYMBOL };

class TbeGrammar {
 public:
  // 0 for a name that is no rule.
  static uint16_t GetRuleId(const String& rName);
  // Empty for an id that is no rule.
  static const char* GetRuleName(uint16_t nRule);
  // The id of a keyword (any letter case) or symbol text ("AND", "desc", "<>", "("); 0 when
  // there is none.
  static uint16_t GetTokenId(const String& rText);
  static uint16_t GetTokenId(const char* pText, uint32_t nLen);
  // The text of a token id (empty for any other id); the object lives as long as the program.
  static const String& GetTokenText(uint16_t nToken);
  static TbeTokenClass GetTokenClass(uint16_t nToken);
};
