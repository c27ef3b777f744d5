#include "foundation/profilebuffer.h"
#include "output/printerqueues.h"
#include "win16.h"

void PrinterQueueList::Read() {
  aQueues.clear();
  // The section's key names, each ended by a zero byte, in a buffer as long as they need.
  ProfileBuffer aKeys;
  const uint16_t nSize = aKeys.Read("devices", nullptr, "", nullptr);
  const char* pKeys = aKeys.GetData();
  if (!pKeys) return;
  for (uint16_t n = 0; n < nSize;) {
    const char* pKey = pKeys + n;
    uint16_t nLen = 0;
    while (n + nLen < nSize && pKey[nLen]) ++nLen;
    if (nLen) {
      const String aDevice(pKey, nLen);
      char aValue[256] = {};
      win16::GetProfileString("devices", aDevice.GetStr(), "", aValue, sizeof aValue);
      AddDevice(aDevice, String(aValue));
    }
    n = static_cast<uint16_t>(n + nLen + 1);
  }
}

String GetDefaultPrinter() {
  char aValue[256] = {};
  win16::GetProfileString("windows", "device", "", aValue, sizeof aValue);
  return DefaultPrinterOf(String(aValue));
}
