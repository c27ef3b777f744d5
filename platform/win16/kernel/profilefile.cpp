/*
 * Reads and edits INI files and builds the Windows profile calls on them. Each call maps the DOS
 * name to a host file, loads it into a fresh ProfileFile, and answers from its lines or changes
 * them and writes the whole file back, so nothing is kept between calls. lines_ and endings_ run
 * in parallel: whatever inserts or erases in one must do the same at the same index in the other.
 * Section and key names are compared trimmed and without regard to case, and the first match wins.
 */
#include "kernel/profilefile.h"

#include <fstream>
#include <iterator>

#include "kernel/ansitext.h"
#include "kernel/dosfilesystem.h"
#include "win16/kernel.h"

namespace win16 {

namespace {

// The result is a view into the caller's text and lives only as long as that does.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The name of a section header line, or false for any other line.
bool HeaderName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  size_t close = line.find(']');
  // A header without its closing bracket still counts: "[Fonts" gives "Fonts". Text after the
  // bracket is ignored.
  name = Trim(close == std::string_view::npos ? line : line.substr(0, close));
  return true;
}

// The key and value of a key line; comments and lines without '=' are not keys.
bool KeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '[') return false;
  // The first '=' splits the line, so "a=b=c" has the key "a" and the value "b=c".
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace

bool ProfileFile::Load(const std::filesystem::path& file) {
  lines_.clear();
  endings_.clear();
  std::ifstream in(file, std::ios::binary);
  // A file that exists but cannot be opened is a failure, unlike a missing one; a writer must not
  // take it for empty and replace it.
  if (!in) {
    std::error_code ec;
    return !std::filesystem::exists(file, ec);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t first = text.find('\n');
  // The first line break decides the ending of new lines: "a\nb" gives LF, and a text without any
  // line break gives CR LF.
  ending_ = first == std::string::npos || (first > 0 && text[first - 1] == '\r') ? "\r\n" : "\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    std::string ending = end == text.size() ? "" : "\n";
    // The CR moves from the line to its ending, so the parsers do not see it: "a\r\nb" becomes "a"
    // with CR LF and "b" with an empty ending.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
      ending.insert(0, "\r");
    }
    lines_.push_back(line);
    endings_.push_back(ending);
    // When the text ends in a line break, start reaches its size here and no empty last line is
    // added.
    start = end + 1;
  }
  return true;
}

bool ProfileFile::Save(const std::filesystem::path& file) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (size_t i = 0; i < lines_.size(); ++i) out << lines_[i] << endings_[i];
  // The flush brings out write errors that are still waiting in the buffer, so they reach the
  // result.
  return static_cast<bool>(out.flush());
}

// Names come in file order, and a section that appears twice is listed twice.
std::vector<std::string> ProfileFile::Sections() const {
  std::vector<std::string> out;
  std::string_view name;
  for (const std::string& line : lines_)
    if (HeaderName(line, name)) out.emplace_back(name);
  return out;
}

// If a section appears twice, only the first is read or changed.
size_t ProfileFile::FindSection(std::string_view section) const {
  std::string_view want = Trim(section), name;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (HeaderName(lines_[i], name) && AnsiEqualNoCase(name, want)) return i;
  return std::string::npos;
}

// Gives the index after the section's last line, or the number of lines for the last section.
// Comments and blank lines above the next header still belong to this section.
size_t ProfileFile::SectionEnd(size_t header) const {
  std::string_view name;
  size_t i = header + 1;
  while (i < lines_.size() && !HeaderName(lines_[i], name)) ++i;
  return i;
}

size_t ProfileFile::FindKey(size_t header, std::string_view key) const {
  std::string_view want = Trim(key), k, v;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (KeyLine(lines_[i], k, v) && AnsiEqualNoCase(k, want)) return i;
  return std::string::npos;
}

bool ProfileFile::Keys(std::string_view section, std::vector<std::string>& keys) const {
  keys.clear();
  size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  std::string_view k, v;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (KeyLine(lines_[i], k, v)) keys.emplace_back(k);
  return true;
}

