// Putting new bytes in the place of a host file, whole or not at all: they are written to a new
// file beside it, made durable and renamed over it. On any failure the old file stays as it
// was and the new one is removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace jo {

[[nodiscard]] bool ReplaceFile(const std::filesystem::path& rTarget, const uint8_t* pData,
                               size_t nSize);

// For tests, the failure of a disk that fills up: writes fail once this many more bytes were
// written; kNoWriteFailure switches it off.
constexpr uint64_t kNoWriteFailure = UINT64_MAX;
void FailWritesAfter(uint64_t nBytes);

}  // namespace jo
