#include <vector>

#include "output/printerqueues.h"
#include "win16.h"

namespace {

// A profile string of any length: a buffer of 4096 bytes, grown by 2048 while the answer
// fills it to within 2 bytes. Key null reads the section's keys, each ended by a zero byte.
std::vector<char> ReadProfile(const char* pSection, const char* pKey) {
  std::vector<char> aBuffer(4096);
  for (;;) {
    const win16::INT nSize = static_cast<win16::INT>(aBuffer.size());
    const win16::INT nGot = win16::GetProfileString(pSection, pKey, "", aBuffer.data(), nSize);
    if (nGot < nSize - 2 || aBuffer.size() > 0x7FFF - 2048) {
      aBuffer.resize(static_cast<size_t>(nGot > 0 ? nGot : 0));
      return aBuffer;
    }
    aBuffer.resize(aBuffer.size() + 2048);
  }
}

}  // namespace

void PrinterQueueList::Read() {
  aQueues.clear();
  const std::vector<char> aKeys = ReadProfile("devices", nullptr);
  for (size_t n = 0; n < aKeys.size();) {
    const char* pKey = aKeys.data() + n;
    size_t nLen = 0;
    while (n + nLen < aKeys.size() && pKey[nLen]) ++nLen;
    if (nLen) {
      const String aDevice(pKey, static_cast<uint16_t>(nLen));
      char aValue[256] = {};
      win16::GetProfileString("devices", aDevice.GetStr(), "", aValue, sizeof aValue);
      AddDevice(aDevice, String(aValue));
    }
    n += nLen + 1;
  }
}

String GetDefaultPrinter() {
  char aValue[256] = {};
  win16::GetProfileString("windows", "device", "", aValue, sizeof aValue);
  return DefaultPrinterOf(String(aValue));
}
