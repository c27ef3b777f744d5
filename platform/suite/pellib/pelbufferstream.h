// PelBufferStream: a read-only stream over decoded bytes that copies of a message share.
#pragma once

#include <glib.h>

#include <cstdint>
#include <memory>

#include "kutils/stream.h"

class PelBufferStream final : public Stream {
 public:
  // Takes over one reference of the array.
  explicit PelBufferStream(GByteArray* pBytes);
  ~PelBufferStream() override;

  // A second stream over the same bytes, at position 0; null when memory runs out.
  std::unique_ptr<PelBufferStream> Share() const;
  const uint8_t* GetData() const { return pArray->data; }
  uint32_t GetLength() const { return pArray->len; }
  GByteArray* GetArray() const { return pArray; }

 protected:
  uint32_t GetData(uint32_t nOffset, void* pData, uint32_t nCount) override;
  uint32_t PutData(uint32_t nPos, const void* pData, uint32_t nCount) override;
  uint32_t GetSize() override { return pArray->len; }

 private:
  GByteArray* pArray;
};
