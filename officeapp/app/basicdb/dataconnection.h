// DataConnection: one connection of the macro database context: the data source opened under
// a key, the cursor over its table, query or statement, the column set, the current record
// number (1-based, 0 before the first move) and the record selection that restricts
// navigation. A connection belongs to one family (user 0, macro 1) and owns its cursor.
#pragma once

#include <cstdint>
#include <memory>

#include "datacursor.h"
#include "kutils/string.h"
#include "recordselection.h"

class DataColumnSet;
class DataSource;

// Bits of nConnFlags.
constexpr uint8_t CONNECTION_ABSOLUTE = 0x01;  // the data source positions absolutely
constexpr uint8_t CONNECTION_FAMILY = 0x02;    // set: the macro family
constexpr uint8_t CONNECTION_REOPEN = 0x04;    // reopen on next use

class DataConnection {
 public:
  DataConnection();
  DataConnection(const DataConnection&) = delete;
  DataConnection& operator=(const DataConnection&) = delete;
  // Closes its cursor: the engine's cursors belong to their holder.
  ~DataConnection();

  // Empties the keys, drops the data source, the column set and the cursor, empties the
  // selection and clears the absolute and reopen bits.
  void Reset();
  void SetOpenKey(const String& rKey) { aOpenKey = rKey; }
  // The object of the source key (between 0xFF and ";").
  String ObjectName() const;
  // Copies the texts, position and flags and shares the data source, the column set and the
  // selection; the cursor is not shared: the copy opens its own on its first move.
  void Assign(const DataConnection& rSource);
  bool IsSourceOpen() const { return pSource != nullptr; }
  bool IsFamily(uint8_t nFamily) const { return ((nConnFlags & CONNECTION_FAMILY) != 0) == (nFamily != 0); }
  void CloseCursor();
  bool HasSelection() const { return pSelection && !pSelection->aRecords.empty(); }
  uint32_t SelectionCount() const {
    return pSelection ? static_cast<uint32_t>(pSelection->aRecords.size()) : 0;
  }

  std::unique_ptr<DataCursor> pCursor;
  std::shared_ptr<DataSource> pSource;
  std::shared_ptr<DataColumnSet> pColumns;
  String aStatement;
  String aOpenKey;
  String aSourceKey;
  uint32_t nPosition = 0;
  uint32_t nSelectionPos = 0;
  uint16_t nStatementMode = 1;
  uint8_t nConnFlags = 0;
  std::shared_ptr<RecordSelection> pSelection;
};
