// Expected pixels written as pictures: rows joined with newlines.
#pragma once

#include <initializer_list>
#include <string>

inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* row : rows) (out += row) += '\n';
  return out;
}
