// Metafile DCs and metafile handles: creating and closing the recording, the handle of a
// memory or disk metafile, and its bytes.
#include "gdi/metafiledc.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "gdi/gdistate.h"
#include "win16/kernel.h"

namespace win16::gdi {

namespace {

constexpr size_t kHeaderBytes = sizeof(METAHEADER);
// A metafile beyond this is refused rather than exhausting the host.
constexpr size_t kMaxMetaFileBytes = size_t{256} << 20;

// Which global blocks are metafiles, and the DOS path of the disk ones (empty: memory).
struct MetaFileState : MachineState {
  explicit MetaFileState(Machine&) {}
  std::map<HMETAFILE, std::string> handles;
};

MetaFileState* Handles() {
  Machine* m = Machine::Current();
  return m ? &m->State<MetaFileState>() : nullptr;
}

void SetType(std::vector<uint8_t>& bytes, WORD type) { std::memcpy(bytes.data(), &type, 2); }

METAHEADER HeaderOf(const uint8_t* p) {
  METAHEADER h;
  std::memcpy(&h, p, sizeof h);
  return h;
}

std::optional<std::vector<uint8_t>> ReadDosFile(const std::string& path) {
  HFILE f = _lopen(path.c_str(), READ);
  if (f == HFILE_ERROR) return std::nullopt;
  const LONG size = _llseek(f, 0, FILE_END);
  std::optional<std::vector<uint8_t>> out;
  if (size >= 0 && static_cast<size_t>(size) <= kMaxMetaFileBytes &&
      _llseek(f, 0, FILE_BEGIN) == 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size == 0 || _hread(f, bytes.data(), size) == size) out = std::move(bytes);
  }
  _lclose(f);
  return out;
}

bool WriteDosFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  HFILE f = _lcreat(path.c_str(), 0);
  if (f == HFILE_ERROR) return false;
  const LONG size = static_cast<LONG>(bytes.size());
  const bool ok = _hwrite(f, bytes.data(), size) == size;
  _lclose(f);
  return ok;
}

// A new global block holding the bytes; 0 when the memory cannot be had.
HGLOBAL NewBlock(const uint8_t* p, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
  if (h == 0) return 0;
  if (void* to = GlobalLock(h)) {
    std::memcpy(to, p, size);
    GlobalUnlock(h);
    return h;
  }
  GlobalFree(h);
  return 0;
}

HMETAFILE NewMemoryHandle(const std::vector<uint8_t>& bytes) {
  MetaFileState* s = Handles();
  if (s == nullptr) return 0;
  HGLOBAL h = NewBlock(bytes.data(), bytes.size());
  if (h != 0) s->handles[h] = {};
  return h;
}

// A disk metafile's block holds its header and the file's name, as on Windows.
HMETAFILE NewDiskHandle(const std::string& path, const uint8_t* header) {
  MetaFileState* s = Handles();
  if (s == nullptr) return 0;
  std::vector<uint8_t> block(header, header + kHeaderBytes);
  block.insert(block.end(), path.begin(), path.end());
  block.push_back(0);
  SetType(block, DISKMETAFILE);
  HGLOBAL h = NewBlock(block.data(), block.size());
  if (h != 0) s->handles[h] = path;
  return h;
}

// The bytes of a memory metafile's block, or of a disk metafile's file.
std::optional<std::vector<uint8_t>> RawBytes(HMETAFILE hmf) {
  MetaFileState* s = Handles();
  if (s == nullptr) return std::nullopt;
  auto it = s->handles.find(hmf);
  if (it == s->handles.end()) return std::nullopt;
  if (!it->second.empty()) return ReadDosFile(it->second);
  const auto* p = static_cast<const uint8_t*>(GlobalLock(hmf));
  if (p == nullptr) return std::nullopt;
  std::vector<uint8_t> bytes(p, p + GlobalSize(hmf));
  GlobalUnlock(hmf);
  return bytes;
}

}  // namespace

