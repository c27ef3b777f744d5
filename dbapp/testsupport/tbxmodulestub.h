// TbxTestModuleStub: the least of the office module's placeholder of the database module in
// application data slot 23 until the database library is loaded, with the office module's "Query" and "Table"
// document factories in the fields the loaded module takes over. Its Load loads the library
// TBXAPP once (a library that cannot be loaded is not tried again), calls its InitTbxDll, which
// replaces the placeholder by the real module, and answers that module. Uninstall ends it all
// at the end of a run: DeInitTbxDll while the library is loaded, the library freed, then
// whatever module the slot still holds deleted.
//
// It is here for the tests and the host's database jobs, which run without the office module.
// Its own name keeps it apart from the office module's TbxModuleStub in a program that links
// both; the tests call it by the office module's name.
#pragma once

#include <cstdint>

#include "core/tbxmodulebase.h"
#include "kotlib/libraryloader.h"

class DocumentFactory;
class Shell;
class String;

class TbxTestModuleStub final : public TbxModuleBase {
 public:
  TbxTestModuleStub();
  ~TbxTestModuleStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // Puts a new placeholder into slot 23 (deleting what was there) and writes the factories,
  // which stay the caller's, into it.
  static TbxTestModuleStub* Install(DocumentFactory* pQuery, DocumentFactory* pTable);
  // The loaded module (this placeholder is gone then), or null.
  Module* Load() override;
  static void Uninstall();

  // An entry of the library: "_" and the name, letter case aside; null when the library or the
  // entry is missing. Does not load the library.
  static LibraryFunction GetTbxDllFunction(const String& rName);
  static bool IsLibraryLoaded();

  // What the office module's "Query" and "Table" document factories make: a document shell
  // made by the library for the framework's creation mode; null without the library.
  static Shell* CreateQueryDocument(uint16_t nMode);
  static Shell* CreateTableDocument(uint16_t nMode);
  // Sets the two factories up as the office module does: the short names "Query" and
  // "Table", the creation functions above, and one filter each for the URLs of stored
  // queries ("private:explorer/database/*.pmb#Query:*") and tables ("#Table:*").
  static void SetUpFactories(DocumentFactory& rQuery, DocumentFactory& rTable);
};

using TbxModuleStub = TbxTestModuleStub;
