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
constexpr uint32_t kWindowBytes = 1u << 18;
constexpr uint8_t kLanguage437 = 0x01;
constexpr uint8_t kLanguage1252 = 0x03;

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
void Put16(unsigned char* p, uint32_t n) {
  p[0] = static_cast<unsigned char>(n);
  p[1] = static_cast<unsigned char>(n >> 8);
}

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
  p[0] = static_cast<unsigned char>(std::min(tm.tm_year, 255));
  p[1] = static_cast<unsigned char>(tm.tm_mon + 1);
  p[2] = static_cast<unsigned char>(tm.tm_mday);
}

// Right-aligns digits in a field of `width`; false when they do not fit.
bool PutNumberText(std::string& record, uint32_t at, uint32_t width, std::string_view digits) {
  if (digits.size() > width) return false;
  std::fill(record.begin() + at, record.begin() + at + width, ' ');
  std::copy(digits.begin(), digits.end(), record.begin() + at + (width - digits.size()));
  return true;
}

}  // namespace

DbfFile::~DbfFile() { Close(); }

void DbfFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  if (memoFd_ >= 0) ::close(memoFd_);
  fd_ = memoFd_ = -1;
  fields_.clear();
  changed_.clear();
  appended_.clear();
  memos_.clear();
  windowCount_ = 0;
}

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
  path_ = dbf;
  writable_ = writable;
  cp_ = cp;
  fd_ = ::open(dbf.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) {
    error = "the table file cannot be opened";
    return false;
  }
  if (!ReadHeader(error)) {
    Close();
    return false;
  }
  bool hasMemo = std::any_of(fields_.begin(), fields_.end(),
                             [](const DbfField& f) { return IsMemoType(f.type); });
  if (hasMemo) {
    fs::path memo = dbf;
    memo.replace_extension(dbf.extension() == ".DBF" ? ".DBT" : ".dbt");
    std::error_code ec;
    if (!fs::exists(memo, ec)) {
      fs::path other = memo;
      other.replace_extension(memo.extension() == ".dbt" ? ".DBT" : ".dbt");
      if (fs::exists(other, ec)) memo = other;
    }
    memoFd_ = ::open(memo.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW);
    unsigned char head[32] = {};
    struct stat st;
    if (memoFd_ < 0 || ::fstat(memoFd_, &st) != 0 || st.st_size < 32 ||
        !ReadAt(memoFd_, 0, head, sizeof head)) {
      error = "the memo file of the table is missing or short";
      Close();
      return false;
    }
    memoNextFile_ = memoNext_ = Get32(head);
    memoBlockSize_ = 512;
    if (dBase4_) {
      uint32_t size = Get16(head + 20);
      if (size >= 64 && size <= 32768 && size % 64 == 0) memoBlockSize_ = size;
    }
    if (memoNext_ == 0) memoNextFile_ = memoNext_ = 1;
  }
  return true;
}

bool DbfFile::ReadHeader(std::string& error) {
  struct stat st;
  unsigned char head[kHeaderSize];
  if (::fstat(fd_, &st) != 0 || st.st_size < static_cast<off_t>(kHeaderSize) ||
      !ReadAt(fd_, 0, head, kHeaderSize)) {
    error = "the table file is too short for a dBase header";
    return false;
  }
  fileSize_ = static_cast<uint64_t>(st.st_size);
  fileTime_ = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  uint8_t version = head[0];
  if ((version & 0x07) != 0x03 && version != 0x04 && version != 0x8B) {
    error = "the file is not a dBase III or IV table";
    return false;
  }
  dBase4_ = version == 0x8B || version == 0x04;
  if (head[29] == kLanguage437)
    cp_ = CodePage::Oem437;
  else if (head[29] == kLanguage1252 || head[29] == 0x57)
    cp_ = CodePage::Ansi1252;
  uint32_t count = Get32(head + 4);
  headerLength_ = Get16(head + 8);
  recordLength_ = Get16(head + 10);
  if (headerLength_ < kHeaderSize + 1 || headerLength_ > fileSize_ || recordLength_ < 2) {
    error = "the table's header sizes are inconsistent";
    return false;
  }
  std::vector<unsigned char> descriptors(headerLength_ - kHeaderSize);
  if (!ReadAt(fd_, kHeaderSize, descriptors.data(), descriptors.size())) {
    error = "the table's field list cannot be read";
    return false;
  }
  std::vector<DbfField> fields;
  uint32_t offset = 1;
  size_t at = 0;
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
    size_t n = 0;
    while (n < 11 && d[n] != 0) ++n;
    f.name.assign(reinterpret_cast<const char*>(d), n);
    f.type = static_cast<char>(d[11]);
    f.length = d[16];
    f.decimals = d[17];
    f.offset = offset;
    offset += f.length;
    fields.push_back(std::move(f));
    at += kDescriptorSize;
  }
  if (fields.empty() || offset != recordLength_) {
    error = "the table's fields do not fill its records";
    return false;
  }
  // A count beyond what the file holds is cut to the records that are there.
  uint64_t room = (fileSize_ - headerLength_) / recordLength_;
  fileRecords_ = static_cast<uint32_t>(std::min<uint64_t>(count, room));
  fields_ = std::move(fields);
  windowCount_ = 0;
  return true;
}

