#include "app/explorer/dbexplorerstatement.h"

#include <new>

DbExplorerStatement::~DbExplorerStatement() = default;

ExplorerEntry* DbExplorerStatement::Create() { return new (std::nothrow) DbExplorerStatement(); }

// The database module offers no statement object that checks a URL's SQL yet: no entry is
// made from a statement URL, so that nothing a link carries is run.
bool DbExplorerStatement::InitFromUrl(const String&) { return false; }
