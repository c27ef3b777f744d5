// PlwModuleStub: the stub of the chart module in application data slot 25 until the chart library
// PLWLIB is bound, with the chart document type "plotwell4".
#pragma once

#include "kotlib/libraryloader.h"
#include "tlvmodulestub.h"

class DocumentFilter;
class Medium;
class String;
class TlvDocumentType;

class PlwModuleStub final : public TlvModuleStub {
 public:
  PlwModuleStub();
  ~PlwModuleStub() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  Module* Load() override { return LoadFor(StaticType()); }

  static PlwModuleStub* Install();
  static void Uninstall();

  static bool InitPlwDll();
  static void DeInitPlwDll();
  static LibraryFunction GetPlwDllFunction(const String& rName);

  // The type's factory, creation functions and class ids (the factory accessor, hand-over,
  // document and object creation and version mappings).
  static TlvDocumentType& GetDocumentType();
  // Whether the medium is a chart storage (a stream "PlotwellDocument"): 0 with the chart
  // factory's filter of the name rpFilter gives (else "Plotwell 4.0") when it imports and nDont
  // is 0; 283 otherwise; the medium's error when it has one; -1 for a storage that cannot be had.
  static uint32_t DetectFilter(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t nMust,
                               uint16_t nDont);
};