uint32_t DbfFile::RecordCount() const {
  return fileRecords_ + static_cast<uint32_t>(appended_.size());
}

void DbfFile::Refresh() {
  if (fd_ < 0 || HasChanges()) return;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return;
  int64_t t = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  if (t == fileTime_ && static_cast<uint64_t>(st.st_size) == fileSize_) return;
  std::string error;
  std::vector<DbfField> old = fields_;
  if (!ReadHeader(error)) fields_ = std::move(old);
  if (memoFd_ >= 0) {
    unsigned char head[4];
    if (ReadAt(memoFd_, 0, head, 4)) memoNextFile_ = memoNext_ = std::max(1u, Get32(head));
  }
}

const char* DbfFile::Record(uint32_t recno) {
  if (recno == 0 || recno > RecordCount()) return nullptr;
  if (!changed_.empty()) {
    auto it = changed_.find(recno);
    if (it != changed_.end()) return it->second.data();
  }
  if (recno > fileRecords_) return appended_[recno - fileRecords_ - 1].data();
  uint32_t index = recno - 1;
  if (index < windowFirst_ || index >= windowFirst_ + windowCount_) {
    uint32_t per = std::max(1u, kWindowBytes / recordLength_);
    uint32_t count = std::min(per, fileRecords_ - index);
    window_.resize(static_cast<size_t>(count) * recordLength_);
    if (!ReadAt(fd_, headerLength_ + static_cast<uint64_t>(index) * recordLength_, window_.data(),
                window_.size())) {
      windowCount_ = 0;
      return nullptr;
    }
    windowFirst_ = index;
    windowCount_ = count;
  }
  return window_.data() + static_cast<size_t>(index - windowFirst_) * recordLength_;
}

bool DbfFile::ReadMemo(uint32_t block, std::string& text) {
  text.clear();
  if (memoFd_ < 0 || block == 0) return true;
  for (const PendingMemo& m : memos_) {
    if (m.block == block) {
      size_t len = m.bytes.size();
      size_t start = dBase4_ ? 8 : 0;
      if (!dBase4_) len = m.bytes.find('\x1a');
      text.assign(m.bytes, start, len == std::string::npos ? m.bytes.size() : len - start);
      return true;
    }
  }
  struct stat st;
  if (::fstat(memoFd_, &st) != 0) return false;
  uint64_t size = static_cast<uint64_t>(st.st_size);
  uint64_t pos = static_cast<uint64_t>(block) * memoBlockSize_;
  if (pos >= size) return false;
  if (dBase4_) {
    unsigned char head[8];
    if (pos + 8 > size || !ReadAt(memoFd_, pos, head, 8)) return false;
    if (head[0] == 0xFF && head[1] == 0xFF && head[2] == 0x08 && head[3] == 0x00) {
      uint32_t length = Get32(head + 4);
      if (length < 8 || pos + length > size) return false;
      text.resize(length - 8);
      return ReadAt(memoFd_, pos + 8, text.data(), text.size());
    }
  }
  // dBase III: the text runs to the first end mark, or to the end of the file.
  std::string chunk(memoBlockSize_, '\0');
  while (pos < size) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - pos));
    if (!ReadAt(memoFd_, pos, chunk.data(), n)) return false;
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