bool ProfileFile::Value(std::string_view section, std::string_view key, std::string& value) const {
  size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  size_t line = FindKey(header, key);
  if (line == std::string::npos) return false;
  std::string_view k, v;
  // FindKey gives only the line, so it is split again here; it cannot fail on a line that matched.
  KeyLine(lines_[line], k, v);
  // A value in matching quotes loses them.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  // "a b" in quotes arrives without them, while a lone quote character stays as it is. On the
  // failure paths above, value is left untouched.
  value = v;
  return true;
}

void ProfileFile::InsertLine(size_t at, std::string text) {
  // A line after the last one gives it an ending first (a CR at the end of the file is none).
  // A last line that ends in a CR of its own needs CR LF, or the next read takes its CR for
  // part of the ending.
  if (at == lines_.size() && at > 0 && !endings_[at - 1].ends_with('\n'))
    endings_[at - 1] = lines_[at - 1].ends_with('\r') ? "\r\n" : ending_;
  // at may be anything from 0 to the number of lines. A line added at the end gets an ending too:
  // "a=1" without a line break, followed by "b=2", is saved as "a=1\r\nb=2\r\n".
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
  endings_.insert(endings_.begin() + static_cast<std::ptrdiff_t>(at), ending_);
}

// The key is trimmed, but the value is stored as given.
void ProfileFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(Trim(key)) + "=" + std::string(value);
  size_t header = FindSection(section);
  if (header == std::string::npos) {
    // A blank line parts the new section from the text before it, unless the file is empty or
    // already ends in a blank line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) InsertLine(lines_.size(), "");
    InsertLine(lines_.size(), "[" + std::string(Trim(section)) + "]");
    InsertLine(lines_.size(), line);
    return;
  }
  size_t at = FindKey(header, key);
  if (at != std::string::npos) {
    // The key keeps the spelling the file gave it.
    std::string_view k, v;
    KeyLine(lines_[at], k, v);
    // k points into the line being replaced, so the new text is built in full before it is
    // assigned. Blanks around the '=' are lost: " a = 1" set to 2 becomes "a=2". The line's ending
    // stays.
    lines_[at] = std::string(k) + "=" + std::string(value);
    return;
  }
  // After the section's last line that is not blank, before the blank lines that part it
  // from the next one.
  size_t end = SectionEnd(header);
  while (end > header + 1 && Trim(lines_[end - 1]).empty()) --end;
  // With "[a]", "x=1", a blank line and "[b]", end moves back from 3 to 2 and the new key lands
  // right below "x=1". In a section without keys it lands below the header.
  InsertLine(end, line);
}

// Removes the first matching key only; the header stays even if no keys are left.
void ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  size_t header = FindSection(section);
  if (header == std::string::npos) return;
  size_t at = FindKey(header, key);
  if (at == std::string::npos) return;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(at));
  endings_.erase(endings_.begin() + static_cast<std::ptrdiff_t>(at));
}

void ProfileFile::DeleteSection(std::string_view section) {
  size_t header = FindSection(section);
  if (header == std::string::npos) return;
  // Everything up to the next header goes, including comments and blank lines.
  const size_t end = SectionEnd(header);
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(end));
  endings_.erase(endings_.begin() + static_cast<std::ptrdiff_t>(header),
                 endings_.begin() + static_cast<std::ptrdiff_t>(end));
}

// ---- The API ------------------------------------------------------------------------------

