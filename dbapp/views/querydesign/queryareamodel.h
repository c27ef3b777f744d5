// QueryAreaModel: the tables of a query design in the order they were added, and the joins
// between their fields, kept free of equal joins. The table area shows them; a design without
// windows keeps them alone.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/string.h"
#include "views/querydesign/queryconnection.h"
#include "views/querydesign/querytablemodel.h"

class QueryDesign;
class TbxTabDragInfo;

class QueryAreaModel {
 public:
  explicit QueryAreaModel(QueryDesign& rNewDesign) : rDesign(rNewDesign) {}
  virtual ~QueryAreaModel();
  QueryAreaModel(const QueryAreaModel&) = delete;
  QueryAreaModel& operator=(const QueryAreaModel&) = delete;

  size_t GetTableCount() const { return aTables.size(); }
  QueryTableModel& GetTable(size_t n) const { return *aTables[n]; }
  const std::vector<QueryConnection>& GetJoins() const { return aJoins; }

  // The first table whose alias is exactly the name; null when none.
  QueryTableModel* FindTableWindow(const String& rName) const;
  // The table of a reference a dragged field carried; null when no table of this area has it.
  QueryTableModel* FindTableByReference(uint32_t nReference) const;
  // A dragged field's block, accepted only as what a table window of this area put on the drag
  // server: a block of the right size and well-ended names, from a live window of this area
  // (looked up by its reference, never followed), naming the entry at its position in that
  // window's list. Another instance can offer a block of the format's name.
  bool ReadDroppedField(const uint8_t* pData, size_t nSize, TbxTabDragInfo& rInfo) const;
  // The column when exactly one table has it (by name as a statement names it).
  bool FindFieldInAllTables(const String& rColumn, TbxTabDragInfo& rInfo) const;
  bool HasJoins(const QueryTableModel& rTable) const;
  // Tells the design first; keeps the join unless an equal one is there.
  void AddJoin(const QueryConnection& rJoin);

  // The alias and number of a new table window: the alias asked for, or the table's name, with
  // "_" and one more than the highest number of the windows of that table when it has some;
  // double quotes removed.
  void ChooseAlias(const String& rAsked, const String& rTableName, String& rAlias,
                   uint32_t& rNumber) const;

  // Appends the table (owned from now on).
  void AppendTable(std::unique_ptr<QueryTableModel> pTable);
  // Takes out the table of the alias and every join at it; null when none has the alias.
  std::unique_ptr<QueryTableModel> TakeTable(const String& rAlias, bool& rJoinsRemoved);
  // Empties both lists.
  void ClearTables();

 protected:
  // After a join was added (the join lines are to be drawn again).
  virtual void JoinsChanged() {}

  QueryDesign& rDesign;

 private:
  std::vector<std::unique_ptr<QueryTableModel>> aTables;
  std::vector<QueryConnection> aJoins;
};
