// TbxDataObject: the common base of table and query objects. It gives every column a set of
// display formats (number format, alignment, type, size, position and what the data views
// add) and the table one more, all over the object's own "Table" format pool; keeps the field
// descriptions the table design edits; stores the formats in the engine's stored definition
// of its kind next to the table or query; chooses native types for logical ones on the
// object's data source; and turns a cell value into its display or edit text.
//
// Stored layout, in the stored definition of the object's kind: one element named like the
// object; in it one stream with the pool and then the table's set; and one sub-element per
// column, named like the column, whose stream holds the column's set.
//
// The stored definition is opened and closed in nesting pairs: an operation that holds it
// open (the table object's save) may call one that opens it again; only the outermost close
// closes it, with or without commit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "core/fielddescription.h"
#include "core/fieldtype.h"
#include "core/tableformatpool.h"
#include "core/tbxdbobject.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"
#include "tbeengine.h"

class Color;
class FontListItem;
class ItemSet;
class NumberFormatter;
class NumberInfoItem;
class PoolItem;
class TbxStatementObject;

class TbxDataObject : public TbxDbObject {
 public:
  using ColumnList = std::vector<std::unique_ptr<ItemSet>>;

  // nKind: TBE_KIND_TABLE or TBE_KIND_QUERY. The pool and the table's set are made here; an
  // object without them (memory ran out) is not usable.
  TbxDataObject(TbeDatabase* pNewDatabase, const String& rNewName, uint16_t nKind, bool bNewNew,
                bool bNewShowErrors);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  bool IsOpen() const override;
  void Close() override;
  bool IsModified() const override { return bModified; }
  [[nodiscard]] bool Save() override;
  // Loads the stored formats again, without an engine column list.
  [[nodiscard]] virtual bool ReloadColumns();
  // The text of a cell value of column nColumn (1-based): for display (bDisplay) in the
  // column's format with its colour in *ppColor, else as the user edits it.
  virtual String GetCellText(const TbeValue* pValue, uint16_t nColumn, const Color** ppColor,
                             bool bDisplay) const;

  // ---- Native types of the data source ----
  const TypeInfo* FindTypeInfo(uint16_t nCode, bool bAutoIncrement) const;
  const TypeInfo* ChooseNativeType(uint16_t nType, uint32_t nSize) const;
  bool TypeSupportsAutoValue(uint16_t nType, uint32_t nSize) const;
  // Whether the native type of the field can be made required (take no nulls).
  bool TypeAllowsRequired(uint16_t nType, uint32_t nSize) const;
  uint16_t CountNumericTypes() const;
  // The column to create or alter a table with; null when the data source has no type for
  // the field or memory runs out.
  std::unique_ptr<EngineColumn> CreateEngineColumn(const FieldDescription& rField,
                                                   uint16_t nPosition) const;
  // The same over a given type list.
  static const TypeInfo* FindTypeInfo(std::span<const TypeInfo> aTypes, uint16_t nCode,
                                      bool bAutoIncrement);
  static const TypeInfo* ChooseNativeType(std::span<const TypeInfo> aTypes, uint16_t nType,
                                          uint32_t nSize);
  static std::unique_ptr<EngineColumn> CreateEngineColumn(std::span<const TypeInfo> aTypes,
                                                          const FieldDescription& rField,
                                                          uint16_t nPosition);

  // ---- Column formats ----
  // A new column set on the pool; key 0 takes the type's default key. Null when memory runs
  // out.
  std::unique_ptr<ItemSet> CreateColumnItemSet(const String& rName, uint16_t nType, uint32_t nSize,
                                               bool bRequired, uint32_t nKey,
                                               uint16_t nPosition) const;
  // The same for an engine column: its type and size, required when it takes no nulls.
  std::unique_ptr<ItemSet> CreateColumnItemSet(const String& rName, const EngineColumn& rColumn,
                                               uint16_t nPosition) const;
  // Each false when memory ran out (the columns are then empty).
  [[nodiscard]] bool BuildColumnsFromEngine(const TbeColumnList& rList);
  [[nodiscard]] bool BuildColumnsFromDescriptions();
  [[nodiscard]] bool BuildFieldDescriptions();
  static void ClearColumns(ColumnList& rList);
  // The first set of the name (and, unless empty, of the source table) whose hash is 0.
  ItemSet* FindColumn(const String& rName, const String& rTable) const;
  // Takes the set out of the columns with the new position; null when memory ran out.
  std::unique_ptr<ItemSet> TakeColumn(ItemSet* pSet, uint16_t nPosition);
  void SetColumnItem(const ItemSet& rSet, uint16_t nColumn);
  void SetTableItem(const ItemSet& rSet);

  [[nodiscard]] bool OpenDefinition(bool bWrite);
  [[nodiscard]] bool CloseDefinition(bool bCommit);
  [[nodiscard]] bool LoadColumns(const TbeColumnList* pList);
  [[nodiscard]] bool StoreColumnFormats();

  const ColumnList& GetColumns() const { return aColumns; }
  ItemSet* GetColumn(uint16_t nColumn) const;
  ItemSet* GetTableFormats() const { return pTableFormats.get(); }
  TableFormatPool* GetPool() const { return pPool.get(); }
  const std::vector<CountedRef<FieldDescription>>& GetFieldDescriptions() const {
    return aFieldDescriptions;
  }
  std::vector<CountedRef<FieldDescription>>& GetFieldDescriptions() { return aFieldDescriptions; }
  bool IsNew() const { return bNew; }
  bool IsStored() const override { return !bNew; }
  uint16_t GetDefinitionKind() const { return nDefinitionKind; }
  bool IsDefinitionOpen() const { return pDefinition != nullptr; }

  // The services' number formatter and the items that hand it and the main window's fonts to
  // the column format pages; null without a module.
  static NumberFormatter* GetNumberFormatter();
  static const NumberInfoItem* GetNumberInfoItem();
  static const FontListItem* GetMainWindowInfoItem();
  // Opens the object's view through the framework (the open slot with the URL), the object
  // offered to the services; false unless the object is open.
  [[nodiscard]] bool Show(bool bReadOnly,
                           std::initializer_list<const PoolItem*> aItems = {}) override;
  // The statement of the object's rows, owned by it; null when memory ran out.
  virtual TbxStatementObject* CreateStatement() = 0;
  // The read-only flag of the last showing.
  bool IsShownReadOnly() const { return bShownReadOnly; }

 protected:
  ~TbxDataObject() override;

  std::vector<CountedRef<FieldDescription>> aFieldDescriptions;
  bool bNew;
  uint16_t nDefinitionKind;
  bool bModified = false;
  std::unique_ptr<ItemSet> pTableFormats;
  std::unique_ptr<TableFormatPool> pPool;
  ColumnList aColumns;
  TbeStorage* pDefinition = nullptr;
  bool bShownReadOnly = false;

 private:
  uint32_t DefaultFormatKey(uint16_t nType, uint32_t nSize) const;
  // An engine name as a text; false when memory ran out on the way (the text would be cut).
  [[nodiscard]] static bool TakeName(const std::string& rName, String& rText);
  [[nodiscard]] bool LoadStoredColumns(TbeStorage& rElement, bool bKeepUnplaced);
  [[nodiscard]] bool StoreInto(TbeStorage& rElement);
  // Error state 23 with the database's status, for an operation of the kind.
  void FailDefinition(uint16_t nKind);

  // How many opens the stored definition has had without their close.
  uint32_t nDefinitionUses = 0;
};
