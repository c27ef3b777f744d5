// The output layer's part of the task's GlobalData: the list of live printers and virtual
// devices, the screen as the devices measured it, and the DC handed over to the next virtual
// device. Zero-filled as the whole record is (owned objects are std::unique_ptr); the library
// start fills it and the library end frees what it made; a field comes with the code that uses
// it.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/mapconversion.h"

class List;
class International;
class KeyedTable;
class PrinterQueueList;
class PrinterTrash;
class GraphicClipboard;
class GraphicDragFormats;

struct OutputData {
  // Printers and virtual devices, each joined at its making (made at start, freed at end).
  std::unique_ptr<List> pPrinterList;
  // The application's international settings (made by the application on first use); the
  // word characters of justified text follow them.
  std::unique_ptr<International> pInternational;

  // The screen, measured on first use; the conversion MapUnitToScreenPixel keeps for its last
  // unit; the DC handed over to the next virtual device.
  int32_t nScreenResX;
  int32_t nScreenResY;
  int32_t nScreenWidth;
  int32_t nScreenHeight;
  uint16_t nScreenMapUnit;
  uint8_t bScreenMapValid;
  MapConversion aScreenMapConversion;
  uint16_t hHandOverDC;

  // Printing: the print-job table from a document's DC to its printer (made on the first
  // document start, deleted when it empties), the count of open documents, the queue printers
  // whose deletion waits for a later message, and the system's printer queues (read on first
  // use).
  std::unique_ptr<KeyedTable> pPrintJobTable;
  uint8_t nPrintDocuments;
  std::unique_ptr<PrinterTrash> pPrinterTrash;
  std::unique_ptr<PrinterQueueList> pPrinterQueues;

  // How graphics reach the clipboard and the drag server (the application layer's), and the
  // id of their private format once registered.
  GraphicClipboard* pGraphicClipboard;
  GraphicDragFormats* pGraphicDragFormats;
  uint32_t nGraphicFormat;
};

// The current task's part; null when the task has no GlobalData (memory ran out). The
// application layer, which owns the whole record, answers it.
OutputData* GetOutputData();
