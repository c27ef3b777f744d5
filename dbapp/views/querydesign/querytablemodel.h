// QueryTableModel: one table of a query design as generation and reading see it: its qualifier,
// table name and alias, its number among windows of the same table, and its field list ("*"
// first, then the table's columns with their engine data types). The table windows show it;
// a design without windows keeps it alone.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"

class TbeConnection;
class TbxTabDragInfo;

class QueryTableModel {
 public:
  struct Field {
    String aText;
    uint16_t nType = 0;
  };
  enum class FieldSource { Loaded, Unknown, NoConnection };

  QueryTableModel(const String& rQualifier, const String& rTableName, const String& rAlias,
                  uint32_t nNewNumber);
  virtual ~QueryTableModel();
  QueryTableModel(const QueryTableModel&) = delete;
  QueryTableModel& operator=(const QueryTableModel&) = delete;

  const String& GetQualifier() const { return aQualifier; }
  const String& GetTableName() const { return aTableName; }
  const String& GetAlias() const { return aAlias; }
  uint32_t GetNumber() const { return nNumber; }
  // The number this process knows the window by (a dragged field's block carries it).
  uint32_t GetReference() const { return nReference; }
  const std::vector<Field>& GetFields() const { return aFields; }

  // The first entry of exactly that text, described in the record; false when there is none.
  bool FindField(const String& rName, TbxTabDragInfo& rInfo) const;
  // A column named in a statement: the entry of exactly that text, else the first equal to it
  // without regard to case (the engine compares names so, and dBase keeps them in capitals).
  bool FindColumn(const String& rName, TbxTabDragInfo& rInfo) const;
  // The record of the entry at the position; false when there is none.
  bool DescribeField(int32_t nPosition, TbxTabDragInfo& rInfo) const;

  // The fields of the table from the connection's catalogue: "*", then the columns from the
  // engine's second on (its first is no column of the table). Unknown or without a connection
  // the list stays empty.
  FieldSource LoadFields(TbeConnection* pConnection);
  void SetFields(std::vector<Field> aNewFields) { aFields = std::move(aNewFields); }

 private:
  String aQualifier;
  String aTableName;
  String aAlias;
  uint32_t nNumber;
  uint32_t nReference;
  std::vector<Field> aFields;
};
