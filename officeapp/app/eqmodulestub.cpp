/*
 * Ties together the formula document type, its filters and the bridge to the formula library.
 * FormulaInfo holds the fixed data, GetDocumentType builds the one shared type object from it on
 * first use, and Install and Uninstall pass that object and the bridge to the base class.
 * DetectFilter looks at the storage flag or the next 42 bytes of the stream and leaves the lookup
 * of the filter to Found, which asks the type's factory.
 */
#include "eqmodulestub.h"

#include <cstring>
#include <new>

#include "kutils/stream.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/medium.h"
#include "tlvdllbridge.h"
#include "tlvdocumenttype.h"

namespace {

// Its address is the type id of this class; the value itself is not used.
const char cStubType = 0;

constexpr uint32_t kCannotTell = 0xFFFFFFFF;
constexpr uint32_t kFormulaMagic = 0x03031963;
constexpr uint32_t kDosHeaderLen = 42;
constexpr uint32_t kDosNamePos = 28;

const TlvFilterRow kFormulaFilters[] = {
    {"Equorn 4.0", "*.eqf", 0x23, "EquornDocument 4.0", "KNeq0.eqf", "OS2", 20602, "0"},
    {"Equorn 3.0", "*.eqf", 0x23, "EquornDocument", "KNeq0.eqf", "OS2", 20602, "0"},
    {"Equorn 2.0", "*.eqf", 0x43, nullptr, "PMmf0.eqf", "OS2", 20602, "1"},
    {"Formeleditor DOS", "*.frm", 0x43, nullptr, "TEXT0.frm", "OS2", 20602, "2"},
};

const TlvDocumentTypeInfo& FormulaInfo() {
  static const TlvDocumentTypeInfo aInfo{
      GlobalName(0x02B3B7E1, 0x4225, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1),
      GlobalName(0xD4590460, 0x35FD, 0x101C, 0xB1, 0x2A, 0x04, 0x02, 0x1C, 0x00, 0x70, 0x02),
      "EqDocShell",
      "equorn4",
      60,
      "CreateEqDocShellDll",
      "CreateObjEqDocShellDll",
      "equorn4.knh",
      kFormulaFilters,
      &EqModuleStub::DetectFilter,
      nullptr};
  return aInfo;
}

// Sets rpFilter only when the factory has a filter for the variant; without a factory or filter
// the caller's pointer stays as it was.
uint32_t Found(uint16_t nVariant, const DocumentFilter*& rpFilter) {
  DocumentFactory* pFactory = EqModuleStub::GetDocumentType().GetFactory();
  const DocumentFilter* p = pFactory ? pFactory->GetFilterByNumber(nVariant) : nullptr;
  if (!p) return kCannotTell;
  rpFilter = p;
  return 0;
}

}  // namespace

EqModuleStub::EqModuleStub()
    : TlvModuleStub(GetEqBridge(), FrameworkApplication::CreateResourceManager("eq")) {}

EqModuleStub::~EqModuleStub() = default;

TypeId EqModuleStub::StaticType() { return &cStubType; }

bool EqModuleStub::IsA(TypeId aType) const {
  return aType == StaticType() || TlvModuleStub::IsA(aType);
}

EqModuleStub* EqModuleStub::Install() {
  auto* pStub = new (std::nothrow) EqModuleStub;
  InstallStub(pStub, GetEqBridge(), GetDocumentType());
  return pStub;
}

void EqModuleStub::Uninstall() { UninstallStub(StaticType(), GetEqBridge(), GetDocumentType()); }

bool EqModuleStub::InitEqDll() { return GetEqBridge().Init(); }
void EqModuleStub::DeInitEqDll() { GetEqBridge().DeInit(); }
LibraryFunction EqModuleStub::GetEqDllFunction(const String& rName) {
  return GetEqBridge().GetFunction(rName);
}

TlvDocumentType& EqModuleStub::GetDocumentType() {
  static TlvDocumentType aType(FormulaInfo(), GetEqBridge(),
                               MakeTlvTypeHooks<&EqModuleStub::GetDocumentType>());
  return aType;
}

uint32_t EqModuleStub::DetectFilter(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t,
                                    uint16_t) {
  if (rMedium.HasError()) return kCannotTell;
  // A storage is settled here without a look at its contents; the byte tests below are for plain
  // streams.
  if (rMedium.IsStorage()) return Found(0, rpFilter);
  Stream* pStream = rMedium.GetInStream();
  if (!pStream) return kCannotTell;
  // Both tests read from where the stream is and put it back, whatever they find.
  const uint32_t nStart = pStream->Tell();
  uint8_t aHead[kDosHeaderLen] = {};
  const uint32_t nRead = pStream->Read(aHead, kDosHeaderLen);
  // A read cut short may leave an error on the stream, so it is cleared before seeking back; nRead
  // keeps the length for the tests below.
  pStream->ResetError();
  pStream->Seek(nStart);
  // Low byte first on every host: the bytes 63 19 03 03 give 0x1963 and 0x0303, together
  // 0x03031963.
  const auto Le16 = [&aHead](uint32_t n) { return uint16_t(aHead[n] | aHead[n + 1] << 8); };
  const uint32_t nMagic = uint32_t(Le16(0)) | uint32_t(Le16(2)) << 16;
  if (nRead >= 4 && nMagic == kFormulaMagic) return Found(1, rpFilter);
  // Seven bytes take in the closing zero of "Formel", so bytes 28 to 34 must match and a longer
  // word fails.
  if (nRead == kDosHeaderLen && Le16(0) == 0x4A4A && Le16(2) == 1 &&
      std::memcmp(aHead + kDosNamePos, "Formel", 7) == 0)
    return Found(2, rpFilter);
  return kCannotTell;
}
