// The repeated fill that long solid and pattern rows go through, beside the plain byte loop:
// every period at every alignment, lengths around its unit and below it, nothing written
// outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi/rowops.h"

namespace {

TEST(FillRepeated, WritesThePatternAndNothingBeyondAtEveryAlignment) {
  const uint8_t unit[24] = {9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  11, 12,
                            13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  for (size_t period : {size_t{1}, size_t{3}, size_t{4}, size_t{8}, size_t{24}}) {
    for (size_t offset = 0; offset < 40; ++offset) {
      for (size_t n : {size_t{0}, size_t{5}, size_t{95}, size_t{96}, size_t{97}, size_t{192},
                       size_t{193}, size_t{600}, size_t{3071}}) {
        std::vector<uint8_t> bytes(n + offset + 64, 0xEE);
        win16::gdi::FillRepeated(bytes.data() + offset, n, unit, period);
        for (size_t i = 0; i < bytes.size(); ++i) {
          const bool inside = i >= offset && i < offset + n;
          const uint8_t want = inside ? unit[(i - offset) % period] : 0xEE;
          ASSERT_EQ(bytes[i], want)
              << "period " << period << " offset " << offset << " n " << n << " byte " << i;
        }
      }
    }
  }
}

}  // namespace
