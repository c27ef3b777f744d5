// The system's printer queues: one per device and port of WIN.INI's [devices] section, in the
// order of its entries and, within an entry, of its ports. The list is read on first use and
// kept in the task's OutputData until the library ends (or WIN.INI's printer sections change).
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"

struct PrinterQueue {
  String aQueueName;  // the device, a comma and the port
  String aDevice;
  String aDriver;
  String aPort;
};

class PrinterQueueList {
 public:
  // Reads WIN.INI (printerqueues_sys.cpp).
  void Read();
  uint16_t Count() const { return static_cast<uint16_t>(aQueues.size()); }
  const PrinterQueue* Get(uint16_t n) const { return n < aQueues.size() ? &aQueues[n] : nullptr; }
  // The queue of that name, null when none has it.
  const PrinterQueue* Find(const String& rQueueName) const;

  // One [devices] entry: the driver before the first comma, then each comma-separated item
  // (empty ones too) a port; an entry without a comma has no port and makes no queue.
  void AddDevice(const String& rDevice, const String& rValue);

 private:
  std::vector<PrinterQueue> aQueues;
};

// The task's list, read when needed; null without memory.
const PrinterQueueList* GetPrinterQueues();
uint16_t GetPrinterQueueCount();
// The queue name of queue n, "" when n is not below the count.
String GetPrinterQueueName(uint16_t n);
// The default printer's queue name from WIN.INI's [windows] device=: the device, and, when the
// value has a third part, a comma and everything after its second comma (the port); "" when
// the value is empty.
String GetDefaultPrinter();
// Parses a device= value as GetDefaultPrinter does.
String DefaultPrinterOf(const String& rValue);
// Frees the list (library end, a change of WIN.INI's printer sections).
void FreePrinterQueues();
