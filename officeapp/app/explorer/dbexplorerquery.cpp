#include "app/explorer/dbexplorerquery.h"

#include <new>

DbExplorerQuery::~DbExplorerQuery() = default;

ExplorerEntry* DbExplorerQuery::Create() { return new (std::nothrow) DbExplorerQuery(); }
