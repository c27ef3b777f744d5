// The dBase III table the database benchmarks read: T (NAME C(12), N N(9,0)) of nRows rows,
// row n holding "name" + n % 977 and n * 7 % 100000.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

// The longest name, "name976", has seven characters, so the padding to the 12 of the NAME field
// never goes below zero.
inline std::string BenchRowName(unsigned n) { return "name" + std::to_string(n % 977); }

inline void WriteBenchTable(const std::filesystem::path& rFile, unsigned nRows) {
  auto put16 = [](std::string& r, unsigned n) {
    r += static_cast<char>(n & 0xFF);
    r += static_cast<char>((n >> 8) & 0xFF);
  };
  std::string a;
  a += '\x03';
  a += "\x62\x01\x01";
  // The row count is one 32-bit number, low half first: 100000 is 0x186A0, so 0x86A0 goes out
  // before 0x0001.
  put16(a, nRows & 0xFFFF);
  put16(a, nRows >> 16);
  // Header length, then record length: 32 fixed bytes, 32 for each of two fields and the end mark
  // make 97; the deletion flag, 12 and 9 make 22.
  put16(a, 32 + 32 * 2 + 1);
  put16(a, 1 + 12 + 9);
  a.append(20, '\0');
  for (auto [pName, cType, nLength] : {std::tuple{"NAME", 'C', 12}, std::tuple{"N", 'N', 9}}) {
    std::string d(32, '\0');
    d.replace(0, std::string(pName).size(), pName);
    d[11] = cType;
    d[16] = static_cast<char>(nLength);
    a += d;
  }
  a += '\x0D';
  for (unsigned n = 0; n < nRows; ++n) {
    const std::string aName = BenchRowName(n);
    const std::string aNumber = std::to_string(n * 7 % 100000);
    // The leading blank marks the record as not deleted. Text is padded on the right and numbers
    // on the left, which keeps each record at 22 bytes.
    a += ' ' + aName + std::string(12 - aName.size(), ' ') + std::string(9 - aNumber.size(), ' ') +
         aNumber;
  }
  a += '\x1A';
  std::ofstream(rFile, std::ios::binary) << a;
}