bool MetaRecorder::Add(WORD function, const std::vector<uint16_t>& params) {
  const size_t words = 3 + params.size();
  if (failed || bytes.size() + words * 2 > kMaxMetaFileBytes) {
    failed = true;
    return false;
  }
  const auto size = static_cast<DWORD>(words);
  const size_t at = bytes.size();
  bytes.resize(at + words * 2);
  std::memcpy(bytes.data() + at, &size, 4);
  std::memcpy(bytes.data() + at + 4, &function, 2);
  if (!params.empty()) std::memcpy(bytes.data() + at + 6, params.data(), params.size() * 2);
  if (size > maxRecord) maxRecord = size;
  return true;
}

std::optional<uint16_t> MetaRecorder::SlotOf(HGDIOBJ h) const {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == h) return static_cast<uint16_t>(i);
  }
  return std::nullopt;
}

std::optional<uint16_t> MetaRecorder::TakeSlot(HGDIOBJ h) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == 0) {
      slots[i] = h;
      return static_cast<uint16_t>(i);
    }
  }
  if (slots.size() >= 0xFFFF) return std::nullopt;  // mtNoObjects is a WORD
  slots.push_back(h);
  return static_cast<uint16_t>(slots.size() - 1);
}

void MetaRecorder::Retire(HGDIOBJ h) {
  // GDI handles step by four: an odd value stands for no object and is no free slot.
  constexpr HGDIOBJ kRetired = 0xFFFF;
  if (std::optional<uint16_t> slot = SlotOf(h)) slots[*slot] = kRetired;
}

MetaRecorder* RecorderOf(Dc& dc) {
  return dc.kind == DcKind::Metafile ? static_cast<MetaRecorder*>(dc.ext.get()) : nullptr;
}

MetaRecorder* RecorderOf(HDC hdc) {
  GdiState* g = Gdi();
  if (g == nullptr || g->handles.MetafileDcCount() == 0) return nullptr;
  Dc* dc = g->handles.DcOf(hdc);
  return dc ? RecorderOf(*dc) : nullptr;
}

bool IsWholeMetaFile(const uint8_t* p, size_t size) {
  if (p == nullptr || size < kHeaderBytes) return false;
  const METAHEADER h = HeaderOf(p);
  return (h.mtType == MEMORYMETAFILE || h.mtType == DISKMETAFILE) && h.mtHeaderSize == 9 &&
         (h.mtVersion == 0x100 || h.mtVersion == 0x300) && h.mtSize >= 9 &&
         uint64_t{h.mtSize} * 2 <= size;
}

std::optional<std::vector<uint8_t>> MetaFileBytes(HMETAFILE hmf) {
  std::optional<std::vector<uint8_t>> bytes = RawBytes(hmf);
  if (!bytes || !IsWholeMetaFile(bytes->data(), bytes->size())) return std::nullopt;
  bytes->resize(size_t{HeaderOf(bytes->data()).mtSize} * 2);
  return bytes;
}

QuietCalls::QuietCalls() {
  if (GdiState* g = Gdi()) was_ = std::exchange(g->logging, false);
}

QuietCalls::~QuietCalls() {
  if (GdiState* g = Gdi()) g->logging = was_;
}

}  // namespace win16::gdi

namespace win16::gdi::meta {

std::optional<INT> DeviceCaps(HDC hdc, INT index) {
  if (RecorderOf(hdc) == nullptr) return std::nullopt;
  // A metafile is no device: it has no size, resolution or colours of its own.
  return index == TECHNOLOGY ? DT_METAFILE : 0;
}

}  // namespace win16::gdi::meta

