// The module's one address book window: opened, closed and fed from outside.
#include "core/tbxmodule.h"

bool TbxModule::OpenAddressBook(bool, bool) { return pAddressBook != nullptr; }

void TbxModule::CloseAddressBook() {}

void TbxModule::SearchAddress(const String&, uint16_t) {}

void TbxModule::NewAddress(const String&, uint16_t) {}
