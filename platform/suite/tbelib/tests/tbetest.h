// Helpers of the engine's tests: a machine of its own per test, with the folder C:\DATA.
#pragma once

#include <sqlite3.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tbelib.h"
#include "win16/machine.h"

// The engine's texts in the tests' messages.
inline std::ostream& operator<<(std::ostream& rOut, const String& rText) {
  return rOut << std::string(rText.GetStr(), rText.Len());
}

namespace tbetest {

class MachineTest {
 public:
  MachineTest() : pMachine(std::make_unique<win16::Machine>()) {
    std::filesystem::create_directories(Host("data"));
  }
  // A file below C:\ on the host ("data/a.dbf" is C:\DATA\A.DBF).
  std::filesystem::path Host(const std::string& relative) const {
    return pMachine->Root() / "c" / relative;
  }
  win16::Machine& Machine() { return *pMachine; }

 private:
  std::unique_ptr<win16::Machine> pMachine;
};

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The rows of a query as texts ("NULL" for null), columns joined by "|".
inline std::vector<std::string> Rows(sqlite3* db, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
    return rows;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
      if (i != 0) row += "|";
      const unsigned char* t = sqlite3_column_text(st, i);
      row += t == nullptr ? "NULL" : reinterpret_cast<const char*>(t);
    }
    rows.push_back(row);
  }
  if (rc != SQLITE_DONE) rows.push_back(std::string("error: ") + sqlite3_errmsg(db));
  sqlite3_finalize(st);
  return rows;
}

// The values of a cursor's current row joined by "|", or "none".
inline std::string RowText(const TbeCursor& cursor) {
  TbeRowRef row = cursor.GetRow();
  if (!row) return "none";
  std::string out;
  for (size_t i = 1; i < row->Count(); ++i)
    out += (i > 1 ? "|" : "") + row->GetValue(i)->GetString();
  return out;
}

}  // namespace tbetest
