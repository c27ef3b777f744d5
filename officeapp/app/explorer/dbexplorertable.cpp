#include "app/explorer/dbexplorertable.h"

#include <new>

DbExplorerTable::~DbExplorerTable() = default;

ExplorerEntry* DbExplorerTable::Create() { return new (std::nothrow) DbExplorerTable(); }