namespace win16 {

using namespace gdi;

HDC CreateMetaFile(LPCSTR lpszFile) {
  LogCall("CreateMetaFile", {});
  GdiState* g = Gdi();
  if (g == nullptr || (lpszFile != nullptr && *lpszFile == '\0')) return 0;
  if (lpszFile != nullptr) {
    // The file is made at once, so that a name that cannot be written fails here.
    HFILE f = _lcreat(lpszFile, 0);
    if (f == HFILE_ERROR) return 0;
    _lclose(f);
  }
  Dc* dc = g->NewDc(DcKind::Metafile);
  if (dc == nullptr) return 0;
  dc->driver = "METAFILE";
  auto recorder = std::make_shared<MetaRecorder>();
  if (lpszFile != nullptr) recorder->dosPath = lpszFile;
  recorder->bytes.resize(sizeof(METAHEADER));
  dc->ext = std::move(recorder);
  return dc->hdc;
}

HMETAFILE CloseMetaFile(HDC hdc) {
  LogCall("CloseMetaFile", {hdc});
  MetaRecorder* r = RecorderOf(hdc);
  if (r == nullptr) return 0;
  // The DC goes whatever happens to the recording; its recorder goes with it.
  std::shared_ptr<void> keep = FindDc(hdc)->ext;
  {
    QuietCalls quiet;
    DeleteDC(hdc);
  }
  if (!r->Add(META_EOF, {})) return 0;
  METAHEADER h;
  h.mtType = r->dosPath.empty() ? MEMORYMETAFILE : DISKMETAFILE;
  h.mtHeaderSize = 9;
  h.mtVersion = 0x300;
  h.mtSize = static_cast<DWORD>(r->bytes.size() / 2);
  h.mtNoObjects = static_cast<WORD>(r->slots.size());
  h.mtMaxRecord = r->maxRecord;
  std::memcpy(r->bytes.data(), &h, sizeof h);
  if (r->dosPath.empty()) return NewMemoryHandle(r->bytes);
  if (!WriteDosFile(r->dosPath, r->bytes)) return 0;
  return NewDiskHandle(r->dosPath, r->bytes.data());
}

BOOL DeleteMetaFile(HMETAFILE hmf) {
  LogCall("DeleteMetaFile", {hmf});
  MetaFileState* s = Handles();
  if (s == nullptr || s->handles.erase(hmf) == 0) return FALSE;
  GlobalFree(hmf);
  return TRUE;
}

HMETAFILE CopyMetaFile(HMETAFILE hmf, LPCSTR lpszFile) {
  LogCall("CopyMetaFile", {hmf});
  std::optional<std::vector<uint8_t>> bytes = MetaFileBytes(hmf);
  if (!bytes) return 0;
  SetType(*bytes, lpszFile != nullptr ? DISKMETAFILE : MEMORYMETAFILE);
  if (lpszFile == nullptr) return NewMemoryHandle(*bytes);
  if (*lpszFile == '\0' || !WriteDosFile(lpszFile, *bytes)) return 0;
  return NewDiskHandle(lpszFile, bytes->data());
}

HMETAFILE GetMetaFile(LPCSTR lpszFile) {
  LogCall("GetMetaFile", {});
  if (lpszFile == nullptr) return 0;
  std::optional<std::vector<uint8_t>> bytes = ReadDosFile(lpszFile);
  if (!bytes || !IsWholeMetaFile(bytes->data(), bytes->size())) return 0;
  return NewDiskHandle(lpszFile, bytes->data());
}

HGLOBAL GetMetaFileBits(HMETAFILE hmf) {
  LogCall("GetMetaFileBits", {hmf});
  MetaFileState* s = Handles();
  std::optional<std::vector<uint8_t>> bytes = MetaFileBytes(hmf);
  if (s == nullptr || !bytes) return 0;
  if (!s->handles[hmf].empty()) {
    // A disk metafile's block takes the file's bytes.
    if (GlobalReAlloc(hmf, static_cast<DWORD>(bytes->size()), GMEM_MOVEABLE) == 0) return 0;
    void* to = GlobalLock(hmf);
    if (to == nullptr) return 0;
    std::memcpy(to, bytes->data(), bytes->size());
    GlobalUnlock(hmf);
  }
  s->handles.erase(hmf);
  return hmf;
}

HMETAFILE SetMetaFileBits(HGLOBAL hmf) {
  LogCall("SetMetaFileBits", {hmf});
  MetaFileState* s = Handles();
  const auto* p = static_cast<const uint8_t*>(GlobalLock(hmf));
  if (s == nullptr || p == nullptr) return 0;
  const bool whole = IsWholeMetaFile(p, GlobalSize(hmf));
  GlobalUnlock(hmf);
  if (!whole) return 0;
  // The bytes make a memory metafile whatever type they name: a file read into memory is one.
  s->handles[hmf] = {};
  return hmf;
}

}  // namespace win16
