/*
 * Serves reads from a reference-counted GLib byte array and refuses writes; each stream holds one
 * reference and drops it in its destructor.
 */
#include "pelbufferstream.h"

#include <cstring>
#include <new>

PelBufferStream::PelBufferStream(GByteArray* pBytes) : pArray(pBytes) {}

PelBufferStream::~PelBufferStream() { g_byte_array_unref(pArray); }

std::unique_ptr<PelBufferStream> PelBufferStream::Share() const {
  std::unique_ptr<PelBufferStream> p(new (std::nothrow) PelBufferStream(pArray));
  // The new stream's destructor drops a reference, so one is added, but only once the allocation
  // has succeeded.
  if (p) g_byte_array_ref(pArray);
  return p;
}

uint32_t PelBufferStream::GetData(uint32_t nOffset, void* pData, uint32_t nCount) {
  if (nOffset >= pArray->len) return 0;
  // The offset is below the length here, so the subtraction cannot wrap.
  const uint32_t n = nCount < pArray->len - nOffset ? nCount : pArray->len - nOffset;
  std::memcpy(pData, pArray->data + nOffset, n);
  return n;
}

uint32_t PelBufferStream::PutData(uint32_t, const void*, uint32_t) {
  SetError(ERRCODE_IO_CANTWRITE);
  return 0;
}
