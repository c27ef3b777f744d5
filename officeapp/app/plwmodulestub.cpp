/*
 * Puts the stub of the chart module and its document type in place, and tells whether a medium
 * holds a chart document. Install and Uninstall hand the same bridge and the same type object to
 * the base class, and the library calls use that bridge too. The type is made from a table of
 * constants that names the detection function; detection in turn asks the type for its factory, so
 * it can give no filter while there is none.
 */
#include "plwmodulestub.h"

#include <new>

#include "jolib.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/medium.h"
#include "tlvdllbridge.h"
#include "tlvdocumenttype.h"

namespace {

// The address is the type's identity and the value is never read; being private to this file, it
// differs from the constant of the same name in the other stubs.
const char cStubType = 0;

constexpr uint32_t kCannotTell = 0xFFFFFFFF;

const TlvFilterRow kChartFilters[] = {
    {"Plotwell 4.0", "*.pms", 0x23, "PlotwellDocument 4.0", "KNpw0.pms", "Plotwell 4.0", 20020, ""},
    {"Plotwell 3.0", "*.pms", 0x23, "PlotwellDocument", "KNpw0.pms", "Plotwell 3.0", 20020, ""},
};

const TlvDocumentTypeInfo& ChartInfo() {
  static const TlvDocumentTypeInfo aInfo{
      GlobalName(0x02B3B7E0, 0x4225, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1),
      GlobalName(0xFB9C99E0, 0x2C6D, 0x101C, 0x8E, 0x2C, 0x00, 0x00, 0x1B, 0x4C, 0xC7, 0x11),
      "PlwChartDocShell",
      "plotwell4",
      50,
      "CreatePlwChartDocShellDll",
      "CreateObjPlwChartDocShellDll",
      nullptr,
      kChartFilters,
      &PlwModuleStub::DetectFilter,
      nullptr};
  return aInfo;
}

}  // namespace

PlwModuleStub::PlwModuleStub() : TlvModuleStub(GetPlwBridge(), nullptr) {}

PlwModuleStub::~PlwModuleStub() = default;

TypeId PlwModuleStub::StaticType() { return &cStubType; }

bool PlwModuleStub::IsA(TypeId aType) const {
  return aType == StaticType() || TlvModuleStub::IsA(aType);
}

PlwModuleStub* PlwModuleStub::Install() {
  auto* pStub = new (std::nothrow) PlwModuleStub;
  InstallStub(pStub, GetPlwBridge(), GetDocumentType());
  return pStub;
}

void PlwModuleStub::Uninstall() { UninstallStub(StaticType(), GetPlwBridge(), GetDocumentType()); }

bool PlwModuleStub::InitPlwDll() { return GetPlwBridge().Init(); }
void PlwModuleStub::DeInitPlwDll() { GetPlwBridge().DeInit(); }
LibraryFunction PlwModuleStub::GetPlwDllFunction(const String& rName) {
  return GetPlwBridge().GetFunction(rName);
}

TlvDocumentType& PlwModuleStub::GetDocumentType() {
  // Made at the first call and kept from then on, so Install, Uninstall and DetectFilter work on
  // one and the same object.
  static TlvDocumentType aType(ChartInfo(), GetPlwBridge(),
                               MakeTlvTypeHooks<&PlwModuleStub::GetDocumentType>());
  return aType;
}

uint32_t PlwModuleStub::DetectFilter(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t,
                                     uint16_t nDont) {
  if (rMedium.HasError()) return rMedium.GetErrorCode();
  if (!rMedium.IsStorage()) return FILTER_WRONG_FORMAT;
  JoStorage* pStorage = rMedium.GetStorage();
  if (!pStorage) return kCannotTell;
  if (!pStorage->IsStream("PlotwellDocument")) return FILTER_WRONG_FORMAT;
  {
    // A stream of the right name is not enough, it must also open without an error. The block lets
    // go of the stream before the factory is asked.
    CountedRef<JoStream> pStream = pStorage->OpenStream("PlotwellDocument", 0x0105);
    if (!pStream || pStream->HasError()) return FILTER_WRONG_FORMAT;
  }
  DocumentFactory* pFactory = GetDocumentType().GetFactory();
  if (!pFactory) return FILTER_WRONG_FORMAT;
  // A filter passed in counts by its name alone: the answer is this factory's filter of that name,
  // and a name it does not find ends as the wrong format.
  const DocumentFilter* pFound =
      pFactory->FindFilter(rpFilter ? rpFilter->GetName() : String("Plotwell 4.0"));
  // nDont is not compared with the filter's flags; a value other than 0 refuses the medium.
  // rpFilter keeps what the caller put there on each refusal, since it is written after the last
  // check.
  if (!pFound || !(pFound->GetFlags() & FILTER_IMPORT) || nDont != 0) return FILTER_WRONG_FORMAT;
  rpFilter = pFound;
  return 0;
}
