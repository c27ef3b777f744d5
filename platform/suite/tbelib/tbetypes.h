// The native type codes of the engine: of columns, of the type list, and of values rendered as
// SQL literals.
#pragma once

#include <cstdint>

constexpr uint16_t TBE_TYPE_CHAR = 2;
constexpr uint16_t TBE_TYPE_VARCHAR = 3;
constexpr uint16_t TBE_TYPE_LONGVARCHAR = 4;
constexpr uint16_t TBE_TYPE_NUMERIC = 5;
constexpr uint16_t TBE_TYPE_DECIMAL = 6;
constexpr uint16_t TBE_TYPE_TINYINT = 7;
constexpr uint16_t TBE_TYPE_SMALLINT = 8;
constexpr uint16_t TBE_TYPE_INTEGER = 9;
constexpr uint16_t TBE_TYPE_BIGINT = 10;
constexpr uint16_t TBE_TYPE_REAL = 11;
constexpr uint16_t TBE_TYPE_FLOAT = 12;
constexpr uint16_t TBE_TYPE_DOUBLE = 13;
constexpr uint16_t TBE_TYPE_WCHAR = 14;
constexpr uint16_t TBE_TYPE_OTHER = 15;  // a type the engine shows as its text
constexpr uint16_t TBE_TYPE_BINARY = 16;
constexpr uint16_t TBE_TYPE_DATE = 17;
constexpr uint16_t TBE_TYPE_TIME = 18;
constexpr uint16_t TBE_TYPE_TIMESTAMP = 19;
constexpr uint16_t TBE_TYPE_CURRENCY = 20;
constexpr uint16_t TBE_TYPE_BIT = 21;
