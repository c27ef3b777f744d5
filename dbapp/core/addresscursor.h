// AddressCursor: the address book's one way to its table: an engine cursor over a fixed
// SELECT of the 18 address columns, ordered by company and name, with an optional filter made
// from search texts; the records by index (0-based), read and written whole as an
// AddressRecord; and the salutations typed while it lives. Engine failures are shown once,
// through the module's error display.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/addressrecord.h"
#include "kutils/string.h"

class MessageDialog;
class TbeCursor;
class TbeDatabase;
class TbxModule;

// The kinds of Move.
constexpr uint16_t ADDRESS_MOVE_NEXT = 0;
constexpr uint16_t ADDRESS_MOVE_PREVIOUS = 1;
constexpr uint16_t ADDRESS_MOVE_FIRST = 2;
constexpr uint16_t ADDRESS_MOVE_LAST = 3;
constexpr uint16_t ADDRESS_MOVE_RELATIVE = 4;
constexpr uint16_t ADDRESS_MOVE_ABSOLUTE = 5;  // to the 1-based row n

class AddressCursor {
 public:
  // Takes a reference on the database; valid when the database has the address table and a
  // cursor over it could be run.
  AddressCursor(TbeDatabase* pNewDatabase, TbxModule* pNewModule);
  ~AddressCursor();
  AddressCursor(const AddressCursor&) = delete;
  AddressCursor& operator=(const AddressCursor&) = delete;

  bool IsValid() const { return bValid; }
  // True (the failure shown) when the cursor's last operation failed.
  bool CheckStatus();
  // Runs the box and leaves the cursor invalid when the data source lacks a capability the
  // address book needs (adding, moving back, changing, moving last, deleting); otherwise
  // takes the cursor's column names.
  void CheckAccess(MessageDialog& rBox);
  // Runs the SELECT again with the filter (empty: none) unless it is the one applied and
  // bForce is false.
  void SetFilter(const String& rFilter, bool bForce);
  uint32_t GetCount();
  [[nodiscard]] bool Move(uint16_t nKind, int32_t nCount = 1);
  // Moves to the record (clamped to the records there are).
  [[nodiscard]] bool Goto(int32_t nNewIndex);
  [[nodiscard]] bool First();
  [[nodiscard]] bool Last();
  [[nodiscard]] bool Next();
  [[nodiscard]] bool Previous();
  bool CanModify() const;
  // The current record; empty texts where there is none.
  void ReadRecord(AddressRecord& rRecord);
  // Adds the record (dropping the filter) and stands on it; false when it failed (shown).
  [[nodiscard]] bool InsertRecord(const AddressRecord& rRecord);
  // Rewrites the current record (dropping the filter) and stands on it.
  [[nodiscard]] bool UpdateRecord(const AddressRecord& rRecord);
  [[nodiscard]] bool DeleteRecord();
  // The first record in the SELECT's order equal to rRecord; false (index 0) when none is.
  [[nodiscard]] bool FindRecord(const AddressRecord& rRecord, int32_t& rIndex);
  // True when the text was not empty and new; it is then kept.
  bool AddSalutation(const String& rText);
  const std::vector<String>& GetSalutations() const { return aSalutations; }

  int32_t GetIndex() const { return nIndex; }
  const String& GetTable() const { return aTable; }
  const String& GetStatement() const { return aStatement; }
  const String& GetFilter() const { return aFilter; }
  // The cursor's column names, ";" between them.
  const String& GetColumns() const { return aColumns; }
  uint16_t GetColumnCount() const { return nColumns; }

 private:
  // Writes the record into a new row (bInsert) or the current one and the row into the
  // table, then runs the SELECT without a filter and stands on the record.
  bool WriteRecord(const AddressRecord& rRecord, bool bInsert);
  // Tells the current view frame that the address data changed.
  static void InvalidateAddressSlot();

  TbeDatabase* pDatabase = nullptr;
  std::unique_ptr<TbeCursor> pCursor;
  int32_t nIndex = 0;
  String aTable;
  String aStatement;
  String aFilter;
  String aColumns;
  bool bValid = false;
  uint16_t nColumns = 0;
  TbxModule* pModule = nullptr;
  std::vector<String> aSalutations;
};

// The filter of a search: for each search text (in the cursor's column order) that is not
// empty, the column compared with it, LIKE when "*" or "?" (as "%" and "_") are in it, "="
// otherwise; joined by " AND ".
void BuildAddressFilter(String& rFilter, const AddressRecord& rSearch,
                        const AddressCursor& rCursor);
