#include "foundation/profilebuffer.h"

#include <new>

namespace {

// One buffer for the whole library; the message loop's one thread marks it busy while a read
// holds it.
char aShared[PROFILE_BUFFER_SIZE];
bool bSharedBusy = false;

}  // namespace

ProfileBuffer::~ProfileBuffer() { Release(); }

bool ProfileBuffer::Acquire(uint16_t nWant) {
  Release();
  if (nWant == PROFILE_BUFFER_SIZE && !bSharedBusy) {
    bSharedBusy = true;
    pData = aShared;
  } else {
    pOwn.reset(new (std::nothrow) char[nWant]);
    if (!pOwn) return false;
    pData = pOwn.get();
  }
  nSize = nWant;
  return true;
}

void ProfileBuffer::Release() {
  if (pData == aShared) bSharedBusy = false;
  pOwn.reset();
  pData = nullptr;
  nSize = 0;
}

String ReadProfileString(const char* pSection, const char* pKey, const char* pDefault,
                         const char* pFile) {
  ProfileBuffer aBuffer;
  const uint16_t nLen = aBuffer.Read(pSection, pKey, pDefault, pFile);
  return aBuffer.GetData() ? String(aBuffer.GetData(), nLen) : String();
}
