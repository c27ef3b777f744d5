// TbxTableObject: one table of a database. It loads the table's definition through the
// engine's table descriptor, keeps the column formats, creates and alters the table from the
// table design's field list (carrying the formats of kept and renamed columns over), keeps
// the table's indexes for the index design, renames and drops the table, and makes the
// statement the browse grid runs.
//
// The index lists share their entries: the working list starts as the design's copy of the
// committed one, and an entry equal in both (name, flags, key columns) is left alone when the
// indexes are saved.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/tbxdataobject.h"

class TbeIndex;
class TbeTableDescriptor;
class TbxStatementObject;

class TbxTableObject final : public TbxDataObject {
 public:
  using IndexEntry = std::shared_ptr<TbeIndex>;
  using IndexList = std::vector<IndexEntry>;

  // A new table is given the engine's spelling of its name at once.
  TbxTableObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                 bool bNewShowErrors);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  bool IsOpen() const override;
  [[nodiscard]] bool Open() override;
  void Close() override;
  [[nodiscard]] bool Rename(const String& rNewName) override;
  [[nodiscard]] bool Save() override;
  [[nodiscard]] bool Delete() override;
  String GetURL() const override { return MakeUrl(TBX_MARK_TABLE); }
  [[nodiscard]] bool ReloadColumns() override;

  // The statement of the table's rows (kind 2, the table's name); null when memory ran out.
  TbxStatementObject* CreateStatement() override;

  // Creates the table (a new one) or changes it to the list, formats carried over.
  [[nodiscard]] bool SetFields(std::span<const FieldDescription> aFields);
  bool IsFieldListUnchanged(std::span<const FieldDescription> aFields) const;
  static const FieldDescription* FindField(std::span<const CountedRef<FieldDescription>> aList,
                                           const String& rName);

  // ---- Indexes ----
  const IndexList& GetIndexes() const { return aIndexes; }
  IndexList& GetWorkIndexes() { return aWorkIndexes; }
  // A new index object of the loaded table for the working list; null without a descriptor.
  IndexEntry NewIndex();
  static int32_t FindIndexEntry(const IndexList& rList, const String& rName);
  static bool IsEqualIndex(const TbeIndex& rA, const TbeIndex& rB);
  bool IsIndexListChanged() const;
  // Makes the stored indexes the working list, in one transaction of the data source when it
  // has them (a failure then leaves the stored indexes as they were); false with the error
  // shown, the working list kept.
  [[nodiscard]] bool SaveIndexes();
  void DiscardIndexChanges() { aWorkIndexes.clear(); }

  // The loaded table's engine columns (entry 0 the leading one); null while not loaded.
  TbeColumnListRef GetEngineColumns() const;

  // Whether a field of the type can be given automatic values here.
  bool CheckAutoValue(uint16_t nType, uint32_t nSize) const;
  // Whether a field of the type may be required here: true unless the data source describes
  // its types and this one has no such option.
  bool AllowsRequired(uint16_t nType, uint32_t nSize) const;
  // The table design's defaults: kind 1 the longest new text (at most 50), kind 2 the number
  // subtype; 0 when there is none.
  uint32_t GetLimit(uint16_t nKind) const;

 private:
  ~TbxTableObject() override;
  // The descriptor, made when missing; false (error set, shown) when none can be had.
  bool NeedDescriptor();
  void ReleaseEngine();
  // The stored indexes of the loaded table as the data source lists them.
  void LoadIndexes();
  // Drops the stored indexes the working list has not, creates those it adds; the status of
  // the first that failed, null when all went.
  const TbeStatus* ApplyIndexChanges();
  // Tells the application's listeners (the table's document) that the table went or was
  // renamed.
  void Broadcast(bool bRenamed) const;
  // Takes the engine's spelling of the name.
  void TakeEngineName();
  // The column sets of the new field list, formats of the old ones carried over.
  bool MergeColumnFormats(std::span<const FieldDescription> aFields);
  bool TakeFields(std::span<const FieldDescription> aFields);
  bool FailFields(const TbeStatus& rStatus);

  std::unique_ptr<TbeTableDescriptor> pEngineTable;
  IndexList aIndexes;
  IndexList aWorkIndexes;
  bool bAutoValueByType = false;
};
