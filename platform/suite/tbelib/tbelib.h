// The suite's database engine: the one header its callers include.
//
//   TbeSqlParser     statement text -> parse tree (null and a status record on an error)
//   TbeParseNode     the tree: rule ids, kinds, children, token texts; subtrees replaceable
//   TbeGrammar       rule and token ids by name
//   TbeSqlRenderer   tree, value or name -> SQL text of a dialect (the engine's own, SQLite's)
//   TbeSqlWalker     the tables, columns, ordering and conditions of a statement, by handler
//   TbeConnectString the pairs of a connection string
//   TbeStatus        the status record: 10 and 11 no error, 13 an error to show, with its code
//   TBE_TYPE_*       the native type codes (tbetypes.h)
//   TbeEnvironment   the engine: databases, cursors, descriptors, storages (tbeengine.h)
//
// THE TREE'S SHAPE
//
// The database module reads and changes trees by rule name and child position; this table is
// what it may rely on, and the engine's tests hold each line. Positions count from 0 (the
// query design's reader counts from 1: its "child 3" is position 2 here).
//
// Node kinds (TbeParseNode::GetKind):
//   0 rule node   1 comma list (rule node; the elements only, no commas)   2 empty slot
//   (rule node of an opt_... rule, no children: an optional part not written)
//   3 keyword   4 comparison operator (= <> < <= > >=)   5 name   6 string   7 integer
//   8 decimal   9 punctuation (( ) . * ? : [ ] { } and the = of SET)   10 operator
//   (+ - * / ||)   11 #...# date   12 word (function, type and parameter names)
// Accessors: GetRuleId (rule nodes; 0 for a leaf), GetTokenId (keywords and symbols; 0 for a
// rule node), GetText (leaves: a name or string without its quotes; empty for a rule node),
// IsQuoted (a name written in quotes; the data source folds the others as it folds names),
// Count and GetChild (null past the end), TbeGrammar::GetRuleId / GetTokenId by name ("AND",
// "DESC"), TbeSqlRenderer::Render (a subtree as text, appended), TbeSqlParser::GetOneTable
// (the table of a select whose rows are rows of one table: what makes a cursor updatable).
//
// rule                     children by position                                  relied on by
// ------------------------ ----------------------------------------------------- -----------
// select_statement         0 SELECT  1 ALL|DISTINCT or <opt_all_distinct>        design reader
//                          2 selection: "*" (9) or scalar_exp_commalist  3 table_exp
// union_statement          0 select_statement|union_statement  1 UNION  2 ALL or <opt_all>
//                          3 select_statement  4 order_by_clause or <opt_order_by_clause>
// table_exp                0 from_clause  1 where_clause or <opt_where_clause>
//                          2 group_by_clause or <..>  3 having_clause or <..>
//                          4 order_by_clause or <opt_order_by_clause>
// from_clause              0 FROM  1 table_ref_commalist
// table_ref_commalist (1)  table_ref | qualified_join | oj_escape                 design reader
// table_ref                0 table_name [1 range_variable]                       design reader
// range_variable           0 alias (5); written without AS                       design reader
// table_name               0 name | 0 schema 1 "." 2 name |                      design reader,
//                          0 catalog 1 "." 2 schema 3 "." 4 name (names 5)       walker
// qualified_join           0 left (table_ref|qualified_join)  1 join_type or <opt_join_type>
//                          2 JOIN  3 table_ref  4 join_condition
// join_type                INNER | LEFT [OUTER] | RIGHT [OUTER]
// join_condition           0 ON  1 condition
// oj_escape                0 "{"  1 oj  2 qualified_join  3 "}"
// scalar_exp_commalist (1) per element: column_ref | "*" | derived_column | a value
//                                                                                design reader
// derived_column           0 value  1 alias (5); written with AS
// column_ref               0 name | 0 table 1 "." 2 name or "*" (9)              GetColumnRefNames
// where_clause             0 WHERE  1 condition                                  analysis,
//                                                                                design reader
// group_by_clause          0 GROUP  1 BY  2 value_exp_commalist
// having_clause            0 HAVING  1 condition
// order_by_clause          0 ORDER  1 BY  2 ordering_spec_commalist
// ordering_spec_commalist  (1) ordering_spec elements                            analysis,
//                                                                                design reader
// ordering_spec            0 value (column_ref, or an integer: a position)       design reader
//                          1 ASC|DESC or <opt_asc_desc>
// search_condition         0 condition 1 AND|OR 2 condition (left-nested: a AND b AND c is
//                          ((a AND b) AND c), of any length; AND binds before    design reader
//                          OR; TbeParseNode::GetChainLinks lists the links) |
//                          0 "(" 1 condition 2 ")" | 0 NOT 1 condition
// comparison_predicate     0 value  1 operator (4)  2 value                      design reader,
//                                                                                criteria grid
// like_predicate           0 value [NOT] LIKE pattern [escape_clause|like_escape]: NOT only
//                          when written, so the pattern is 2 or, after NOT, 3    criteria grid
// escape_clause            0 ESCAPE 1 value;  like_escape 0 "{" 1 ESCAPE 2 string 3 "}"
// test_for_null            0 value 1 IS [2 NOT] NULL
// between_predicate        0 value [NOT] BETWEEN value AND value
// in_predicate             0 value [NOT] IN in_value_list|subquery
// in_value_list            0 "(" 1 value_exp_commalist 2 ")"
// exists_predicate         0 EXISTS 1 subquery
// subquery                 0 "(" 1 select_statement|union_statement 2 ")"
// value_exp_primary        0 "(" 1 value 2 ")"
// num_value_exp, term,     0 value 1 operator (10: + -, * /, ||) 2 value; left-nested; ||
// concatenation            binds before * /, which bind before + -
// factor                   0 sign (10) 1 value
// function_call            0 name (12) 1 "(" 2 value_exp_commalist (maybe empty) 3 ")"
// general_set_fct          0 COUNT|SUM|AVG|MIN|MAX 1 "(" 2 "*" 3 ")" |
//                          1 "(" 2 ALL|DISTINCT or <opt_all_distinct> 3 value 4 ")"
// fn_escape                0 "{" 1 fn 2 function_call 3 "}"
// datetime_escape          0 "{" 1 d|t|ts 2 string 3 "}"
// parameter                0 "?" | 0 ":" 1 name (12) | 0 "[" 1 name (12) 2 "]"
// value_exp                0 value: the root of "PREDICATE value"; a lone name is a name
//                          leaf (5), not a column_ref                            criteria grid
// PREDICATE condition      the root is the condition's own node (comparison_predicate,
//                          like_predicate, search_condition, ...)                criteria grid
// insert_statement         0 INSERT 1 INTO 2 table_name 3 insert_column_list or
//                          <opt_column_commalist> 4 values_clause|select_statement|union_statement
// insert_column_list       0 "(" 1 column_commalist (names) 2 ")"
// values_clause            0 VALUES 1 "(" 2 value_exp_commalist 3 ")"
// update_statement         0 UPDATE 1 table_name 2 SET 3 assignment_commalist
//                          4 where_clause or <opt_where_clause>
// assignment               0 name 1 "=" (9) 2 value
// delete_statement         0 DELETE 1 FROM 2 table_name 3 where_clause or <opt_where_clause>
// create_table_statement   0 CREATE 1 TABLE 2 table_name 3 "(" 4 table_element_commalist 5 ")"
// column_def               0 name 1 data_type, then column_constraint nodes
// data_type                type words (12) [ "(" size [ "," scale ] ")" ]
// column_constraint        NOT NULL | NULL | PRIMARY KEY | UNIQUE | DEFAULT literal
// table_constraint         PRIMARY KEY "(" column_commalist ")" | UNIQUE "(" ... ")"
// drop_table_statement     0 DROP 1 TABLE 2 table_name
// create_index_statement   0 CREATE 1 UNIQUE or <opt_unique> 2 INDEX 3 name 4 ON 5 table_name
//                          6 "(" 7 index_column_commalist 8 ")"; index_column 0 name 1 ASC|DESC
//                          or <opt_asc_desc>
// drop_index_statement     0 DROP 1 INDEX 2 name
//
// Statement types (TbeSqlParser::GetStatementType): 1 select and union, 2 insert, 3 update,
// 4 delete, 5 create table, 6 drop table, 7 create index, 8 drop index, 0 a PREDICATE tree.
//
// A search for a rule that must keep to the statement's own clauses stops at subquery nodes
// and, below the node it starts from, at select_statement and union_statement nodes.
#pragma once

#include "tbeconnectstring.h"
#include "tbeengine.h"
#include "tbegrammar.h"
#include "tbeparsenode.h"
#include "tbesqlparser.h"
#include "tbesqlrenderer.h"
#include "tbesqlwalker.h"
#include "tbestatus.h"
#include "tbetypes.h"
