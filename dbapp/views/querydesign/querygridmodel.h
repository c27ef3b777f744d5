// QueryGridModel: the columns of the query design grid, one QueryFieldDesc each in column order
// (column id k shows record k, from 1), and the current column. The grid window shows them and
// adds its cells through the hooks; a design without windows keeps them alone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/string.h"
#include "views/querydesign/queryfielddesc.h"

class QueryDesign;
class TbxTabDragInfo;

class QueryGridModel {
 public:
  // The columns a loaded design is filled up to.
  static constexpr uint16_t kMinColumns = 20;

  explicit QueryGridModel(QueryDesign& rNewDesign) : rDesign(rNewDesign) {}
  virtual ~QueryGridModel();
  QueryGridModel(const QueryGridModel&) = delete;
  QueryGridModel& operator=(const QueryGridModel&) = delete;

  uint16_t GetColumnCount() const { return static_cast<uint16_t>(aFields.size()); }
  // The record of a column id from 1; null for another.
  QueryFieldDesc* GetField(uint16_t nColumnId) const;
  // The current column's id; 0 when there is none.
  uint16_t GetCurrentColumn() const { return nCurrentColumn; }

  // Position -1: the first free column, or one appended; k from 1: a column inserted at k (or
  // appended when k is past the last). The record takes the field; with bActivate the edited
  // cell is written back first and the column becomes current. Null only when memory is short.
  QueryFieldDesc* InsertField(bool bActivate, bool bVisible, int32_t nPosition,
                              const TbxTabDragInfo& rInfo);
  void AppendColumns(uint16_t nCount);
  // The column's record goes, an empty column is appended: the count stays.
  void RemoveColumn(uint16_t nColumnId);
  void RemoveTableColumns(const String& rAlias);
  // The column's record is replaced by an empty one: the column is free again.
  void ResetColumn(uint16_t nColumnId);
  // The first column of the field (name and alias) whose criterion in the row is empty gets the
  // text; without one the field is added invisible first. A row outside 0 to 5 keeps nothing.
  void SetCriterion(const TbxTabDragInfo& rInfo, const String& rText, int32_t nRow);
  // The first column of the field gets the sort; without one the field is added invisible.
  void SetSort(const TbxTabDragInfo& rInfo, uint16_t nSort);
  void ClearFields();
  // At least kMinColumns columns; the first becomes current.
  void EnsureColumns();
  // Writes the edited cell back into its record; false when its text is refused. A grid
  // without cells has nothing to write.
  virtual bool SaveCell() { return true; }

 protected:
  // What a grid window does along: its columns follow the records. Ids count from 1.
  virtual void ColumnInserted(uint16_t /*nColumnId*/) {}
  virtual void ColumnRemoved(uint16_t /*nColumnId*/) {}
  virtual void ColumnsCleared() {}
  // A column received a field (its width follows it).
  virtual void FieldReceived(uint16_t /*nColumnId*/) {}
  virtual void CurrentColumnChanged() {}
  void SetCurrentColumn(uint16_t nColumnId);

  QueryDesign& rDesign;

 private:
  // The first column whose field name and alias are the record's and whose criterion in the
  // row is empty (any row outside 0 to 5 is empty); 0 when none.
  uint16_t FindColumn(const TbxTabDragInfo& rInfo, int32_t nRow) const;

  std::vector<std::unique_ptr<QueryFieldDesc>> aFields;
  uint16_t nCurrentColumn = 0;
};