namespace {

// A bare name, so ProfilePath looks for it in the Windows folder.
constexpr LPCSTR kWinIni = "WIN.INI";

// The host file of a profile: a bare name lives in the Windows folder.
bool ProfilePath(LPCSTR fileName, std::filesystem::path& host) {
  DosFileSystem* dfs = DosFileSystem::Current();
  if (dfs == nullptr || fileName == nullptr || *fileName == '\0') return false;
  std::string name(fileName);
  // "APP.INI" becomes "C:\WINDOWS\APP.INI"; a name with a slash or colon goes to Resolve as it is.
  if (name.find_first_of("\\/:") == std::string::npos) name = "C:\\WINDOWS\\" + name;
  DosPath p;
  UINT error = 0;
  if (!dfs->Resolve(name, p, error) || p.isDirectory || p.readOnly) return false;
  host = p.host;
  return true;
}

// Names, each ended by a zero, and one more zero at the end. A list that does not fit is cut
// and ends in two zeros; the answer is then size - 2.
INT ListToBuffer(const std::vector<std::string>& names, LPSTR buffer, INT size) {
  size_t total = 0;
  for (const std::string& n : names) total += n.size() + 1;
  auto room = static_cast<size_t>(size);
  // The extra one is the list's closing zero: "ab" and "c" have a total of 5 and need 6 bytes, and
  // the answer is 5.
  if (total + 1 <= room) {
    size_t at = 0;
    for (const std::string& n : names) {
      n.copy(buffer + at, n.size());
      at += n.size();
      buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    // An empty list writes only one zero above, so this gives it the second when there is room.
    if (at + 1 < room) buffer[at + 1] = '\0';
    return static_cast<INT>(total);
  }
  if (room < 2) {
    buffer[0] = '\0';
    return 0;
  }
  size_t at = 0;
  for (const std::string& n : names)
    for (size_t i = 0; i <= n.size() && at < room - 2; ++i)
      buffer[at++] = i < n.size() ? n[i] : '\0';
  // With "ab" and "c" in 5 bytes, the loop stops after "ab" and its zero, these two zeros fill the
  // rest, and the answer is 3.
  buffer[room - 2] = '\0';
  buffer[room - 1] = '\0';
  return static_cast<INT>(room - 2);
}

}  // namespace

INT GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT size,
                            LPCSTR fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  ProfileFile file;
  std::filesystem::path host;
  // A profile that cannot be resolved or read is treated as empty, so the caller gets an empty
  // list or the default.
  if (!ProfilePath(fileName, host) || !file.Load(host)) file = ProfileFile();
  if (section == nullptr) return ListToBuffer(file.Sections(), buffer, size);
  std::vector<std::string> keys;
  std::string value;
  // A null key asks for the section's key names. If the section is missing, the default is
  // returned instead of an empty list.
  if (key == nullptr && file.Keys(section, keys)) return ListToBuffer(keys, buffer, size);
  if (key != nullptr && file.Value(section, key, value))
    return static_cast<INT>(CopyToBuffer(value, buffer, static_cast<size_t>(size)));
  std::string_view fallback = defaultValue == nullptr ? "" : defaultValue;
  while (!fallback.empty() && (fallback.back() == ' ' || fallback.back() == '\t'))
    fallback.remove_suffix(1);
  return static_cast<INT>(CopyToBuffer(fallback, buffer, static_cast<size_t>(size)));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  std::filesystem::path host;
  if (!ProfilePath(fileName, host)) return FALSE;
  // All three null asks to flush the cache; there is none, every write goes through.
  if (section == nullptr) return key == nullptr && value == nullptr ? TRUE : FALSE;
  ProfileFile file;
  // Stops before Save could truncate a file that is there but could not be read.
  if (!file.Load(host)) return FALSE;
  // A null key deletes the whole section, whatever value holds; a null value deletes just the key.
  if (key == nullptr)
    file.DeleteSection(section);
  else if (value == nullptr)
    file.DeleteKey(section, key);
  else
    file.Set(section, key, value);
  return file.Save(host) ? TRUE : FALSE;
}

// The default is for a key that cannot be found. A key that is there with an empty value gives 0.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  ProfileFile file;
  std::filesystem::path host;
  std::string value;
  if (section == nullptr || key == nullptr || !ProfilePath(fileName, host) || !file.Load(host) ||
      !file.Value(section, key, value))
    return static_cast<UINT>(defaultValue);
  // Leading digits, as atoi reads them; a value that is not a number gives 0.
  size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  uint32_t n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
    n = (n * 10 + static_cast<uint32_t>(value[i] - '0')) & 0xFFFF;
  // Results are 16-bit: "70000" wraps to 4464 in the loop, and "-5" becomes 0x10000 - 5, which is
  // 65531. The mask turns "-0" back into 0.
  return static_cast<UINT>(negative ? (0x10000 - n) & 0xFFFF : n);
}

// Null section and null key list WIN.INI's sections and keys, as in the call it forwards to.
INT GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, INT size) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, INT defaultValue) {
  return GetPrivateProfileInt(section, key, defaultValue, kWinIni);
}

}  // namespace win16
