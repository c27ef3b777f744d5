#include "tavfrm/explorer/explorerentry.h"

ExplorerEntry::~ExplorerEntry() = default;

bool ExplorerEntry::InitFromUrl(const String&) { return false; }

Window* ExplorerEntry::CreatePreview(uint16_t, Window*) { return nullptr; }
