/*
 * Creates queries folder entries; a failed allocation gives null, not an exception.
 */
#include "app/explorer/dbexplorerqueries.h"

#include <new>

DbExplorerQueries::~DbExplorerQueries() = default;

ExplorerEntry* DbExplorerQueries::Create() { return new (std::nothrow) DbExplorerQueries(); }
