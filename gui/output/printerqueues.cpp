/*
 * Builds the queue list from device entries and answers lookups by name or index. The free
 * functions share one list in the task's OutputData: GetPrinterQueues creates and reads it on the
 * first request, and the count and name functions go through it. FreePrinterQueues drops it, so
 * the next request reads it again and pointers taken earlier become invalid.
 */
#include "output/printerqueues.h"

#include <new>

#include "output/outputdata.h"

namespace {

// The comma-separated items of a text from nStart on, empty ones included.
template <class Each>
void ForEachItem(const String& rText, uint16_t nStart, Each aEach) {
  // "a,,b" gives "a", "" and "b"; a text ending in a comma gives a last empty item.
  for (;;) {
    const uint16_t nComma = rText.Search(',', nStart);
    if (nComma == STRING_NOTFOUND) {
      aEach(rText.Copy(nStart));
      return;
    }
    aEach(rText.Copy(nStart, static_cast<uint16_t>(nComma - nStart)));
    nStart = static_cast<uint16_t>(nComma + 1);
  }
}

}  // namespace

const PrinterQueue* PrinterQueueList::Find(const String& rQueueName) const {
  // With duplicate names the first entry wins.
  for (const PrinterQueue& r : aQueues)
    if (r.aQueueName.Equals(rQueueName)) return &r;
  return nullptr;
}

void PrinterQueueList::AddDevice(const String& rDevice, const String& rValue) {
  const uint16_t nComma = rValue.Search(',');
  if (nComma == STRING_NOTFOUND) return;
  const String aDriver = rValue.Copy(0, nComma);
  // Device "X" with "DRV,P1,P2" makes the queues "X,P1" and "X,P2".
  ForEachItem(rValue, static_cast<uint16_t>(nComma + 1), [&](const String& rPort) {
    String aName = rDevice;
    aName += ',';
    aName += rPort;
    aQueues.push_back(PrinterQueue{aName, rDevice, aDriver, rPort});
  });
}

const PrinterQueueList* GetPrinterQueues() {
  OutputData* pData = GetOutputData();
  if (!pData) return nullptr;
  if (!pData->pPrinterQueues) {
    pData->pPrinterQueues.reset(new (std::nothrow) PrinterQueueList);
    if (pData->pPrinterQueues) pData->pPrinterQueues->Read();
  }
  return pData->pPrinterQueues.get();
}

uint16_t GetPrinterQueueCount() {
  const PrinterQueueList* pList = GetPrinterQueues();
  return pList ? pList->Count() : 0;
}

String GetPrinterQueueName(uint16_t n) {
  const PrinterQueueList* pList = GetPrinterQueues();
  const PrinterQueue* pQueue = pList ? pList->Get(n) : nullptr;
  return pQueue ? pQueue->aQueueName : String();
}

String DefaultPrinterOf(const String& rValue) {
  if (rValue.IsEmpty()) return String();
  const uint16_t nFirst = rValue.Search(',');
  if (nFirst == STRING_NOTFOUND) return rValue;
  String aName = rValue.Copy(0, nFirst);
  // "X,DRV,P1" becomes "X,P1", the form of aQueueName, while "X,DRV" becomes "X".
  const uint16_t nSecond = rValue.Search(',', static_cast<uint16_t>(nFirst + 1));
  if (nSecond != STRING_NOTFOUND) {
    aName += ',';
    aName += rValue.Copy(static_cast<uint16_t>(nSecond + 1));
  }
  return aName;
}

void FreePrinterQueues() {
  if (OutputData* pData = GetOutputData()) pData->pPrinterQueues.reset();
}
