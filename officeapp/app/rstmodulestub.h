// RstModuleStub: the stub of the image module in application data slot 26 until the image library
// RSTLIB is bound, with the image document type "rastova4".
#pragma once

#include "kotlib/libraryloader.h"
#include "tlvmodulestub.h"

class DocumentFilter;
class Medium;
class String;
class TlvDocumentType;

class RstModuleStub final : public TlvModuleStub {
 public:
  RstModuleStub();
  ~RstModuleStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  Module* Load() override { return LoadFor(StaticType()); }

  static RstModuleStub* Install();
  static void Uninstall();

  static bool InitRstDll();
  static void DeInitRstDll();
  static LibraryFunction GetRstDllFunction(const String& rName);

  // The type's factory, creation functions and class ids (the factory accessor, hand-over,
  // document and object creation and version mappings).
  static TlvDocumentType& GetDocumentType();
  // Attached to both image filters: -1 for a medium with an error, 525 without a stream, 3861
  // for a file the shared graphic import cannot read, else 0 with the image factory's filter
  // specialised for the detected graphic format.
  static uint32_t DetectFilter(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t nMust,
                               uint16_t nDont);
};
