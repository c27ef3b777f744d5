/*
 * Reads and writes dBase tables by positioned reads and writes, with one descriptor for the
 * records and one for the memo blocks. Open has to succeed first, because the field list and sizes
 * it takes from the header locate the bytes for everything else. Record hands out a record's raw
 * bytes and Decode turns one field of them into a value. In the other direction Encode fills a
 * record buffer and queues memo text, Write or Append queues the record, and Commit puts it all on
 * disk and reads the header again. Create stands apart and builds an empty table.
 */
#include "dbase/dbffile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>

namespace tbe::dbase {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDescriptorSize = 32;
// Upper size of the read-ahead window: 262144 bytes hold 2621 records of 100 bytes.
constexpr uint32_t kWindowBytes = 1u << 18;
// Create writes one of these two bytes; ReadHeader also takes 0x57 for the Windows page.
constexpr uint8_t kLanguage437 = 0x01;
constexpr uint8_t kLanguage1252 = 0x03;

// Low byte first and byte by byte, so neither alignment nor the host's byte order matters: 10 02
// 00 00 is 0x210, or 528.
uint32_t Get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Get16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | static_cast<unsigned>(p[1]) << 8);
}
void Put32(unsigned char* p, uint32_t n) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(n >> (8 * i));
}
// Keeps the low 16 bits only. Create stays within them: 255 fields give a header of 32 + 255 * 32
// + 1 = 8193 bytes, and CheckFields caps the record at 4000.
void Put16(unsigned char* p, uint32_t n) {
  p[0] = static_cast<unsigned char>(n);
  p[1] = static_cast<unsigned char>(n >> 8);
}

// Zero bytes count as padding like blanks. The result is a view into the caller's bytes and lives
// no longer than they do.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

bool IsMemoType(char type) { return type == 'M'; }

void StampDate(unsigned char* p) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  // tm_year counts from 1900, so the year 2000 is stored as 100; the cap keeps it within one byte.
  p[0] = static_cast<unsigned char>(std::min(tm.tm_year, 255));
  p[1] = static_cast<unsigned char>(tm.tm_mon + 1);
  p[2] = static_cast<unsigned char>(tm.tm_mday);
}

// Right-aligns digits in a field of `width`; false when they do not fit.
bool PutNumberText(std::string& record, uint32_t at, uint32_t width, std::string_view digits) {
  if (digits.size() > width) return false;
  std::fill(record.begin() + at, record.begin() + at + width, ' ');
  // For "42" in a width of 5 the copy starts at `at` + 3, behind three blanks.
  std::copy(digits.begin(), digits.end(), record.begin() + at + (width - digits.size()));
  return true;
}

}  // namespace

DbfFile::~DbfFile() { Close(); }

// Can be called repeatedly, since -1 marks a descriptor as closed. Pending changes are dropped,
// not written, and the empty window keeps records of this file from being served for the next one
// opened.
void DbfFile::Close() {
  if (nFd >= 0) ::close(nFd);
  if (nMemoFd >= 0) ::close(nMemoFd);
  nFd = nMemoFd = -1;
  aFields.clear();
  aChanged.clear();
  aAppended.clear();
  aMemos.clear();
  nWindowCount = 0;
}

