/*
 * Presents one document type to the framework before its library is needed. The factory and its
 * filters are set up from the type's info record and hooks, while CreateDocument and CreateObject
 * fetch their entries through the bridge, which loads the library on first use. The object owns
 * the factory and lends out plain pointers to it.
 */
#include "tlvdocumenttype.h"

#include <new>

#include "app/clipboard.h"
#include "jopersist.h"
#include "tavfrm/documentshell.h"
#include "tlvdllbridge.h"

namespace {

// The factory value of the three types (the framework's meaning).
constexpr uint32_t kFactoryValue = 5;

using CreateDocumentEntry = DocumentShell*();
using CreateObjectEntry = DocumentShell*(uint16_t);

}  // namespace

// The info record and the bridge are held by reference and must outlive this object; the hooks are
// copied.
TlvDocumentType::TlvDocumentType(const TlvDocumentTypeInfo& rInfo, TlvDllBridge& rBridge,
                                 const TlvTypeHooks& rHooks)
    : rTypeInfo(rInfo), rLibrary(rBridge), aHooks(rHooks) {}

TlvDocumentType::~TlvDocumentType() = default;

DocumentFactory* TlvDocumentType::GetFactory() {
  if (!pFactory) {
    pFactory.reset(new (std::nothrow) DocumentFactory(
        rTypeInfo.aClassId40, String(rTypeInfo.pFactoryName), aHooks.pCreateCompound));
    if (pFactory) pFactory->PutSuperClass(JoPersist::ClassFactory());
  }
  return pFactory.get();
}

DocumentFactory* TlvDocumentType::InitFactory() {
  DocumentFactory* p = GetFactory();
  if (!p) return nullptr;
  p->Init(String(rTypeInfo.pShortName), kFactoryValue, aHooks.pCreateObject, rTypeInfo.nNumber);
  p->SetFilterRegistration(aHooks.pRegisterFilters);
  if (rTypeInfo.pFactoryDetect) p->SetDetectFunction(rTypeInfo.pFactoryDetect);
  p->RegisterClass();
  return p;
}

// Only an empty field is filled, so a factory already there stays. Ownership remains here: the
// receiver must not delete what it gets.
DocumentFactory* TlvDocumentType::HandOver(DocumentFactory*& rField) {
  if (!rField) rField = GetFactory();
  return rField;
}

// Pointers given out earlier dangle from here on; a later GetFactory makes a new factory, which
// needs InitFactory again.
void TlvDocumentType::ReleaseFactory() { pFactory.reset(); }

DocumentShell* TlvDocumentType::CreateDocument() {
  auto* pCreate = rLibrary.GetFunctionAs<CreateDocumentEntry>(rTypeInfo.pDocumentEntry);
  return pCreate ? pCreate() : nullptr;
}

void* TlvDocumentType::CreateCompound(JoObject** ppObject) {
  DocumentShell* pDocument = CreateDocument();
  if (ppObject) *ppObject = pDocument;
  return pDocument;
}

DocumentShell* TlvDocumentType::CreateObject(uint16_t nMode) {
  auto* pCreate = rLibrary.GetFunctionAs<CreateObjectEntry>(rTypeInfo.pObjectEntry);
  return pCreate ? pCreate(nMode) : nullptr;
}

// Every version but 3450 gets the 4.0 id, so the 0 that GetVersion answers for a foreign id leads
// to the 4.0 id, not back to the foreign one.
const GlobalName& TlvDocumentType::GetClassId(uint16_t nVersion) const {
  return nVersion == TLV_FORMAT_VERSION_30 ? rTypeInfo.aClassId30 : rTypeInfo.aClassId40;
}

uint16_t TlvDocumentType::GetVersion(const GlobalName& rClassId) const {
  if (rClassId == rTypeInfo.aClassId40) return TLV_FORMAT_VERSION_40;
  if (rClassId == rTypeInfo.aClassId30) return TLV_FORMAT_VERSION_30;
  return 0;
}

void TlvDocumentType::RegisterFilters(DocumentFactory& rFactory) const {
  for (const TlvFilterRow& r : rTypeInfo.aFilters) {
    // A row without an exchange format passes 0 and registers nothing with the clipboard.
    const uint32_t nFormat =
        r.pExchangeFormat ? Clipboard::RegisterFormat(String(r.pExchangeFormat)) : 0;
    DocumentFilter* pFilter =
        rFactory.AddFilter(String(r.pName), String(r.pWildcard), r.nFlags, nFormat,
                           String(r.pTypeName), String(r.pUserText), r.nNumber,
                           String(r.pText1), String());
    if (pFilter && rTypeInfo.pFilterDetect) pFilter->SetDetectFunction(rTypeInfo.pFilterDetect);
  }
  if (rTypeInfo.pTypeFile) rFactory.SetTypeFile(String(rTypeInfo.pTypeFile));
}
