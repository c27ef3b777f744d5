// RecordSelection: the chosen records of a connection, 1-based record numbers in the order
// navigation visits them; an empty selection means all records. Connections share it (the
// address controls fill it with dropped rows).
#pragma once

#include <cstdint>
#include <vector>

struct RecordSelection {
  std::vector<uint32_t> aRecords;
};
