// What the metafile tests share: the output tests' fixture and the builder of golden streams.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "goldenbytes.h"
#include "outputfixture.h"

namespace mtftest {

// The output tests' machine with the library started, and a device of no kind that records
// and converts but never draws.
using MetaFileTest = outtest::MachineTest;
using RecordDevice = outtest::TestDevice;

// Bytes as the format describes them.
using Bytes = GoldenBytes;

}  // namespace mtftest
