// The manifests of a language's data directory: one "key=value" a line (CR LF or LF, blank
// lines allowed), each key once, each value a plain 8.3 file name beside the manifest.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace win16::hmmw {

// The longest manifest read; anything longer is not one of ours.
constexpr size_t kMaxManifestBytes = 4096;

// Reads the manifest's bytes for the keys asked for (letter case ignored) into names, in the
// order of the keys; answers 0, or DETAIL_BAD_MANIFEST when a line is not "key=value", a key
// is unknown or given twice, a key asked for is missing, or a name is not a plain 8.3 name.
uint16_t ReadManifest(std::string_view bytes, std::span<const std::string_view> keys,
                      std::span<std::string> names);

// A DOS file name of at most 8 characters and an extension of at most 3, without a folder.
bool IsPlainShortName(std::string_view name);

}  // namespace win16::hmmw