// All or nothing: pread may deliver less than asked, so the loop goes on until size is used up,
// and reaching the end of the file early counts as failure.
bool DbfFile::ReadAt(int fd, uint64_t pos, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, static_cast<off_t>(pos));
    if (n <= 0) return false;
    p += n;
    pos += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool DbfFile::WriteAt(int fd, uint64_t pos, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::pwrite(fd, p, size, static_cast<off_t>(pos));
    if (n <= 0) return false;
    p += n;
    pos += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool DbfFile::Open(const fs::path& dbf, CodePage cp, bool writable, std::string& error) {
  Close();
  aPath = dbf;
  bWritable = writable;
  // Has to be set before ReadHeader, which replaces it only when it knows the language byte.
  eCodePage = cp;
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
  nFd = ::open(dbf.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
  if (nFd < 0) {
    error = "the table file cannot be opened";
    return false;
  }
  if (!ReadHeader(error)) {
    Close();
    return false;
  }
  bool hasMemo = std::any_of(aFields.begin(), aFields.end(),
                             [](const DbfField& f) { return IsMemoType(f.cType); });
  if (hasMemo) {
    fs::path memo = dbf;
    // The memo file's extension follows the case of the table's; the other case is tried next, for
    // file systems that tell the two apart.
    memo.replace_extension(dbf.extension() == ".DBF" ? ".DBT" : ".dbt");
    std::error_code ec;
    if (!fs::exists(memo, ec)) {
      fs::path other = memo;
      other.replace_extension(memo.extension() == ".dbt" ? ".DBT" : ".dbt");
      if (fs::exists(other, ec)) memo = other;
    }
    nMemoFd = ::open(memo.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
    unsigned char head[32] = {};
    struct stat st;
    if (nMemoFd < 0 || ::fstat(nMemoFd, &st) != 0 || st.st_size < 32 ||
        !ReadAt(nMemoFd, 0, head, sizeof head)) {
      error = "the memo file of the table is missing or short";
      Close();
      return false;
    }
    // The first four bytes give the next free block. Both counters start equal, and a difference
    // later tells Commit that memos were queued.
    nMemoNextFile = nMemoNext = Get32(head);
    nMemoBlockSize = 512;
    if (bDBase4) {
      uint32_t size = Get16(head + 20);
      // Only multiples of 64 from 64 to 32768 are taken as a block size; with anything else 512
      // stays.
      if (size >= 64 && size <= 32768 && size % 64 == 0) nMemoBlockSize = size;
    }
    // Block 0 holds the memo file's own header, and a block number of 0 in a record means no memo,
    // so numbering starts at 1.
    if (nMemoNext == 0) nMemoNextFile = nMemoNext = 1;
  }
  return true;
}

// Runs on opening, when Refresh sees a changed file, and after Commit has written. The new field
// list is built aside and replaces aFields only once every check has passed.
bool DbfFile::ReadHeader(std::string& error) {
  struct stat st;
  unsigned char head[kHeaderSize];
  if (::fstat(nFd, &st) != 0 || st.st_size < static_cast<off_t>(kHeaderSize) ||
      !ReadAt(nFd, 0, head, kHeaderSize)) {
    error = "the table file is too short for a dBase header";
    return false;
  }
  nFileSize = static_cast<uint64_t>(st.st_size);
  // Seconds and nanoseconds in one number, so that Refresh compares times as finely as the file
  // system keeps them.
  nFileTime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  uint8_t version = head[0];
  // Accepts version bytes whose low three bits are 3, such as 0x03, 0x83 and 0x8B, and 0x04
  // besides.
  if ((version & 0x07) != 0x03 && version != 0x04 && version != 0x8B) {
    error = "the file is not a dBase III or IV table";
    return false;
  }
  bDBase4 = version == 0x8B || version == 0x04;
  if (head[29] == kLanguage437)
    eCodePage = CodePage::Oem437;
  else if (head[29] == kLanguage1252 || head[29] == 0x57)
    eCodePage = CodePage::Ansi1252;
  uint32_t count = Get32(head + 4);
  nHeaderLength = Get16(head + 8);
  nRecordLength = Get16(head + 10);
  // The header needs room for its fixed part and the end mark, and a record for its delete mark
  // and one character. The last test also keeps the division by nRecordLength below from dividing
  // by zero.
  if (nHeaderLength < kHeaderSize + 1 || nHeaderLength > nFileSize || nRecordLength < 2) {
    error = "the table's header sizes are inconsistent";
    return false;
  }
  std::vector<unsigned char> descriptors(nHeaderLength - kHeaderSize);
  if (!ReadAt(nFd, kHeaderSize, descriptors.data(), descriptors.size())) {
    error = "the table's field list cannot be read";
    return false;
  }
  std::vector<DbfField> fields;
  // Byte 0 of a record is the delete mark, so fields start at 1: lengths 10 and 5 give offsets 1
  // and 11, and a record length of 16.
  uint32_t offset = 1;
  size_t at = 0;
  // Walks the descriptors in steps of 32 bytes up to the 0x0D mark, testing before each one that
  // it is there in full. Header bytes after the mark are ignored.
  for (;;) {
    if (at >= descriptors.size()) {
      error = "the table's field list has no end mark";
      return false;
    }
    if (descriptors[at] == 0x0D) break;
    if (at + kDescriptorSize > descriptors.size()) {
      error = "a field descriptor of the table is cut short";
      return false;
    }
    const unsigned char* d = descriptors.data() + at;
    DbfField f;
    // The name ends at its first zero byte, or after 11 bytes when there is none.
    size_t n = 0;
    while (n < 11 && d[n] != 0) ++n;
    f.aName.assign(reinterpret_cast<const char*>(d), n);
    f.cType = static_cast<char>(d[11]);
    f.nLength = d[16];
    f.nDecimals = d[17];
    f.nOffset = offset;
    offset += f.nLength;
    fields.push_back(std::move(f));
    at += kDescriptorSize;
  }
  // Decode and Encode use offsets and lengths without checking them again; this equality is what
  // keeps every field inside its record.
  if (fields.empty() || offset != nRecordLength) {
    error = "the table's fields do not fill its records";
    return false;
  }
  // A count beyond what the file holds is cut to the records that are there.
  uint64_t room = (nFileSize - nHeaderLength) / nRecordLength;
  // With a 97-byte header, 20-byte records and a file of 200 bytes, 103 / 20 leaves room for 5, so
  // a count of 8 becomes 5.
  nFileRecords = static_cast<uint32_t>(std::min<uint64_t>(count, room));
  aFields = std::move(fields);
  nWindowCount = 0;
  return true;
}

// Pending appends are numbered straight after the file's records: with 10 in the file and 2
// pending, they are 11 and 12.
uint32_t DbfFile::RecordCount() const {
  return nFileRecords + static_cast<uint32_t>(aAppended.size());
}

void DbfFile::Refresh() {
  // Pending changes are keyed by record number, and appended ones count from nFileRecords; a new
  // count read now would shift them onto other records.
  if (nFd < 0 || HasChanges()) return;
  struct stat st;
  if (::fstat(nFd, &st) != 0) return;
  int64_t t = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  if (t == nFileTime && static_cast<uint64_t>(st.st_size) == nFileSize) return;
  std::string error;
  std::vector<DbfField> old = aFields;
  if (!ReadHeader(error)) aFields = std::move(old);
  if (nMemoFd >= 0) {
    unsigned char head[4];
    if (ReadAt(nMemoFd, 0, head, 4)) nMemoNextFile = nMemoNext = std::max(1u, Get32(head));
  }
}

// Pending changes come before the file's bytes, so callers see their own writes. The pointer leads
// into this object's buffers: a later Record call that moves the window, or a Write, Append,
// Commit or Rollback, can invalidate it, so copy what has to last.
const char* DbfFile::Record(uint32_t recno) {
  if (recno == 0 || recno > RecordCount()) return nullptr;
  if (!aChanged.empty()) {
    auto it = aChanged.find(recno);
    if (it != aChanged.end()) return it->second.data();
  }
  if (recno > nFileRecords) return aAppended[recno - nFileRecords - 1].data();
  uint32_t index = recno - 1;
  if (index < nWindowFirst || index >= nWindowFirst + nWindowCount) {
    // At least one record is read, even when a single one is longer than the window. The window
    // starts at the wanted record and runs forward, which suits a scan in rising order.
    uint32_t per = std::max(1u, kWindowBytes / nRecordLength);
    uint32_t count = std::min(per, nFileRecords - index);
    aWindow.resize(static_cast<size_t>(count) * nRecordLength);
    if (!ReadAt(nFd, nHeaderLength + static_cast<uint64_t>(index) * nRecordLength, aWindow.data(),
                aWindow.size())) {
      // A failed read may have overwritten part of the buffer, so the window no longer counts as
      // holding anything.
      nWindowCount = 0;
      return nullptr;
    }
    nWindowFirst = index;
    nWindowCount = count;
  }
  return aWindow.data() + static_cast<size_t>(index - nWindowFirst) * nRecordLength;
}

// False means that the text could not be read; block 0 or a table without a memo file gives an
// empty text and true.
bool DbfFile::ReadMemo(uint32_t block, std::string& text) {
  text.clear();
  if (nMemoFd < 0 || block == 0) return true;
  // Queued memos are not on disk before Commit, so they are looked up here first by their starting
  // block.
  for (const PendingMemo& m : aMemos) {
    if (m.nBlock == block) {
      size_t len = m.aBytes.size();
      size_t start = bDBase4 ? 8 : 0;
      if (!bDBase4) len = m.aBytes.find('\x1a');
      text.assign(m.aBytes, start, len == std::string::npos ? m.aBytes.size() : len - start);
      return true;
    }
  }
  struct stat st;
  if (::fstat(nMemoFd, &st) != 0) return false;
  uint64_t size = static_cast<uint64_t>(st.st_size);
  // Block 3 with blocks of 512 bytes starts at byte 1536.
  uint64_t pos = static_cast<uint64_t>(block) * nMemoBlockSize;
  if (pos >= size) return false;
  if (bDBase4) {
    unsigned char head[8];
    if (pos + 8 > size || !ReadAt(nMemoFd, pos, head, 8)) return false;
    // The length behind this mark counts the 8-byte head too: 20 means 12 bytes of text. A block
    // without the mark is read up to an end mark, as in dBase III.
    if (head[0] == 0xFF && head[1] == 0xFF && head[2] == 0x08 && head[3] == 0x00) {
      uint32_t length = Get32(head + 4);
      // A length under 8 would wrap around in the subtraction below, and one past the end of the
      // file would reserve memory for text that is not there.
      if (length < 8 || pos + length > size) return false;
      text.resize(length - 8);
      return ReadAt(nMemoFd, pos + 8, text.data(), text.size());
    }
  }
  // dBase III: the text runs to the first end mark, or to the end of the file.
  std::string chunk(nMemoBlockSize, '\0');
  // Goes block by block; the end mark is a single byte, so it cannot be split between two reads.
  while (pos < size) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - pos));
    if (!ReadAt(nMemoFd, pos, chunk.data(), n)) return false;
    size_t end = std::string_view(chunk.data(), n).find('\x1a');
    if (end != std::string_view::npos) {
      text.append(chunk.data(), end);
      return true;
    }
    text.append(chunk.data(), n);
    pos += n;
  }
  return true;
}

