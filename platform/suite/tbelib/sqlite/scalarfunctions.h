// The ODBC scalar functions that SQLite lacks or names otherwise, as SQL functions of the
// engine's own (tbe_ascii, tbe_right, tbe_week, ...): the renderer writes {fn ...} of a file
// source in their words. Texts are SQLite's UTF-8; character positions count characters.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace tbe {

// What DATABASE() and USER() answer on a connection (UTF-8), and the state of RAND().
struct ScalarState {
  std::string aDatabase;
  std::string aUser;
  uint64_t nRandom = 0;
  bool bSeeded = false;
};

// Registers the functions on the connection; the state outlives it. SQLite's result code.
int RegisterScalarFunctions(sqlite3* pDb, ScalarState* pState);

}  // namespace tbe
