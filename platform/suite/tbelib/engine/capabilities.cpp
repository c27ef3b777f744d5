// The capability keys the module, the data views and the macro database access ask, and what
// each kind of data source answers: one table.
#include "engine/internal.h"

namespace tbe {

namespace {

struct CapabilityRow {
  uint16_t nKey;
  bool bDbase;
  bool bText;
  bool bOdbc;
};

constexpr CapabilityRow kCapabilities[] = {
    // key                        dBase  text   ODBC
    {TBE_CAN_CREATE_TABLES, true, true, true},         // the tables folder's "new table"
    {TBE_CAN_ALTER_TABLES, true, true, true},          // the table design is editable
    {TBE_CAN_INDEX, false, false, true},               // indexes are loaded and designed
    {TBE_CAN_UPDATE, true, true, true},                // a one-table statement is updatable
    {TBE_CAN_INSERT_ROWS, true, true, true},           // the address cursor's checks
    {TBE_CAN_MOVE_BACK, true, true, true},             // the grid moves backwards (row cache)
    {TBE_CAN_UPDATE_ROWS, true, true, true},           //
    {TBE_CAN_MOVE_LAST, true, true, true},             // Last and New record of the grid
    {TBE_CAN_DELETE_ROWS, true, true, true},           //
    {TBE_CAN_MOVE_ABSOLUTE, true, true, true},         // macro moves jump over 100 records
    {TBE_CAN_QUALIFY_NAMES, false, false, false},      // the add-table dialog's qualifier
    {TBE_CAN_AUTO_VALUE_BY_TYPE, false, false, true},  // ODBC: when a type fills itself
    {TBE_CAN_JOIN, true, true, true},                  // several tables in the designer
    {TBE_CAN_COUNT_ALL, true, true, true},             // the grid's count-all slot
};

}  // namespace

bool CapabilityOf(uint16_t nKey, SourceKind eKind) {
  for (const CapabilityRow& row : kCapabilities)
    if (row.nKey == nKey)
      return eKind == SourceKind::Dbase  ? row.bDbase
             : eKind == SourceKind::Text ? row.bText
                                         : row.bOdbc;
  return false;
}

}  // namespace tbe
