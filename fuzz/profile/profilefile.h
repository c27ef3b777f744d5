// The profile file of the profile target, in the machine's Windows folder, written and read
// through the machine's DOS files.
#pragma once

#include <cstdint>
#include <vector>

namespace profilefile {

// The name the profile functions are given, and its full DOS path.
constexpr const char* kName = "FUZZ.INI";
constexpr const char* kPath = "C:\\WINDOWS\\FUZZ.INI";

// False when the file cannot be written or read.
bool Put(const std::vector<uint8_t>& rBytes);
bool Get(std::vector<uint8_t>& rBytes);

}  // namespace profilefile
