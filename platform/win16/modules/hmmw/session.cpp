#include "modules/hmmw/session.h"

#include <hunspell/hunspell.h>
#include <hyphen.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "kernel/ansitext.h"
#include "kernel/dosfilesystem.h"
#include "modules/hmmw/blockfields.h"
#include "modules/hmmw/hmmw.h"
#include "modules/hmmw/manifest.h"
#include "modules/hmmw/userwordlist.h"

namespace win16::hmmw {

namespace {

// The host file of a DOS name, when it names a file that exists inside the machine's root.
bool HostFile(const std::string& dosName, std::filesystem::path& host) {
  DosFileSystem* files = DosFileSystem::Current();
  DosPath path;
  UINT error = 0;
  if (files == nullptr || !files->Resolve(dosName, path, error) || !path.exists || path.isDirectory)
    return false;
  host = path.host;
  return true;
}

// The names a manifest gives for its keys, each turned into the host file beside it.
uint16_t ReadNamedFiles(const std::string& directory, const std::string& manifest,
                        std::span<const std::string_view> keys,
                        std::span<std::filesystem::path> hosts) {
  std::filesystem::path host;
  if (!HostFile(directory + manifest, host)) return DETAIL_NO_MANIFEST;
  std::error_code ec;
  const auto size = std::filesystem::file_size(host, ec);
  if (ec) return DETAIL_NO_MANIFEST;
  if (size > kMaxManifestBytes) return DETAIL_BAD_MANIFEST;
  std::ifstream in(host, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return DETAIL_NO_MANIFEST;
  std::array<std::string, 2> names;
  const uint16_t detail = ReadManifest(bytes, keys, std::span(names).first(keys.size()));
  if (detail != 0) return detail;
  for (size_t k = 0; k < keys.size(); ++k)
    if (!HostFile(directory + names[k], hosts[k])) return DETAIL_NO_DATA_FILE;
  return 0;
}

std::string ToData(std::string_view ansi, bool utf8) {
  return utf8 ? AnsiToUtf8(ansi) : std::string(ansi);
}

bool FromData(std::string_view data, bool utf8, std::string& ansi) {
  if (utf8) return Utf8ToAnsi(data, ansi);
  ansi = data;
  return true;
}

bool IsLatin1(std::string_view name) {
  return AnsiEqualNoCase(name, "ISO8859-1") || AnsiEqualNoCase(name, "ISO-8859-1");
}

// Breaks after characters 0 to 63 as the block keeps them: bit 31 of the first word is the
// break after character 0, bit 0 of the second the break after character 63.
struct BreakMask {
  std::array<uint32_t, 2> words{};
  void Set(size_t after) {
    if (after < 64) words[after / 32] |= uint32_t{1} << (31 - after % 32);
  }
  bool Any() const { return words[0] != 0 || words[1] != 0; }
  // A break after the last character is none.
  void Trim(size_t length) {
    for (size_t after = length == 0 ? 0 : length - 1; after < 64; ++after)
      words[after / 32] &= ~(uint32_t{1} << (31 - after % 32));
  }
  void Write(uint8_t* block, size_t offset) const {
    WriteU32(block, offset, words[0]);
    WriteU32(block, offset + 4, words[1]);
  }
};

// What hyphen hands back for a word: the break values, and for breaks that change the
// spelling the replacement, where it starts and how much of the word it takes.
struct PatternBreaks {
  std::vector<char> hyphens;
  char** rep = nullptr;
  int* pos = nullptr;
  int* cut = nullptr;
  size_t entries = 0;
  ~PatternBreaks() {
    if (rep != nullptr)
      for (size_t i = 0; i < entries; ++i) std::free(rep[i]);
    std::free(rep);
    std::free(pos);
    std::free(cut);
  }
  bool Replaces(size_t i) const { return rep != nullptr && rep[i] != nullptr; }
};

bool IsAllUpper(std::string_view word) {
  for (char c : word)
    if (charset::IsLower(static_cast<BYTE>(c))) return false;
  return true;
}

// The word spelt as the patterns' changing breaks spell it, with every break in that
// spelling; false when no replacement could be made.
bool AlternativeSpelling(std::string_view word, const PatternBreaks& b, bool utf8,
                         std::string& alternative, BreakMask& mask) {
  const size_t n = word.size();
  const bool upper = IsAllUpper(word);
  bool replaced = false;
  alternative.clear();
  for (size_t i = 0; i < n;) {
    alternative += word[i];
    if ((b.hyphens[i] & 1) == 0 || i + 1 == n) {
      ++i;
      continue;
    }
    if (!b.Replaces(i)) {
      mask.Set(alternative.size() - 1);
      ++i;
      continue;
    }
    // The replacement starts pos - 1 characters before this one and takes cut characters.
    const int back = b.pos[i];
    const int taken = b.cut[i];
    std::string text;
    if (back < 1 || static_cast<size_t>(back) > alternative.size() || taken < back ||
        i + 1 + static_cast<size_t>(taken - back) > n || !FromData(b.rep[i], utf8, text))
      return false;
    alternative.resize(alternative.size() - static_cast<size_t>(back));
    for (char c : text) {
      if (c == '=') {
        if (!alternative.empty()) mask.Set(alternative.size() - 1);
        continue;
      }
      alternative += upper ? static_cast<char>(charset::Upper(static_cast<BYTE>(c))) : c;
    }
    replaced = true;
    i += 1 + static_cast<size_t>(taken - back);
  }
  mask.Trim(alternative.size());
  return replaced && !alternative.empty() && alternative.size() < LANG_ALTERNATIVE_WIDTH;
}

}  // namespace

Session::~Session() {
  if (spelling_ != nullptr) Hunspell_destroy(spelling_);
  if (patterns_ != nullptr) hnj_hyphen_free(patterns_);
}

uint16_t Session::Open(const OpenRequest& request, std::unique_ptr<Session>& out) {
  out.reset();
  if (!IsPlainShortName(request.spellingFile) || !IsPlainShortName(request.hyphenationFile))
    return DETAIL_BAD_FIELD;
  static constexpr std::string_view kSpellingKeys[] = {"aff", "dic"};
  static constexpr std::string_view kPatternKeys[] = {"patterns"};
  std::array<std::filesystem::path, 2> spelling;
  std::array<std::filesystem::path, 1> patterns;
  uint16_t detail =
      ReadNamedFiles(request.directory, request.spellingFile, kSpellingKeys, spelling);
  if (detail == 0)
    detail =
        ReadNamedFiles(request.directoryAgain, request.hyphenationFile, kPatternKeys, patterns);
  if (detail != 0) return detail;

  std::unique_ptr<Session> session(new (std::nothrow) Session);
  if (session == nullptr) return DETAIL_TABLE_FULL;
  session->request_ = request;
  session->spelling_ = Hunspell_create(spelling[0].c_str(), spelling[1].c_str());
  if (session->spelling_ == nullptr) return DETAIL_NO_DATA_FILE;
  const char* encoding = Hunspell_get_dic_encoding(session->spelling_);
  const std::string_view spellingSet = encoding == nullptr ? "" : encoding;
  session->spellingUtf8_ = AnsiEqualNoCase(spellingSet, "UTF-8");
  if (!session->spellingUtf8_ && !IsLatin1(spellingSet)) return DETAIL_UNKNOWN_CHARSET;
  session->patterns_ = hnj_hyphen_load(patterns[0].c_str());
  if (session->patterns_ == nullptr) return DETAIL_BAD_PATTERNS;
  session->patternsUtf8_ = session->patterns_->utf8 != 0;
  if (!session->patternsUtf8_ && !IsLatin1(session->patterns_->cset)) return DETAIL_UNKNOWN_CHARSET;
  out = std::move(session);
  return 0;
}

uint16_t Session::Check(std::string_view word, std::span<const UserWordList* const> lists,
                        uint8_t* block) const {
  WriteU16(block, LANG_SUGGESTION_COUNT, 0);
  block[LANG_SPELL_FLAGS] &= static_cast<uint8_t>(~LANG_SINGLE_REPLACEMENT);
  block[LANG_SUGGESTIONS] = 0;
  if (word.empty()) return RESULT_OK;
  const std::string data = ToData(word, spellingUtf8_);
  bool known = Hunspell_spell(spelling_, data.c_str()) != 0;
  bool accepted = false;
  bool rejected = false;
  for (const UserWordList* list : lists)
    if (const UserWord* w = list->Find(word, request_.language))
      (w->negative ? rejected : accepted) = true;
  if (rejected)
    known = false;
  else if (accepted)
    known = true;
  if (known) return RESULT_OK;
  Suggest(data, block);
  return RESULT_UNKNOWN_WORD;
}

void Session::Suggest(const std::string& data, uint8_t* block) const {
  char** list = nullptr;
  const int n = Hunspell_suggest(spelling_, &list, data.c_str());
  size_t used = 0;
  uint16_t count = 0;
  for (int i = 0; i < n && count < kMaxSuggestions; ++i) {
    std::string text;
    // A suggestion the 1252 set cannot show, or one that no longer fits, is left out.
    if (!FromData(list[i], spellingUtf8_, text) || text.empty() ||
        text.size() + 1 > LANG_SUGGESTIONS_WIDTH - used)
      continue;
    std::memcpy(block + LANG_SUGGESTIONS + used, text.c_str(), text.size() + 1);
    WriteU16(block, LANG_SUGGESTION_OFFSETS + 2 * size_t{count}, static_cast<uint16_t>(used));
    used += text.size() + 1;
    ++count;
  }
  if (list != nullptr) Hunspell_free_list(spelling_, &list, n);
  WriteU16(block, LANG_SUGGESTION_COUNT, count);
  if (count == 1) block[LANG_SPELL_FLAGS] |= LANG_SINGLE_REPLACEMENT;
}

uint16_t Session::Hyphenate(std::string_view word, std::span<const UserWordList* const> lists,
                            uint8_t* block) const {
  // Every break of this engine is covered by the mask: the part of the word before it is
  // always empty.
  WriteText(block, LANG_HYPHENATED_WORD, LANG_HYPHENATED_WORD_WIDTH, "");
  BreakMask mask;
  BreakMask alternativeMask;
  mask.Write(block, LANG_MASK);
  alternativeMask.Write(block, LANG_ALTERNATIVE_MASK);
  block[LANG_HYPHEN_FLAGS] &= static_cast<uint8_t>(~LANG_HYPHEN_ALTERNATIVE);
  WriteText(block, LANG_ALTERNATIVE, LANG_ALTERNATIVE_WIDTH, "");
  const size_t n = word.size();
  if (n == 0) return RESULT_OK;

  // A word of the user's lists breaks where its marks are, and only there.
  for (const UserWordList* list : lists) {
    const UserWord* w = list->Find(word, request_.language);
    if (w == nullptr || w->negative) continue;
    size_t characters = 0;
    for (char c : w->text) {
      if (c != '=')
        ++characters;
      else if (characters > 0 && characters < n)
        mask.Set(characters - 1);
    }
    mask.Write(block, LANG_MASK);
    return mask.Any() ? RESULT_HYPHENATED : RESULT_OK;
  }

  // The patterns are written in small letters; in UTF-8 their break values still count
  // characters, so positions map back one to one.
  const std::string data = ToData(AnsiLowerCopy(word), patternsUtf8_);
  PatternBreaks breaks;
  breaks.hyphens.assign(data.size() + 5, 0);
  breaks.entries = data.size();
  if (hnj_hyphen_hyphenate2(patterns_, data.data(), static_cast<int>(data.size()),
                            breaks.hyphens.data(), nullptr, &breaks.rep, &breaks.pos,
                            &breaks.cut) != 0)
    return RESULT_OK;
  for (size_t i = 0; i + 1 < n; ++i)
    if ((breaks.hyphens[i] & 1) != 0 && !breaks.Replaces(i)) mask.Set(i);
  mask.Write(block, LANG_MASK);
  bool alternative = false;
  if (breaks.rep != nullptr) {
    std::string spelling;
    if (AlternativeSpelling(word, breaks, patternsUtf8_, spelling, alternativeMask)) {
      WriteText(block, LANG_ALTERNATIVE, LANG_ALTERNATIVE_WIDTH, spelling);
      alternativeMask.Write(block, LANG_ALTERNATIVE_MASK);
      block[LANG_HYPHEN_FLAGS] |= LANG_HYPHEN_ALTERNATIVE;
      alternative = true;
    }
  }
  return mask.Any() || alternative ? RESULT_HYPHENATED : RESULT_OK;
}

}  // namespace win16::hmmw
