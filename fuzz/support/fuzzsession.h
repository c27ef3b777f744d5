// The machine and the started GUI library in which the fuzz targets of the graphics readers
// run: the host's own session on a machine of the kind the tests use (virtual clock, the
// built-in font), made on first use and kept for the process, as the host keeps its one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "fuzzdevice.h"
#include "kutils/size.h"

class Bitmap;
class HostSession;
class MemoryStream;
class Stream;
class VirtualDevice;

namespace knfuzz {

// The session, started; aborts the process when the library cannot start, since nothing
// could be tested then. A fatal exit of the task is reported as a broken invariant: no
// outside input may end the program.
HostSession& Session();

// The host folder in which the machine finds its modules (LoadLibrary): a fresh one of the
// process with the library's own resources in it, removed at its end.
const std::filesystem::path& ModuleFolder();

// A new white device of the size above, in the pixel map mode; aborts when it cannot be had.
std::unique_ptr<VirtualDevice> MakeDevice(const Size& rSize = Size(kDeviceWidth, kDeviceHeight));

// The bytes written to the stream.
std::vector<uint8_t> BytesOf(const MemoryStream& rStream);

// What aWrite writes to a new memory stream.
template <class Write>
std::vector<uint8_t> WrittenBy(Write aWrite);

// A picture for seeds: a DIB of the size and bit count (a colour table up to 8 bits) whose
// rows start with a run of one value and go on with changing ones.
Bitmap SeedPicture(uint16_t nBits, int32_t nWidth, int32_t nHeight);

// An invariant of the system broke: the fuzzer is to report the input. Never returns.
[[noreturn]] void Broken(const char* pWhat);

}  // namespace knfuzz

#include "kutils/memorystream.h"

template <class Write>
std::vector<uint8_t> knfuzz::WrittenBy(Write aWrite) {
  MemoryStream aStream;
  aWrite(aStream);
  return BytesOf(aStream);
}
