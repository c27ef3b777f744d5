// TlvDocumentType: the chart, formula or image document type that the office module presents
// to the framework while the type's library is not loaded: the document factory (class id of
// format 4.0, factory name, short name, filters in order with their exchange formats), the
// mapping of class ids to format versions, and the creation functions, which call the
// library's entries through the type's bridge and give null without them.
//
// The factory is made on the first request and kept here, so that it outlives the stub (the
// library's module takes it over with HandOver) and goes when the type is uninstalled, after
// the library. The stub's factory field points to it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "kutils/globalname.h"
#include "tavfrm/documentfactory.h"

class DocumentShell;
class TlvDllBridge;

// The file format versions of the types.
constexpr uint16_t TLV_FORMAT_VERSION_40 = 3580;
constexpr uint16_t TLV_FORMAT_VERSION_30 = 3450;

// One filter of a type, as the factory registers it; a null format name registers none.
struct TlvFilterRow {
  const char* pName;
  const char* pWildcard;
  uint16_t nFlags;
  const char* pExchangeFormat;
  const char* pTypeName;
  const char* pUserText;
  uint16_t nNumber;
  const char* pText1;
};

struct TlvDocumentTypeInfo {
  GlobalName aClassId40;
  GlobalName aClassId30;
  const char* pFactoryName;
  const char* pShortName;
  uint16_t nNumber;
  const char* pDocumentEntry;  // no arguments
  const char* pObjectEntry;    // one 16-bit argument
  const char* pTypeFile;       // null: none
  std::span<const TlvFilterRow> aFilters;
  FilterDetectFunc pFactoryDetect;  // the factory's detection; null: none
  FilterDetectFunc pFilterDetect;   // set on every filter; null: none
};

// The plain functions the framework calls for a type: its factory's compound-object creation,
// object creation and filter registration (MakeTlvTypeHooks binds them to one type).
struct TlvTypeHooks {
  JoCreateFunction pCreateCompound;
  DocumentCreateFunc pCreateObject;
  FilterRegisterFunc pRegisterFilters;
};

class TlvDocumentType {
 public:
  TlvDocumentType(const TlvDocumentTypeInfo& rInfo, TlvDllBridge& rBridge,
                  const TlvTypeHooks& rHooks);
  TlvDocumentType(const TlvDocumentType&) = delete;
  TlvDocumentType& operator=(const TlvDocumentType&) = delete;
  ~TlvDocumentType();

  const TlvDocumentTypeInfo& GetInfo() const { return rTypeInfo; }
  // The factory, made on the first call (null when memory runs out; the next call tries again).
  DocumentFactory* GetFactory();
  // Initialises the factory with short name, value 5, the object creation and the number, sets
  // its filter registration and registers its class; null when there is no factory.
  DocumentFactory* InitFactory();
  // Fills the loaded module's empty factory field with this type's factory; answers the field.
  DocumentFactory* HandOver(DocumentFactory*& rField);
  // The factory goes (the type is uninstalled).
  void ReleaseFactory();

  // The library's document creation entry (no arguments) and object creation entry.
  DocumentShell* CreateDocument();
  // The document of the creation entry as a compound object (null without one).
  void* CreateCompound(JoObject** ppObject);
  DocumentShell* CreateObject(uint16_t nMode);

  // The class id of format 3.0 for version 3450, else the 4.0 one; the version of a class id,
  // 0 for another.
  const GlobalName& GetClassId(uint16_t nVersion) const;
  uint16_t GetVersion(const GlobalName& rClassId) const;

  // Adds the type's filters to the factory in order, each exchange format registered first.
  void RegisterFilters(DocumentFactory& rFactory) const;

 private:
  const TlvDocumentTypeInfo& rTypeInfo;
  TlvDllBridge& rLibrary;
  TlvTypeHooks aHooks;
  std::unique_ptr<DocumentFactory> pFactory;
};

template <TlvDocumentType& (*GetType)()>
TlvTypeHooks MakeTlvTypeHooks() {
  return TlvTypeHooks{
      [](JoObject** ppObject) -> void* { return GetType().CreateCompound(ppObject); },
      [](uint16_t nMode) { return GetType().CreateObject(nMode); },
      [](DocumentFactory& rFactory) { GetType().RegisterFilters(rFactory); }};
}
