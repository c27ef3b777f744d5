// Files of this computer that knhost reads itself (scripts, pictures): read whole, up to a
// limit, with the reason when they cannot be.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// False with the reason ("no such file", "a folder, not a file", "larger than 1 MB", or the
// system's own words) when the file cannot be read whole.
bool ReadHostFile(const std::filesystem::path& rPath, std::uintmax_t nLimit,
                  std::vector<uint8_t>& rBytes, std::string& rWhy);
