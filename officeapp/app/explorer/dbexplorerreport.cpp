#include "app/explorer/dbexplorerreport.h"

#include <new>

DbExplorerReport::~DbExplorerReport() = default;

ExplorerEntry* DbExplorerReport::Create() { return new (std::nothrow) DbExplorerReport(); }
