// Modes of storages and streams, and the limits of what is read from outside files.
#pragma once

#include <cstdint>

// Open modes: the low bits as the utility library's streams have them, the rest the
// library's own. 0x0105 and 0x0405 open for reading; 0x0803 makes a new storage or stream
// (or empties the one there) and writes it.
constexpr uint16_t JO_MODE_READ = 0x0001;
constexpr uint16_t JO_MODE_WRITE = 0x0002;
constexpr uint16_t JO_MODE_NOCREATE = 0x0004;  // a missing element is not made
constexpr uint16_t JO_MODE_TRUNC = 0x0008;     // an element opened for writing starts empty
constexpr uint16_t JO_MODE_CREATE = 0x0800;    // made when missing, emptied when there
// How others may share the file while it is open. Kept for the callers: the machine's files
// belong to one program, which shares them with itself.
constexpr uint16_t JO_MODE_SHARE_DENYNONE = 0x0100;
constexpr uint16_t JO_MODE_SHARE_DENYREAD = 0x0200;
constexpr uint16_t JO_MODE_SHARE_DENYWRITE = 0x0400;
// Any of these writes.
constexpr uint16_t JO_MODE_WRITING = JO_MODE_WRITE | JO_MODE_TRUNC | JO_MODE_CREATE;

// Versions of the compound-file format that a storage is written in: 3 with sectors of 512
// bytes, 4 with sectors of 4096. Reading takes either.
constexpr uint16_t JO_VERSION_3 = 3;
constexpr uint16_t JO_VERSION_4 = 4;

// What a file read from outside may hold; beyond it the storage or stream gets an error.
constexpr uint32_t JO_MAX_ELEMENTS = 4096;         // storages and streams of one file
constexpr uint32_t JO_MAX_DEPTH = 32;              // storages inside each other
constexpr uint32_t JO_MAX_STREAM = 64 * 1024 * 1024;  // bytes of one stream
// An element's name: 1 to 31 characters, none of them "/", "\", ":" or "!".
constexpr uint16_t JO_MAX_NAME = 31;

// The stream of a storage's summary information, which holds the document's title.
constexpr const char* JO_SUMMARY_STREAM = "\005SummaryInformation";
