// The database browser's drag data over any bytes, as a drop hands them to the message
// windows: put on the drag server under both formats and read back as texts, then as a cell
// and as a data source's rows. Invariants: a cell comes only from four fields; the names of
// rows read hold no ";" or character 255, the rows are numbers from 1 and never more than
// the reader takes.
#include <cstddef>
#include <cstdint>

#include "app/dragserver.h"
#include "fuzzsession.h"
#include "services/mail/dbdragformats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  DragServer::Clear();
  DragServer::NewItem();
  const auto nLen = static_cast<uint32_t>(nSize < 0x20000 ? nSize : 0x20000);
  (void)DragServer::AddData(pData, nLen, DbDragFormats::FieldDataFormat());
  (void)DragServer::AddData(pData, nLen, DbDragFormats::DataFormat());

  String aField;
  if (DbDragFormats::ReadItem(0, DbDragFormats::FieldDataFormat(), aField)) {
    String aCell;
    if (DbDragFormats::ParseFieldData(aField, aCell) && aField.GetTokenCount(11) != 4)
      knfuzz::Broken("a cell came from other than four fields");
  }
  String aText;
  if (DbDragFormats::ReadItem(0, DbDragFormats::DataFormat(), aText)) {
    DbDragData aRows;
    if (DbDragFormats::ParseData(aText, aRows)) {
      for (const String* p : {&aRows.aSource, &aRows.aObject})
        if (p->IsEmpty() || p->Search(';') != STRING_NOTFOUND ||
            p->Search('\xFF') != STRING_NOTFOUND)
          knfuzz::Broken("a name of the rows would change the connection's key");
      if (aRows.aRows.size() > DB_DRAG_MAX_ROWS) knfuzz::Broken("more rows than the reader takes");
      for (const uint32_t n : aRows.aRows)
        if (n == 0 || n > DB_DRAG_MAX_ROW) knfuzz::Broken("a row number out of its range");
    }
  }
  DragServer::Clear();
  return 0;
}
