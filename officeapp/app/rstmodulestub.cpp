/*
 * Puts the stub of the image module and its document type in place, and finds the filter for an
 * image file by reading the image. The stub, the type and the library calls share one bridge, and
 * the type is a single object made on first use from a table of constants. Detection runs the
 * shared graphic import on the medium's stream and then turns the format it reports into a filter
 * of the type's own factory.
 */
#include "rstmodulestub.h"

#include <new>

#include "kotlib/graphicfilter.h"
#include "kutils/string.h"
#include "output/graphic.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/medium.h"
#include "tlvdllbridge.h"
#include "tlvdocumenttype.h"

namespace {

const char cStubType = 0;

constexpr uint32_t kCannotTell = 0xFFFFFFFF;
// No stream to read; a file the graphic import cannot read.
constexpr uint32_t kNoStream = 525;
constexpr uint32_t kUnreadable = 3861;

const TlvFilterRow kImageFilters[] = {
    {"Rastova 3.0", "*.rst", 0x28, "RastovaDocument", "PMrs.rst", "Rastova 3.0", 20032, ""},
    {"Rastova 4.0", "*.rst", 0x28, "RastovaDocument 4.0", "PMrs.rst", "Rastova 4.0", 20032, ""},
};

const TlvDocumentTypeInfo& ImageInfo() {
  // The field before the last, where the chart's table has its detection function, stays null
  // here; the image's function stands in the last field instead.
  static const TlvDocumentTypeInfo aInfo{
      GlobalName(0x447BB8A0, 0x41FB, 0x11D0, 0x89, 0xCA, 0x00, 0x80, 0x29, 0xE4, 0xB0, 0xB1),
      GlobalName(0xEA60C941, 0x2C6C, 0x101C, 0x8E, 0x2C, 0x00, 0x00, 0x1B, 0x4C, 0xC7, 0x11),
      "RstDrawDocShell",
      "rastova4",
      70,
      "CreateRstDrawDocShellDll",
      "CreateObjRstDrawDocShellDll",
      nullptr,
      kImageFilters,
      nullptr,
      &RstModuleStub::DetectFilter};
  return aInfo;
}

}  // namespace

RstModuleStub::RstModuleStub() : TlvModuleStub(GetRstBridge(), nullptr) {}

RstModuleStub::~RstModuleStub() = default;

TypeId RstModuleStub::StaticType() { return &cStubType; }

bool RstModuleStub::IsA(TypeId aType) const {
  return aType == StaticType() || TlvModuleStub::IsA(aType);
}

RstModuleStub* RstModuleStub::Install() {
  auto* pStub = new (std::nothrow) RstModuleStub;
  InstallStub(pStub, GetRstBridge(), GetDocumentType());
  return pStub;
}

void RstModuleStub::Uninstall() { UninstallStub(StaticType(), GetRstBridge(), GetDocumentType()); }

bool RstModuleStub::InitRstDll() { return GetRstBridge().Init(); }
void RstModuleStub::DeInitRstDll() { GetRstBridge().DeInit(); }
LibraryFunction RstModuleStub::GetRstDllFunction(const String& rName) {
  return GetRstBridge().GetFunction(rName);
}

TlvDocumentType& RstModuleStub::GetDocumentType() {
  // Install and Uninstall must name the same type, which this static object ensures; its hooks
  // reach it again through the function itself.
  static TlvDocumentType aType(ImageInfo(), GetRstBridge(),
                               MakeTlvTypeHooks<&RstModuleStub::GetDocumentType>());
  return aType;
}

uint32_t RstModuleStub::DetectFilter(Medium& rMedium, const DocumentFilter*& rpFilter, uint16_t,
                                     uint16_t) {
  // The medium's own error code is not passed on here, unlike in the chart's detection: the caller
  // sees -1 whatever the error was.
  if (rMedium.HasError()) return kCannotTell;
  Stream* pStream = rMedium.GetInStream();
  if (!pStream) return kNoStream;
  Graphic aGraphic;
  String aFormat;
  // The content decides, not the file name: the whole import has to succeed, and its by-product
  // aFormat is what the filter is chosen by. The graphic itself is dropped on return.
  if (GraphicFilter::GetShared().Import(*pStream, aGraphic, aFormat) != GRFILTER_OK)
    return kUnreadable;
  DocumentFactory* pFactory = GetDocumentType().GetFactory();
  const DocumentFilter* pFilter = pFactory ? pFactory->GetFilter(1) : nullptr;
  const DocumentFilter* pFormat = pFilter ? pFilter->GetFormatFilter(aFormat) : nullptr;
  // One test covers three cases: no factory, no filter in it, or no format filter for aFormat. An
  // image that was read well but has no such filter therefore also gives 3861.
  if (!pFormat) return kUnreadable;
  rpFilter = pFormat;
  return 0;
}
