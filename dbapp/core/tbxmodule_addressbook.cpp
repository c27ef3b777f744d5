// The module's one address book window: opened on the main window, closed, and fed with
// searches and new addresses from outside.
#include <new>

#include "app/application.h"
#include "core/addressbook.h"
#include "core/tbxmodule.h"

bool TbxModule::OpenAddressBook(bool bAllowInsert, bool bAllowFields) {
  if (pAddressBook) return true;
  bool bOpened = false;
  auto* pBook = new (std::nothrow)
      AddressBook(Application::GetMainWindow(), bOpened, this, bAllowInsert, bAllowFields);
  if (!pBook) return false;
  if (!bOpened) {
    delete pBook;
    return false;
  }
  pAddressBook = pBook;
  pAddressBook->Show();
  return true;
}

void TbxModule::CloseAddressBook() {
  if (!pAddressBook) return;
  AddressBook* pBook = pAddressBook;
  pAddressBook = nullptr;
  pBook->Hide();
  delete pBook;
}

void TbxModule::SearchAddress(const String& rText, uint16_t nArgument) {
  if (pAddressBook) pAddressBook->Search(rText, nArgument);
}

void TbxModule::NewAddress(const String& rText, uint16_t nArgument) {
  if (pAddressBook) pAddressBook->NewAddress(rText, nArgument);
}
