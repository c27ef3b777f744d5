/*
 * Parses the short key=value text that names a language's data files. ReadManifest walks it line
 * by line, trims blanks, matches each key against the wanted ones and keeps a value only when
 * IsPlainShortName accepts it. The disk is not touched here: the caller brings the bytes and turns
 * the names into files.
 */
#include "modules/hmmw/manifest.h"

#include "kernel/ansitext.h"
#include "modules/hmmw/hmmw.h"

namespace win16::hmmw {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
         c == '_' || c == '-' || c == '$' || c == '~';
}

}  // namespace

bool IsPlainShortName(std::string_view name) {
  // Splitting at the first dot leaves a second one in the extension, where IsNameChar refuses it:
  // "A.B.C" fails.
  const size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (stem.empty() || stem.size() > 8 || extension.size() > 3) return false;
  // "TINY" passes, "TINY." does not.
  if (dot != std::string_view::npos && extension.empty()) return false;
  for (char c : stem)
    if (!IsNameChar(c)) return false;
  for (char c : extension)
    if (!IsNameChar(c)) return false;
  return true;
}

uint16_t ReadManifest(std::string_view bytes, std::span<const std::string_view> keys,
                      std::span<std::string> names) {
  if (bytes.size() > kMaxManifestBytes || names.size() != keys.size()) return DETAIL_BAD_MANIFEST;
  // An empty name marks a key not seen yet. The tests for a repeated and for a missing key both
  // rest on this, and IsPlainShortName never lets an empty value in.
  for (std::string& name : names) name.clear();
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without LF is still read.
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return DETAIL_BAD_MANIFEST;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    size_t k = 0;
    while (k < keys.size() && !AnsiEqualNoCase(keys[k], key)) ++k;
    if (k == keys.size() || !names[k].empty() || !IsPlainShortName(value))
      return DETAIL_BAD_MANIFEST;
    names[k] = value;
  }
  for (const std::string& name : names)
    if (name.empty()) return DETAIL_BAD_MANIFEST;
  return 0;
}

}  // namespace win16::hmmw
