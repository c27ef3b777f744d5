// Dropped files: the drop block that the file manager hands over, and its readers.
#include <algorithm>
#include <cstring>

#include "win16.h"

namespace win16 {

namespace {

// Builds and reads the global memory block that carries dropped file names. Its header is four
// little-endian words: the offset of the names, x, y and a non-client flag; after it come
// zero-ended names and an empty name that closes the list. MakeDropBlock writes this layout, and
// the query functions read it through a DropBlock, which keeps the memory locked for one call.
// DragFinish frees the block once its receiver is done.
constexpr DWORD kHeader = 8;

WORD Word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void PutWord(BYTE* p, WORD w) {
  p[0] = LOBYTE(w);
  p[1] = HIBYTE(w);
}

// A locked drop block, read within its size.
class DropBlock {
 public:
  explicit DropBlock(HDROP hDrop)
      : handle_(hDrop), bytes_(static_cast<const BYTE*>(GlobalLock(hDrop))) {
    size_ = bytes_ != nullptr ? GlobalSize(hDrop) : 0;
    // The size test must come first, since the offset can be read only when the header is there.
    // Size 0 marks a bad block; an offset equal to the size passes and gives no names.
    if (size_ < kHeader || Word(bytes_) < kHeader || Word(bytes_) > size_) size_ = 0;
  }
  ~DropBlock() {
    // Depends on the pointer, not on Valid(), because a block rejected for its contents was locked
    // too.
    if (bytes_ != nullptr) GlobalUnlock(handle_);
  }
  DropBlock(const DropBlock&) = delete;
  DropBlock& operator=(const DropBlock&) = delete;

  bool Valid() const { return size_ != 0; }
  // Call only on a valid block. Coordinates are stored as 16-bit words, so 0xFFFD comes back as
  // -3.
  POINT Point() const {
    return POINT{static_cast<INT>(Word(bytes_ + 2)), static_cast<INT>(Word(bytes_ + 4))};
  }
  bool NonClient() const { return Word(bytes_ + 6) != 0; }

  // The names, each only when its 0 lies inside the block; the list ends at an empty name.
  std::vector<std::string_view> Names() const {
    // The views point into the locked memory and must not outlive this DropBlock.
    std::vector<std::string_view> names;
    if (!Valid()) return names;
    const char* p = reinterpret_cast<const char*>(bytes_);
    DWORD at = Word(bytes_);
    while (at < size_) {
      const void* end = std::memchr(p + at, 0, size_ - at);
      if (end == nullptr || end == p + at) break;
      size_t length = static_cast<size_t>(static_cast<const char*>(end) - (p + at));
      names.emplace_back(p + at, length);
      at = static_cast<DWORD>(at + length + 1);
    }
    return names;
  }

 private:
  HDROP handle_;
  const BYTE* bytes_;
  DWORD size_ = 0;
};

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL fAccept) {
  if (!IsWindow(hwnd)) return;
  auto ex = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  ex = fAccept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES);
  SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<intptr_t>(static_cast<LONG>(ex)));
}

UINT DragQueryFile(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cb) {
  DropBlock block(hDrop);
  std::vector<std::string_view> names = block.Names();
  // Must precede the range check, which would take 0xFFFF for an index past the list.
  if (iFile == 0xFFFF) return static_cast<UINT>(std::min<size_t>(names.size(), 0xFFFF));
  if (iFile >= names.size()) return 0;
  std::string_view name = names[iFile];
  if (lpszFile == nullptr) return static_cast<UINT>(std::min<size_t>(name.size(), 0xFFFF));
  if (cb == 0) return 0;
  // Leaves a byte for the 0: with cb 5, "C:\A.TXT" is cut to the four characters "C:\A".
  size_t n = std::min<size_t>(name.size(), cb - 1u);
  std::memcpy(lpszFile, name.data(), n);
  lpszFile[n] = '\0';
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* lppt) {
  DropBlock block(hDrop);
  if (!block.Valid() || lppt == nullptr) return FALSE;
  *lppt = block.Point();
  return block.NonClient() ? FALSE : TRUE;
}

void DragFinish(HDROP hDrop) { GlobalFree(hDrop); }

namespace shell {

HDROP MakeDropBlock(const std::vector<std::string>& files, POINT pt, bool nonClient) {
  size_t size = kHeader + 1;
  for (const std::string& f : files) size += f.size() + 1;
  if (size > 0xFFFFFF) return 0;
  // Zeroed memory supplies the empty name that ends the list, as the loop below writes only real
  // names. The caller owns the returned handle.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(size));
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  if (p == nullptr) {
    if (h != 0) GlobalFree(h);
    return 0;
  }
  PutWord(p, static_cast<WORD>(kHeader));
  PutWord(p + 2, static_cast<WORD>(pt.x));
  PutWord(p + 4, static_cast<WORD>(pt.y));
  PutWord(p + 6, nonClient ? 1 : 0);
  size_t at = kHeader;
  for (const std::string& f : files) {
    if (f.empty()) continue;  // an empty name would end the list
    std::memcpy(p + at, f.c_str(), f.size() + 1);
    at += f.size() + 1;
  }
  GlobalUnlock(h);
  return h;
}

}  // namespace shell

}  // namespace win16
