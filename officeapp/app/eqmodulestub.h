// EqModuleStub: the stub of the formula module in application data slot 27 until the formula
// library EQNLIB is bound, with the formula document type "equorn4" and a resource manager of
// its own (prefix "eq").
#pragma once

#include "kotlib/libraryloader.h"
#include "tlvmodulestub.h"

class DocumentFilter;
class Medium;
class String;
class TlvDocumentType;

class EqModuleStub final : public TlvModuleStub {
 public:
  EqModuleStub();
  ~EqModuleStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  Module* Load() override { return LoadFor(StaticType()); }

  static EqModuleStub* Install();
  static void Uninstall();

  static bool InitEqDll();
  static void DeInitEqDll();
  static LibraryFunction GetEqDllFunction(const String& rName);

  // The type's factory, creation functions and class ids (the factory accessor, hand-over,
  // document and object creation and version mappings).
  static TlvDocumentType& GetDocumentType();
  // Which formula filter reads the medium: variant 0 for a storage, 1 for a stream that begins
  // with the 32-bit value 0x03031963, 2 for a 42-byte header with 0x4A4A, 1 and "Formel" at
  // byte 28; 0 with the filter then. -1 for anything else (a medium with an error, fewer bytes
  // than a test needs). The stream is left where it was.
  static uint32_t DetectFilter(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t nMust,
                               uint16_t nDont);
};