bool DbfFile::Decode(const char* pRecord, size_t field, DbfValue& value) {
  const DbfField& f = fields_[field];
  std::string_view raw(pRecord + f.offset, f.length);
  value.kind = DbfValue::Kind::Null;
  switch (f.type) {
    case 'C': {
      std::string_view s = raw;
      while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
      value.kind = DbfValue::Kind::Text;
      value.text.clear();
      AppendUtf8(value.text, s, cp_);
      return true;
    }
    case 'N':
    case 'F': {
      std::string_view s = Trim(raw);
      if (s.empty() || s.find('*') != std::string_view::npos) return true;
      if (s.front() == '+') s.remove_prefix(1);
      if (f.decimals == 0 && s.find_first_of(".eE") == std::string_view::npos) {
        int64_t n = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), n);
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) {
          value.kind = DbfValue::Kind::Integer;
          value.integer = n;
          return true;
        }
      }
      double d = 0;
      auto r = std::from_chars(s.data(), s.data() + s.size(), d);
      if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return true;
      value.kind = DbfValue::Kind::Real;
      value.real = d;
      return true;
    }
    case 'D': {
      std::string_view s = Trim(raw);
      if (s.size() != 8 ||
          !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return true;
      value.kind = DbfValue::Kind::Text;
      value.text.assign(s.substr(0, 4));
      value.text += '-';
      value.text.append(s.substr(4, 2));
      value.text += '-';
      value.text.append(s.substr(6, 2));
      return true;
    }
    case 'L': {
      char c = raw.empty() ? ' ' : raw[0];
      if (std::strchr("TtYy", c) != nullptr && c != 0) {
        value.kind = DbfValue::Kind::Integer;
        value.integer = 1;
      } else if (std::strchr("FfNn", c) != nullptr && c != 0) {
        value.kind = DbfValue::Kind::Integer;
        value.integer = 0;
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
      value.kind = DbfValue::Kind::Text;
      value.text = ToUtf8(bytes, cp_);
      return true;
    }
    default: return true;  // a type we do not know reads as null
  }
}

std::string DbfFile::BlankRecord() const { return std::string(recordLength_, ' '); }

bool DbfFile::Encode(const DbfValue& value, size_t field, std::string& record, std::string& error) {
  const DbfField& f = fields_[field];
  char* p = record.data() + f.offset;
  auto blank = [&] { std::fill(p, p + f.length, ' '); };
  bool isNull = value.kind == DbfValue::Kind::Null;
  switch (f.type) {
    case 'C': {
      blank();
      if (isNull) return true;
      std::string text;
      if (value.kind == DbfValue::Kind::Text)
        text = FromUtf8(value.text, cp_);
      else if (value.kind == DbfValue::Kind::Integer)
        text = std::to_string(value.integer);
      else {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, value.real);
        text.assign(buf, r.ptr);
      }
      if (text.size() > f.length) {
        error = "the text is too long for the field " + f.name;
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
      if (value.kind == DbfValue::Kind::Integer)
        d = static_cast<double>(value.integer);
      else if (value.kind == DbfValue::Kind::Real)
        d = value.real;
      else {
        std::string_view s = Trim(value.text);
        if (s.empty()) return true;
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
          error = "the field " + f.name + " takes numbers only";
          return false;
        }
      }
      char buf[64];
      std::to_chars_result r{};
      if (f.decimals == 0 && value.kind == DbfValue::Kind::Integer)
        r = std::to_chars(buf, buf + sizeof buf, value.integer);
      else if (!std::isfinite(d)) {
        error = "the field " + f.name + " takes finite numbers only";
        return false;
      } else
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, f.decimals);
      if (r.ec != std::errc() ||
          !PutNumberText(record, f.offset, f.length, std::string_view(buf, r.ptr))) {
        error = "the number is too wide for the field " + f.name;
        return false;
      }
      return true;
    }
    case 'D': {
      blank();
      if (isNull) return true;
      std::string s = value.kind == DbfValue::Kind::Text ? value.text : std::string();
      std::string digits;
      for (char c : s)
        if (c >= '0' && c <= '9') digits += c;
      bool iso = s.size() == 10 && s[4] == '-' && s[7] == '-';
      bool bare = s.size() == 8 && digits.size() == 8;
      if (s.empty()) return true;
      if ((!iso && !bare) || digits.size() != 8) {
        error = "the field " + f.name + " takes dates of the form YYYY-MM-DD";
        return false;
      }
      std::copy(digits.begin(), digits.end(), p);
      return true;
    }
    case 'L': {
      if (isNull) {
        p[0] = '?';
        return true;
      }
      bool yes = false;
      if (value.kind == DbfValue::Kind::Integer)
        yes = value.integer != 0;
      else if (value.kind == DbfValue::Kind::Real)
        yes = value.real != 0;
      else
        yes = !value.text.empty() && std::strchr("TtYy1", value.text[0]) != nullptr;
      p[0] = yes ? 'T' : 'F';
      return true;
    }
    case 'M': {
      blank();
      if (isNull) return true;
      std::string text = value.kind == DbfValue::Kind::Text ? FromUtf8(value.text, cp_)
                                                            : (value.kind == DbfValue::Kind::Integer
                                                                   ? std::to_string(value.integer)
                                                                   : std::to_string(value.real));
      if (text.empty()) return true;
      uint32_t block = 0;
      if (!WriteMemo(text, block, error)) return false;
      std::string digits = std::to_string(block);
      return PutNumberText(record, f.offset, f.length, digits);
    }
    default: error = "the field " + f.name + " has a type that cannot be written"; return false;
  }
}

