// FrameworkRegistry: what the application was given to keep: slot interfaces by id (the newest
// of an id answers), the document factories that exist, child windows, URL handlers and URL
// patterns (the first registered that matches answers), object factories by class id, and the
// data sources by title and file. The interfaces and URL handlers belong to it; factories
// and records stay their owners'.
//
// WithdrawModule takes out every interface, view factory and child window registered for a
// module, and the interfaces that extend one taken out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/globalname.h"
#include "kutils/string.h"
#include "tavfrm/childwindowregistration.h"
#include "tavfrm/urlpattern.h"

class DocumentFactory;
class DocumentFilter;
class Medium;
class Module;
class SlotInterface;
class TypedObject;
class UrlHandler;

// Makes a new object of a class registered by class id; null when it cannot.
using ObjectFactoryFunc = TypedObject* (*)();

class FrameworkRegistry {
 public:
  FrameworkRegistry();
  FrameworkRegistry(const FrameworkRegistry&) = delete;
  FrameworkRegistry& operator=(const FrameworkRegistry&) = delete;
  ~FrameworkRegistry();

  // Null registers nothing.
  void RegisterInterface(std::unique_ptr<SlotInterface> pInterface);
  // Deletes it; false when it was not registered.
  bool UnregisterInterface(const SlotInterface* pInterface);
  SlotInterface* FindInterface(uint16_t nId) const;
  uint16_t GetInterfaceCount() const { return static_cast<uint16_t>(aInterfaces.size()); }

  void AddDocumentFactory(DocumentFactory& rFactory);
  void RemoveDocumentFactory(DocumentFactory& rFactory);
  // By its name or short name, letter case ignored; null when none.
  DocumentFactory* FindDocumentFactory(const String& rName) const;
  DocumentFactory* GetDocumentFactory(uint16_t nPos) const {
    return nPos < aDocumentFactories.size() ? aDocumentFactories[nPos] : nullptr;
  }
  // The filter of the factories, in the order they were made, that reads the medium
  // (DocumentFactory::Detect).
  uint32_t DetectDocument(Medium& rMedium, const DocumentFilter*& rpFilter) const;
  uint16_t GetDocumentFactoryCount() const {
    return static_cast<uint16_t>(aDocumentFactories.size());
  }

  // A second registration of an id replaces the first.
  void RegisterChildWindow(Module* pModule, const ChildWindowRegistration& rRegistration);
  const ChildWindowRegistration* FindChildWindow(uint16_t nId) const;
  // Whether the child window of the id was registered for the module.
  bool IsChildWindowOf(uint16_t nId, const Module& rModule) const;
  uint16_t GetChildWindowCount() const { return static_cast<uint16_t>(aChildWindows.size()); }

  // Null registers nothing.
  void RegisterUrlHandler(std::unique_ptr<UrlHandler> pHandler);
  const UrlHandler* FindUrlHandler(const String& rUrl) const;
  void RegisterUrlPattern(UrlEntryCreateFunc pCreate, const String& rPattern);
  const UrlPattern* FindUrlPattern(const String& rUrl) const;
  uint16_t GetUrlPatternCount() const { return static_cast<uint16_t>(aUrlPatterns.size()); }
  // In the order registered; null past the end.
  const UrlPattern* GetUrlPattern(uint16_t n) const {
    return n < aUrlPatterns.size() ? &aUrlPatterns[n] : nullptr;
  }

  // A second registration of a class id replaces the first.
  void RegisterObjectFactory(ObjectFactoryFunc pCreate, const GlobalName& rClassId);
  ObjectFactoryFunc FindObjectFactory(const GlobalName& rClassId) const;
  uint16_t GetObjectFactoryCount() const { return static_cast<uint16_t>(aFactories.size()); }

  // A data source known by a title and the file that holds it; a title registered again gets
  // the new file.
  void RegisterDataSource(const String& rTitle, const String& rFile);
  void UnregisterDataSource(const String& rTitle);
  // The part of rName before cSeparator (all of it when there is none) names a data source by
  // its title or its file, in any letter case: it becomes the registered title (bToTitle) or
  // file; the rest stays. A name of no registered data source comes back as it is.
  String ConvertDataSourceName(bool bToTitle, const String& rName, char cSeparator) const;

  void WithdrawModule(const Module& rModule);
  // What is registered for the module: interfaces, view factories and child windows.
  uint32_t CountModuleRegistrations(const Module* pModule) const;

 private:
  struct ModuleChildWindow {
    const Module* pModule;
    ChildWindowRegistration aRegistration;
  };
  struct ObjectFactory {
    ObjectFactoryFunc pCreate;
    GlobalName aClassId;
  };
  struct DataSource {
    String aTitle;
    String aFile;
  };

  std::vector<std::unique_ptr<SlotInterface>> aInterfaces;  // in registration order
  std::vector<DocumentFactory*> aDocumentFactories;
  std::vector<ModuleChildWindow> aChildWindows;
  std::vector<std::unique_ptr<UrlHandler>> aUrlHandlers;
  std::vector<UrlPattern> aUrlPatterns;
  std::vector<ObjectFactory> aFactories;
  std::vector<DataSource> aDataSources;
};