// Starts from null, so each early return of true below leaves a null value. False comes only from
// a memo that cannot be read. pRecord has to point to a whole record, as Record returns it.
bool DbfFile::Decode(const char* pRecord, size_t field, DbfValue& value) {
  const DbfField& f = aFields[field];
  std::string_view raw(pRecord + f.nOffset, f.nLength);
  value.eKind = DbfValue::Kind::Null;
  switch (f.cType) {
    case 'C': {
      // Only padding at the end goes; leading blanks belong to the text. An all-blank field reads
      // as an empty text, not as null.
      std::string_view s = raw;
      while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
      value.eKind = DbfValue::Kind::Text;
      value.aText.clear();
      AppendUtf8(value.aText, s, eCodePage);
      return true;
    }
    case 'N':
    case 'F': {
      std::string_view s = Trim(raw);
      // Blank fields, and those holding asterisks, dBase's sign for a number that did not fit,
      // read as null.
      if (s.empty() || s.find('*') != std::string_view::npos) return true;
      // from_chars does not accept a leading plus sign.
      if (s.front() == '+') s.remove_prefix(1);
      // Whole numbers are tried as 64-bit integers first, because a double is exact only up to
      // 2^53. Digits beyond the integer range fall through to the double.
      if (f.nDecimals == 0 && s.find_first_of(".eE") == std::string_view::npos) {
        int64_t n = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), n);
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) {
          value.eKind = DbfValue::Kind::Integer;
          value.nInteger = n;
          return true;
        }
      }
      double d = 0;
      auto r = std::from_chars(s.data(), s.data() + s.size(), d);
      if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return true;
      value.eKind = DbfValue::Kind::Real;
      value.fReal = d;
      return true;
    }
    case 'D': {
      std::string_view s = Trim(raw);
      // Anything but eight digits reads as null; YYYYMMDD comes out as YYYY-MM-DD.
      if (s.size() != 8 ||
          !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
      value.eKind = DbfValue::Kind::Text;
      value.aText.assign(s.substr(0, 4));
      value.aText += '-';
      value.aText.append(s.substr(4, 2));
      value.aText += '-';
      value.aText.append(s.substr(6, 2));
      return true;
    }
    case 'L': {
      char c = raw.empty() ? ' ' : raw[0];
      // strchr also finds the terminating zero of its list, so without the second test a zero byte
      // would read as true. Other characters, such as '?' or a blank, stay null.
      if (std::strchr("TtYy", c) != nullptr && c != 0) {
        value.eKind = DbfValue::Kind::Integer;
        value.nInteger = 1;
      } else if (std::strchr("FfNn", c) != nullptr && c != 0) {
        value.eKind = DbfValue::Kind::Integer;
        value.nInteger = 0;
      }
      return true;
    }
    case 'M': {
      std::string_view s = Trim(raw);
      uint32_t block = 0;
      if (s.empty()) return true;
      auto r = std::from_chars(s.data(), s.data() + s.size(), block);
      if (r.ec != std::errc() || block == 0) return true;
      std::string bytes;
      if (!ReadMemo(block, bytes)) return false;
      value.eKind = DbfValue::Kind::Text;
      value.aText = ToUtf8(bytes, eCodePage);
      return true;
    }
    default: return true;  // a type we do not know reads as null
  }
}