bool DbfFile::WriteMemo(const std::string& text, uint32_t& block, std::string& error) {
  if (memoFd_ < 0) {
    error = "the table has no memo file";
    return false;
  }
  std::string bytes;
  if (dBase4_) {
    unsigned char head[8] = {0xFF, 0xFF, 0x08, 0x00};
    Put32(head + 4, static_cast<uint32_t>(text.size() + 8));
    bytes.assign(reinterpret_cast<char*>(head), 8);
    bytes += text;
  } else {
    if (text.find('\x1a') != std::string::npos) {
      error = "a memo of a dBase III table cannot hold the character 0x1A";
      return false;
    }
    bytes = text + "\x1a\x1a";
  }
  uint64_t blocks = (bytes.size() + memoBlockSize_ - 1) / memoBlockSize_;
  if (memoNext_ + blocks > 0xFFFFFFF0u) {
    error = "the memo file is full";
    return false;
  }
  block = memoNext_;
  memoNext_ += static_cast<uint32_t>(blocks);
  bytes.resize(static_cast<size_t>(blocks * memoBlockSize_), '\0');
  memos_.push_back({block, std::move(bytes)});
  return true;
}

bool DbfFile::Write(uint32_t recno, const std::string& record, std::string& error) {
  if (!writable_ || recno == 0 || recno > RecordCount() || record.size() != recordLength_) {
    error = "the record cannot be written";
    return false;
  }
  if (recno > fileRecords_)
    appended_[recno - fileRecords_ - 1] = record;
  else
    changed_[recno] = record;
  return true;
}

bool DbfFile::Append(const std::string& record, uint32_t& recno, std::string& error) {
  if (!writable_ || record.size() != recordLength_ || RecordCount() == 0xFFFFFFFFu) {
    error = "the record cannot be appended";
    return false;
  }
  appended_.push_back(record);
  recno = RecordCount();
  return true;
}

bool DbfFile::MarkDeleted(uint32_t recno, std::string& error) {
  const char* p = Record(recno);
  if (p == nullptr) {
    error = "the record is not there";
    return false;
  }
  std::string record(p, recordLength_);
  record[0] = '*';
  return Write(recno, record, error);
}

bool DbfFile::Commit(std::string& error) {
  if (!HasChanges() && memos_.empty()) return true;
  bool ok = true;
  for (const PendingMemo& m : memos_)
    ok = ok && WriteAt(memoFd_, static_cast<uint64_t>(m.block) * memoBlockSize_, m.bytes.data(),
                       m.bytes.size());
  if (ok && memoFd_ >= 0 && memoNext_ != memoNextFile_) {
    unsigned char head[4];
    Put32(head, memoNext_);
    ok = WriteAt(memoFd_, 0, head, 4);
  }
  for (const auto& [recno, record] : changed_)
    ok = ok && WriteAt(fd_, headerLength_ + static_cast<uint64_t>(recno - 1) * recordLength_,
                       record.data(), record.size());
  uint32_t count = RecordCount();
  if (ok && !appended_.empty()) {
    std::string tail;
    tail.reserve(appended_.size() * recordLength_ + 1);
    for (const std::string& r : appended_) tail += r;
    tail += '\x1a';
    ok = WriteAt(fd_, headerLength_ + static_cast<uint64_t>(fileRecords_) * recordLength_,
                 tail.data(), tail.size());
  }
  if (ok) {
    unsigned char head[8];
    ok = ReadAt(fd_, 0, head, 8);
    StampDate(head + 1);
    Put32(head + 4, count);
    ok = ok && WriteAt(fd_, 0, head, 8);
  }
  if (!ok) {
    error = "the table file cannot be written";
    Rollback();
    return false;
  }
  changed_.clear();
  appended_.clear();
  memos_.clear();
  memoNextFile_ = memoNext_;
  windowCount_ = 0;
  std::string e;
  ok = ReadHeader(e);
  if (!ok) error = e;
  return ok;
}

