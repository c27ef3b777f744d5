// JoStream: a stream of a storage, read and written as a stream of the utility library.
//
// Its error field is the stream's error code: 0 while all is well; a code with the top bit set
// is a warning and a code whose low 30 bits are 0 a flag only, so that both count as no error
// (HasError). A stream that could not be opened has its error set and holds nothing.
//
// A stream sees the bytes its element had when it was opened; what it writes goes to its
// storage as it is flushed and when it goes, or, for a transacted stream, on its Commit only.
// The storage's file changes when the storage is committed.
#pragma once

#include <cstdint>

#include "jomode.h"
#include "kutils/countedobject.h"
#include "kutils/stream.h"
#include "kutils/string.h"

namespace jo {
class Bytes;
class Element;
class File;
}  // namespace jo

class JoStream final : public Stream, public CountedObject {
 public:
  ~JoStream() override;

  const String& GetName() const { return aName; }
  uint16_t GetMode() const { return nMode; }

  // Hands what was written to the storage; false when the stream has an error.
  [[nodiscard]] bool Commit();
  // One text in the utility library's text format (a 16-bit length and the characters).
  // False, with the text empty and the error set, when the text runs past the stream's end.
  [[nodiscard]] bool ReadText(String& rText);

 protected:
  uint32_t GetData(uint32_t nOffset, void* pData, uint32_t nCount) override;
  uint32_t PutData(uint32_t nOffset, const void* pData, uint32_t nCount) override;
  uint32_t GetSize() override;
  void FlushData() override;

 private:
  friend class JoStorage;
  JoStream(const String& rName, uint16_t nMode, bool bTransacted);
  // Binds the stream to its element; bEmpty starts it empty. Answers 0 or the error code.
  [[nodiscard]] uint32_t Attach(jo::File& rFile, jo::Element& rElement, bool bEmpty);
  void HandOver();

  String aName;
  uint16_t nMode;
  bool bTransacted;
  bool bWritable = false;
  bool bChanged = false;
  CountedRef<jo::File> pFile;
  CountedRef<jo::Element> pElement;
  // The bytes read and written, shared with the element until the stream writes; without them
  // the stream reads its element's source in the file.
  CountedRef<jo::Bytes> pBytes;
};