// The blank in byte 0 also marks the record as not deleted.
std::string DbfFile::BlankRecord() const { return std::string(nRecordLength, ' '); }

// `record` must be nRecordLength bytes long, from BlankRecord or copied from Record. The field is
// usually blanked before the value is checked, so a caller should discard the record after a
// failure. A memo is queued here at once, and Commit writes it even if the record itself is never
// handed to Write or Append.
bool DbfFile::Encode(const DbfValue& value, size_t field, std::string& record, std::string& error) {
  const DbfField& f = aFields[field];
  char* p = record.data() + f.nOffset;
  auto blank = [&] { std::fill(p, p + f.nLength, ' '); };
  bool isNull = value.eKind == DbfValue::Kind::Null;
  switch (f.cType) {
    case 'C': {
      blank();
      if (isNull) return true;
      std::string text;
      if (value.eKind == DbfValue::Kind::Text)
        text = FromUtf8(value.aText, eCodePage);
      else if (value.eKind == DbfValue::Kind::Integer)
        text = std::to_string(value.nInteger);
      else {
        char buf[32];
        // Gives the shortest digits that read back as the same double.
        auto r = std::to_chars(buf, buf + sizeof buf, value.fReal);
        text.assign(buf, r.ptr);
      }
      // Measured after conversion, in bytes of the code page, so an accented letter that UTF-8
      // keeps in two bytes takes one place. Text too long is refused, not cut.
      if (text.size() > f.nLength) {
        error = "the text is too long for the field " + f.aName;
        return false;
      }
      std::copy(text.begin(), text.end(), p);
      return true;
    }
    case 'N':
    case 'F': {
      blank();
      if (isNull) return true;
      double d = 0;
      if (value.eKind == DbfValue::Kind::Integer)
        d = static_cast<double>(value.nInteger);
      else if (value.eKind == DbfValue::Kind::Real)
        d = value.fReal;
      else {
        std::string_view s = Trim(value.aText);
        if (s.empty()) return true;
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
          error = "the field " + f.aName + " takes numbers only";
          return false;
        }
      }
      char buf[64];
      std::to_chars_result r{};
      // An integer goes straight to digits here, as the way through a double would round large
      // ones.
      if (f.nDecimals == 0 && value.eKind == DbfValue::Kind::Integer)
        r = std::to_chars(buf, buf + sizeof buf, value.nInteger);
      else if (!std::isfinite(d)) {
        error = "the field " + f.aName + " takes finite numbers only";
        return false;
      } else
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, f.nDecimals);
      // The fixed form rounds to the field's decimals: 3.14159 with 2 decimals in a width of 6
      // becomes "  3.14". A number too long for buf sets r.ec and is reported as too wide as well.
      if (r.ec != std::errc() ||
          !PutNumberText(record, f.nOffset, f.nLength, std::string_view(buf, r.ptr))) {
        error = "the number is too wide for the field " + f.aName;
        return false;
      }
      return true;
    }
    case 'D': {
      blank();
      if (isNull) return true;
      std::string s = value.eKind == DbfValue::Kind::Text ? value.aText : std::string();
      std::string digits;
      for (char c : s)
        if (c >= '0' && c <= '9') digits += c;
      // With dashes in places 4 and 7, the other eight characters must all be digits, which the
      // count of digits below makes sure of. Both forms are stored as the bare digits.
      bool iso = s.size() == 10 && s[4] == '-' && s[7] == '-';
      bool bare = s.size() == 8 && digits.size() == 8;
      if (s.empty()) return true;
      if ((!iso && !bare) || digits.size() != 8) {
        error = "the field " + f.aName + " takes dates of the form YYYY-MM-DD";
        return false;
      }
      std::copy(digits.begin(), digits.end(), p);
      return true;
    }
    case 'L': {
      if (isNull) {
        // Decode reads '?' back as null.
        p[0] = '?';
        return true;
      }
      // Numbers are true unless zero; text goes by its first character, with T, Y (in either case)
      // and 1 as true.
      bool yes = false;
      if (value.eKind == DbfValue::Kind::Integer)
        yes = value.nInteger != 0;
      else if (value.eKind == DbfValue::Kind::Real)
        yes = value.fReal != 0;
      else
        yes = !value.aText.empty() && std::strchr("TtYy1", value.aText[0]) != nullptr;
      p[0] = yes ? 'T' : 'F';
      return true;
    }
    case 'M': {
      blank();
      if (isNull) return true;
      std::string text =
          value.eKind == DbfValue::Kind::Text
              ? FromUtf8(value.aText, eCodePage)
              : (value.eKind == DbfValue::Kind::Integer ? std::to_string(value.nInteger)
                                                        : std::to_string(value.fReal));
      // An empty memo takes no block; its field stays blank and reads back as null.
      if (text.empty()) return true;
      uint32_t block = 0;
      // The block number is given out now, so that the record can carry it before the text is on
      // disk.
      if (!WriteMemo(text, block, error)) return false;
      std::string digits = std::to_string(block);
      return PutNumberText(record, f.nOffset, f.nLength, digits);
    }
    default: error = "the field " + f.aName + " has a type that cannot be written"; return false;
  }
}

