// What a reader of messages takes at most; beyond it the reader stops and reports.
#pragma once

#include <cstdint>

constexpr uint32_t PEL_MAX_MESSAGE = 32u << 20;  // bytes of one message
constexpr uint32_t PEL_MAX_HEADER = 1u << 20;    // bytes of one header block
constexpr uint32_t PEL_MAX_FIELDS = 1000;        // fields of one header block
constexpr uint32_t PEL_MAX_DEPTH = 32;           // parts within parts
constexpr uint32_t PEL_MAX_PARTS = 1000;         // parts of one message, all levels
