// An INI file held as its lines, so that a change rewrites one line and keeps the others.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

class ProfileFile {
 public:
  // A missing file reads as empty.
  bool Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;

  std::vector<std::string> Sections() const;
  // False when the section is not there.
  bool Keys(std::string_view section, std::vector<std::string>& keys) const;
  bool Value(std::string_view section, std::string_view key, std::string& value) const;

  void Set(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

 private:
  // The line of a section's header, or npos; the end of the section is the next header.
  size_t FindSection(std::string_view section) const;
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::string_view key) const;

  // A new line takes the ending of the file's first line.
  void InsertLine(size_t at, std::string text);

  std::vector<std::string> lines_;
  // Each line's own ending as the file had it ("" for a last line without one), so that
  // the lines a change does not name are written back byte for byte.
  std::vector<std::string> endings_;
  std::string ending_ = "\r\n";
};

}  // namespace win16