bool DbfFile::WriteMemo(const std::string& text, uint32_t& block, std::string& error) {
  if (nMemoFd < 0) {
    error = "the table has no memo file";
    return false;
  }
  std::string bytes;
  if (bDBase4) {
    unsigned char head[8] = {0xFF, 0xFF, 0x08, 0x00};
    Put32(head + 4, static_cast<uint32_t>(text.size() + 8));
    bytes.assign(reinterpret_cast<char*>(head), 8);
    bytes += text;
  } else {
    // An end mark inside the text would cut the memo short when it is read back.
    if (text.find('\x1a') != std::string::npos) {
      error = "a memo of a dBase III table cannot hold the character 0x1A";
      return false;
    }
    bytes = text + "\x1a\x1a";
  }
  // Rounds up to whole blocks: 600 characters and two end marks are 602 bytes, and (602 + 511) /
  // 512 gives 2.
  uint64_t blocks = (bytes.size() + nMemoBlockSize - 1) / nMemoBlockSize;
  // The sum is done in 64 bits and cannot wrap, so nMemoNext stays within 32 bits.
  if (nMemoNext + blocks > 0xFFFFFFF0u) {
    error = "the memo file is full";
    return false;
  }
  // Memos take fresh blocks, even when they replace an older text. The old text stays untouched,
  // and Rollback only has to set the counter back.
  block = nMemoNext;
  nMemoNext += static_cast<uint32_t>(blocks);
  bytes.resize(static_cast<size_t>(blocks * nMemoBlockSize), '\0');
  aMemos.push_back({block, std::move(bytes)});
  return true;
}

