#include "app/intlsection.h"

#include <cstring>

#include "foundation/profilebuffer.h"
#include "kutils/international.h"

namespace {

// What no key of the section holds: the answer for a key that is absent.
constexpr const char* kAbsent = "\x01";

// A key's text; false when the key is absent or its text cannot be had whole (no memory).
bool ReadKey(const char* pKey, String& rValue) {
  ProfileBuffer aBuffer;
  const uint16_t nLen = aBuffer.Read("intl", pKey, kAbsent, nullptr);
  if (!aBuffer.GetData() || std::strcmp(aBuffer.GetData(), kAbsent) == 0) return false;
  rValue = String(aBuffer.GetData(), nLen);
  return rValue.Len() == nLen;
}

}  // namespace

void ReadIntlSection() { International::SetSystemInternational(International::FromIntlSection(&ReadKey)); }
