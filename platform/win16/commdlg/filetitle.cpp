// GetFileTitle: the name of a file without its drive and folders.
#include <cstring>

#include "win16.h"

namespace win16 {

INT GetFileTitle(LPCSTR lpszFile, LPSTR lpszTitle, UINT cbBuf) {
  if (lpszFile == nullptr) return -1;
  const size_t length = std::strlen(lpszFile);
  if (length == 0 || std::strpbrk(lpszFile, "*?[]") != nullptr) return -1;
  const char last = lpszFile[length - 1];
  if (last == ':' || last == '\\' || last == '/') return -1;
  size_t start = length;
  while (start > 0 && std::strchr(":\\/", lpszFile[start - 1]) == nullptr) --start;
  // The count includes the NUL: "C:\DOCS\A.TXT" starts at 8 and needs 6. A missing or smaller
  // buffer is left untouched and that count returned; 0 means copied, -1 a name that cannot be
  // used.
  const size_t needed = length - start + 1;
  if (needed > 0x7FFF) return -1;
  if (lpszTitle == nullptr || cbBuf < needed) return static_cast<INT>(needed);
  std::memcpy(lpszTitle, lpszFile + start, needed);
  return 0;
}

}  // namespace win16