bool DbfFile::Write(uint32_t recno, const std::string& record, std::string& error) {
  if (!bWritable || recno == 0 || recno > RecordCount() || record.size() != nRecordLength) {
    error = "the record cannot be written";
    return false;
  }
  // A record still waiting to be appended is replaced in the queue; one from the file goes into
  // aChanged, where the last write of a number wins.
  if (recno > nFileRecords)
    aAppended[recno - nFileRecords - 1] = record;
  else
    aChanged[recno] = record;
  return true;
}

bool DbfFile::Append(const std::string& record, uint32_t& recno, std::string& error) {
  if (!bWritable || record.size() != nRecordLength || RecordCount() == 0xFFFFFFFFu) {
    error = "the record cannot be appended";
    return false;
  }
  aAppended.push_back(record);
  recno = RecordCount();
  return true;
}

bool DbfFile::MarkDeleted(uint32_t recno, std::string& error) {
  const char* p = Record(recno);
  if (p == nullptr) {
    error = "the record is not there";
    return false;
  }
  // Works on a copy, since Record's bytes may be the window, which has to keep what the file
  // holds. The record stays in place, so later ones keep their numbers.
  std::string record(p, nRecordLength);
  record[0] = '*';
  return Write(recno, record, error);
}

bool DbfFile::Commit(std::string& error) {
  if (!HasChanges() && aMemos.empty()) return true;
  bool ok = true;
  // Memo text goes out before the records that point to it. From the first failure on, `ok` keeps
  // every further write from running.
  for (const PendingMemo& m : aMemos)
    ok = ok && WriteAt(nMemoFd, static_cast<uint64_t>(m.nBlock) * nMemoBlockSize, m.aBytes.data(),
                       m.aBytes.size());
  if (ok && nMemoFd >= 0 && nMemoNext != nMemoNextFile) {
    unsigned char head[4];
    Put32(head, nMemoNext);
    ok = WriteAt(nMemoFd, 0, head, 4);
  }
  for (const auto& [recno, record] : aChanged)
    ok = ok && WriteAt(nFd, nHeaderLength + static_cast<uint64_t>(recno - 1) * nRecordLength,
                       record.data(), record.size());
  uint32_t count = RecordCount();
  if (ok && !aAppended.empty()) {
    // Appended records go out in one write that starts where the old end mark stood and sets a new
    // one: with a 97-byte header and 5 records of 20 bytes, at byte 197.
    std::string tail;
    tail.reserve(aAppended.size() * nRecordLength + 1);
    for (const std::string& r : aAppended) tail += r;
    tail += '\x1a';
    ok = WriteAt(nFd, nHeaderLength + static_cast<uint64_t>(nFileRecords) * nRecordLength,
                 tail.data(), tail.size());
  }
  if (ok) {
    // Reading the first 8 bytes keeps the version byte; the date takes bytes 1 to 3 and the count
    // 4 to 7. The count comes last because ReadHeader ignores records beyond it, so appended ones
    // do not count until then.
    unsigned char head[8];
    ok = ReadAt(nFd, 0, head, 8);
    StampDate(head + 1);
    Put32(head + 4, count);
    ok = ok && WriteAt(nFd, 0, head, 8);
  }
  if (!ok) {
    error = "the table file cannot be written";
    Rollback();
    return false;
  }
  aChanged.clear();
  aAppended.clear();
  aMemos.clear();
  nMemoNextFile = nMemoNext;
  // The window may still hold the old bytes of records just changed.
  nWindowCount = 0;
  std::string e;
  // Takes in the new count, size and time, so that Refresh does not mistake this write for another
  // program's.
  ok = ReadHeader(e);
  if (!ok) error = e;
  return ok;
}

