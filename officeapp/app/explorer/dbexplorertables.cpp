/*
 * Creates tables folder entries; a failed allocation gives null, not an exception.
 */
#include "app/explorer/dbexplorertables.h"

#include <new>

DbExplorerTables::~DbExplorerTables() = default;

ExplorerEntry* DbExplorerTables::Create() { return new (std::nothrow) DbExplorerTables(); }
