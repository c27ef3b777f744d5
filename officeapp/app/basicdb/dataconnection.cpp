/*
 * Manages what a connection holds: closing its cursor, emptying it for reuse and copying it.
 * Cursors have a single owner, while source, columns and selection may be shared between
 * connections.
 */
#include "dataconnection.h"

#include "connectionkey.h"
#include "datacolumnset.h"
#include "datasource.h"

DataCursor::~DataCursor() = default;
DataColumnSet::~DataColumnSet() = default;
DataSource::~DataSource() = default;
DataEngine::~DataEngine() = default;

DataConnection::DataConnection() : pSelection(std::make_shared<RecordSelection>()) {}

DataConnection::~DataConnection() { CloseCursor(); }

void DataConnection::CloseCursor() {
  if (pCursor) pCursor->Close();
  pCursor.reset();
}

// Keeps aSourceKey and the family bit.
void DataConnection::Reset() {
  aOpenKey = String();
  aStatement = String();
  pSource.reset();
  pColumns.reset();
  CloseCursor();
  nPosition = 0;
  nSelectionPos = 0;
  nStatementMode = 0;
  // The selection is emptied in place, so a connection sharing it through Assign loses its records
  // too.
  if (pSelection) pSelection->aRecords.clear();
  nConnFlags &= static_cast<uint8_t>(~(CONNECTION_ABSOLUTE | CONNECTION_REOPEN));
}

String DataConnection::ObjectName() const { return connectionkey::Object(aSourceKey); }

void DataConnection::Assign(const DataConnection& r) {
  aStatement = r.aStatement;
  aOpenKey = r.aOpenKey;
  aSourceKey = r.aSourceKey;
  pSource = r.pSource;
  pColumns = r.pColumns;
  pSelection = r.pSelection;
  CloseCursor();
  // The position restarts at 0, matching the missing cursor.
  nPosition = 0;
  nSelectionPos = r.nSelectionPos;
  nStatementMode = r.nStatementMode;
  const uint8_t nBits = CONNECTION_ABSOLUTE | CONNECTION_FAMILY | CONNECTION_REOPEN;
  // Takes just these three bits from r and leaves the others as they were.
  nConnFlags = static_cast<uint8_t>((nConnFlags & ~nBits) | (r.nConnFlags & nBits));
}