// Touches memory only. The block numbers given out since the last Commit become free again, and
// the window can stay because it holds only bytes of the file.
void DbfFile::Rollback() {
  aChanged.clear();
  aAppended.clear();
  aMemos.clear();
  nMemoNext = nMemoNextFile;
}

// Changes `fields` as it checks: names become upper case, and dates, logicals and memos get their
// fixed sizes whatever the caller set.
bool DbfFile::CheckFields(std::vector<DbfField>& fields, std::string& error) {
  if (fields.empty() || fields.size() > 255) {
    error = "a dBase table has 1 to 255 fields";
    return false;
  }
  uint32_t offset = 1;
  for (DbfField& f : fields) {
    std::string name = UpperAscii(f.aName);
    if (name.empty() || name.size() > 10 || std::any_of(name.begin(), name.end(), [](char c) {
          return !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
        })) {
      error = "the field name \"" + f.aName + "\" is not a dBase name (10 letters or digits)";
      return false;
    }
    f.aName = name;
    switch (f.cType) {
      case 'C':
        if (f.nLength < 1 || f.nLength > 254) {
          error = "the text field " + name + " has a size of 1 to 254";
          return false;
        }
        f.nDecimals = 0;
        break;
      case 'N':
      case 'F':
        // Decimals need a point and one digit before it: a width of 5 takes 3 decimals, as in
        // 1.234, but not 4.
        if (f.nLength < 1 || f.nLength > 20 || f.nDecimals > 15 ||
            (f.nDecimals > 0 && f.nDecimals + 2 > f.nLength)) {
          error = "the number field " + name + " has a size of 1 to 20 digits";
          return false;
        }
        break;
      case 'D': f.nLength = 8, f.nDecimals = 0; break;
      case 'L': f.nLength = 1, f.nDecimals = 0; break;
      case 'M': f.nLength = 10, f.nDecimals = 0; break;
      default: error = "the field " + name + " has a type dBase does not know"; return false;
    }
    f.nOffset = offset;
    offset += f.nLength;
  }
  // Names are compared after folding, so "Name" and "NAME" clash.
  for (size_t i = 0; i < fields.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (fields[i].aName == fields[k].aName) {
        error = "the field name " + fields[i].aName + " is used twice";
        return false;
      }
  // The offset is by now the whole record length, delete mark included.
  if (offset > 4000) {
    error = "a dBase record holds 4000 characters at most";
    return false;
  }
  return true;
}

bool DbfFile::Create(const fs::path& dbf, std::vector<DbfField> fields, bool dBase4, CodePage cp,
                     std::string& error) {
  if (!CheckFields(fields, error)) return false;
  bool hasMemo = std::any_of(fields.begin(), fields.end(),
                             [](const DbfField& f) { return IsMemoType(f.cType); });
  uint32_t headerLength = kHeaderSize + kDescriptorSize * static_cast<uint32_t>(fields.size()) + 1;
  // The last field's end is the record length; CheckFields has ruled out an empty list.
  uint32_t recordLength = fields.back().nOffset + fields.back().nLength;
  std::string bytes(headerLength, '\0');
  auto* h = reinterpret_cast<unsigned char*>(bytes.data());
  // Without a memo field both dialects get 0x03. With one, 0x8B is what makes ReadHeader choose
  // the dBase IV memo layout.
  h[0] = static_cast<unsigned char>(hasMemo ? (dBase4 ? 0x8B : 0x83) : 0x03);
  StampDate(h + 1);
  Put32(h + 4, 0);
  Put16(h + 8, headerLength);
  Put16(h + 10, recordLength);
  h[29] = cp == CodePage::Oem437 ? kLanguage437 : kLanguage1252;
  for (size_t i = 0; i < fields.size(); ++i) {
    unsigned char* d = h + kHeaderSize + kDescriptorSize * i;
    // The buffer is zero-filled and a name has at most 10 characters, so a zero byte always ends
    // it before the type at 11.
    std::memcpy(d, fields[i].aName.data(), fields[i].aName.size());
    d[11] = static_cast<unsigned char>(fields[i].cType);
    d[16] = fields[i].nLength;
    d[17] = fields[i].nDecimals;
  }
  h[headerLength - 1] = 0x0D;
  bytes += '\x1a';
  // O_EXCL refuses an existing table, so the removal after a failure below deletes only a file
  // made here.
  int fd = ::open(dbf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "the table file cannot be made (a file of that name may exist)";
    return false;
  }
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // Close comes first in the expression, so that it runs even after a failed write; its own error
  // counts too.
  ok = ::close(fd) == 0 && ok;
  if (ok && hasMemo) {
    fs::path memo = dbf;
    memo.replace_extension(dbf.extension() == ".DBF" ? ".DBT" : ".dbt");
    std::string m(512, '\0');
    auto* mh = reinterpret_cast<unsigned char*>(m.data());
    // Block 0 is this header, so the first free block is 1.
    Put32(mh, 1);
    if (dBase4) {
      std::string stem = UpperAscii(dbf.stem().string()).substr(0, 8);
      std::memcpy(mh + 8, stem.data(), stem.size());
      mh[18] = 0x02;
      mh[19] = 0x01;
      // Open reads the block size from this same place.
      Put16(mh + 20, 512);
    }
    int mfd = ::open(memo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    ok = mfd >= 0 && ::write(mfd, m.data(), m.size()) == static_cast<ssize_t>(m.size());
    if (mfd >= 0) ok = ::close(mfd) == 0 && ok;
  }
  if (!ok) {
    // Also reached when only the memo file failed, so that no table is left without the memo file
    // Open asks for.
    std::error_code ec;
    fs::remove(dbf, ec);
    error = "the table file cannot be written";
  }
  return ok;
}

}  // namespace tbe::dbase
