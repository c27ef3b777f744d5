// TbxTabDragInfo: a field of a table window as it is dragged, double-clicked or looked up:
// the table's name, alias and qualifier, the field's name ("*" for all columns), the window it
// came from, its position in that window's list and its engine data type.
//
// Dragged, it travels as one block of 1036 bytes under the format "TbxTabDragInfo":
//   0 table name, 256 alias, 512 field name, 768 qualifier (256 bytes each, zero-terminated)
//   1024 the source window's reference (32-bit; a number that this process's table windows
//        are known by, never an address), 1028 position (32-bit, -1 unset), 1032 reserved (16-bit,
//        0), 1034 data type (16-bit); numbers little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "kutils/string.h"

class QueryTableModel;

class TbxTabDragInfo {
 public:
  static constexpr size_t kBlockSize = 1036;
  static constexpr size_t kNameSize = 256;
  using Block = std::array<uint8_t, kBlockSize>;

  // The drag format "TbxTabDragInfo", registered on first use.
  static uint32_t Format();

  // The block of the record, with the window's reference; false when a name does not fit its
  // 255 characters (a cut name would name another field, so such a field is not dragged).
  [[nodiscard]] bool WriteBlock(uint32_t nWindowRef, Block& rBlock) const;
  // Reads a block: false unless it has exactly the block's size and each of its four names ends
  // inside its slot. The window stays unresolved: rWindowRef is for the receiver to look up
  // among its own windows.
  [[nodiscard]] bool ReadBlock(const uint8_t* pData, size_t nSize, uint32_t& rWindowRef);

  String aTableName;
  String aAlias;
  String aFieldName;
  String aQualifier;
  const QueryTableModel* pWindow = nullptr;  // not owned
  int32_t nPosition = -1;
  uint16_t nReserved = 0;
  uint16_t nDataType = 0;
};