void DbfFile::Rollback() {
  changed_.clear();
  appended_.clear();
  memos_.clear();
  memoNext_ = memoNextFile_;
}

bool DbfFile::CheckFields(std::vector<DbfField>& fields, std::string& error) {
  if (fields.empty() || fields.size() > 255) {
    error = "a dBase table has 1 to 255 fields";
    return false;
  }
  uint32_t offset = 1;
  for (DbfField& f : fields) {
    std::string name = UpperAscii(f.name);
    if (name.empty() || name.size() > 10 || std::any_of(name.begin(), name.end(), [](char c) {
          return !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
        })) {
      error = "the field name \"" + f.name + "\" is not a dBase name (10 letters or digits)";
      return false;
    }
    f.name = name;
    switch (f.type) {
      case 'C':
        if (f.length < 1 || f.length > 254) {
          error = "the text field " + name + " has a size of 1 to 254";
          return false;
        }
        f.decimals = 0;
        break;
      case 'N':
      case 'F':
        if (f.length < 1 || f.length > 20 || f.decimals > 15 ||
            (f.decimals > 0 && f.decimals + 2 > f.length)) {
          error = "the number field " + name + " has a size of 1 to 20 digits";
          return false;
        }
        break;
      case 'D': f.length = 8, f.decimals = 0; break;
      case 'L': f.length = 1, f.decimals = 0; break;
      case 'M': f.length = 10, f.decimals = 0; break;
      default: error = "the field " + name + " has a type dBase does not know"; return false;
    }
    f.offset = offset;
    offset += f.length;
  }
  for (size_t i = 0; i < fields.size(); ++i)
    for (size_t k = 0; k < i; ++k)
      if (fields[i].name == fields[k].name) {
        error = "the field name " + fields[i].name + " is used twice";
        return false;
      }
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
                             [](const DbfField& f) { return IsMemoType(f.type); });
  uint32_t headerLength = kHeaderSize + kDescriptorSize * static_cast<uint32_t>(fields.size()) + 1;
  uint32_t recordLength = fields.back().offset + fields.back().length;
  std::string bytes(headerLength, '\0');
  auto* h = reinterpret_cast<unsigned char*>(bytes.data());
  h[0] = static_cast<unsigned char>(hasMemo ? (dBase4 ? 0x8B : 0x83) : 0x03);
  StampDate(h + 1);
  Put32(h + 4, 0);
  Put16(h + 8, headerLength);
  Put16(h + 10, recordLength);
  h[29] = cp == CodePage::Oem437 ? kLanguage437 : kLanguage1252;
  for (size_t i = 0; i < fields.size(); ++i) {
    unsigned char* d = h + kHeaderSize + kDescriptorSize * i;
    std::memcpy(d, fields[i].name.data(), fields[i].name.size());
    d[11] = static_cast<unsigned char>(fields[i].type);
    d[16] = fields[i].length;
    d[17] = fields[i].decimals;
  }
  h[headerLength - 1] = 0x0D;
  bytes += '\x1a';
  int fd = ::open(dbf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "the table file cannot be made (a file of that name may exist)";
    return false;
  }
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::close(fd) == 0 && ok;
  if (ok && hasMemo) {
    fs::path memo = dbf;
    memo.replace_extension(dbf.extension() == ".DBF" ? ".DBT" : ".dbt");
    std::string m(512, '\0');
    auto* mh = reinterpret_cast<unsigned char*>(m.data());
    Put32(mh, 1);
    if (dBase4) {
      std::string stem = UpperAscii(dbf.stem().string()).substr(0, 8);
      std::memcpy(mh + 8, stem.data(), stem.size());
      mh[18] = 0x02;
      mh[19] = 0x01;
      Put16(mh + 20, 512);
    }
    int mfd = ::open(memo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    ok = mfd >= 0 && ::write(mfd, m.data(), m.size()) == static_cast<ssize_t>(m.size());
    if (mfd >= 0) ok = ::close(mfd) == 0 && ok;
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(dbf, ec);
    error = "the table file cannot be written";
  }
  return ok;
}

}  // namespace tbe::dbase
