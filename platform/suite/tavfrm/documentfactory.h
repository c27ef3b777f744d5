// DocumentFactory: one kind of document of the application. It has two names: the factory's
// own ("PlwChartDocShell", often empty) and the short name it is initialised with ("Query",
// "plotwell4"), by either of which the application finds it. It makes the kind's documents
// with its creation function and a creation mode, and keeps:
// - the view factories of its views in the order they were added (the first is the default
//   view); a module's end takes the module's views out of every factory;
// - its filters, the file formats its documents are read from: registered by its
//   filter-registration function the first time anything asks for them, reached by position
//   (1 is the first), by name and by variant number, and detected from a medium's bytes by
//   the detection functions of the factory and of its filters;
// - the class factory of its documents in the compound-object library (class id, name and the
//   function that makes a document as a compound object), which the owner attaches below the
//   library's factory of documents and registers;
// - the application name, factory id and type file the owner gives it.
// It is known to the application from its making to its end.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "jofactory.h"
#include "kutils/globalname.h"
#include "kutils/string.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/viewfactory.h"

class DocumentShell;
class FrameworkRegistry;
class Medium;
class Module;

// Creation modes of documents: one the user opens; one embedded in another document; one the
// framework loads for itself, shown in no frame.
constexpr uint16_t DOCUMENT_CREATE_STANDARD = 0;
constexpr uint16_t DOCUMENT_CREATE_EMBEDDED = 1;
constexpr uint16_t DOCUMENT_CREATE_INTERNAL = 2;

// Makes a new document in the creation mode; null when it cannot.
using DocumentCreateFunc = DocumentShell* (*)(uint16_t nMode);
// Adds the factory's filters (AddFilter) and sets what goes with them.
using FilterRegisterFunc = void (*)(DocumentFactory& rFactory);

class DocumentFactory {
 public:
  // Known to the current application's registry, when there is one.
  explicit DocumentFactory(const String& rName = String());
  DocumentFactory(const GlobalName& rClassId, const String& rName, JoCreateFunction pObjectCreate);
  DocumentFactory(const DocumentFactory&) = delete;
  DocumentFactory& operator=(const DocumentFactory&) = delete;
  ~DocumentFactory();

  const String& GetName() const { return aName; }
  void SetName(const String& rName) { aName = rName; }
  // By its own name or its short name, letter case ignored.
  bool IsNamed(const String& rName) const;

  // The short name, the factory's flags, the creation function of its documents and its
  // number among the owner's factories.
  void Init(const String& rShortName, uint32_t nNewFlags, DocumentCreateFunc pCreate,
            uint16_t nNewNumber);
  const String& GetShortName() const { return aShortName; }
  uint32_t GetFlags() const { return nFlags; }
  uint16_t GetNumber() const { return nNumber; }
  DocumentCreateFunc GetCreateFunc() const { return pCreateFunc; }
  // A new document; null without creation function or when it makes none.
  DocumentShell* CreateDocument(uint16_t nMode) const;

  // Takes the view factory; null adds nothing.
  void AddViewFactory(ViewFactory* pFactory);
  uint16_t GetViewFactoryCount() const { return static_cast<uint16_t>(aViews.size()); }
  ViewFactory* GetViewFactory(uint16_t nPos) const;
  ViewFactory* FindViewFactory(uint16_t nViewId) const;
  // Removes and deletes those made for the module; answers how many.
  uint16_t RemoveViewFactories(const Module* pModule);

  void SetFilterRegistration(FilterRegisterFunc pFunc) { pRegisterFilters = pFunc; }
  // A filter with the nine fields, at the end; null when memory runs out.
  DocumentFilter* AddFilter(const String& rName, const String& rWildcard, uint16_t nFilterFlags,
                            uint32_t nFormatId, const String& rTypeName,
                            const String& rUserText, uint16_t nFilterNumber,
                            const String& rText1, const String& rText2);
  uint16_t GetFilterCount();
  // Position 1 is the first filter; null past the last.
  DocumentFilter* GetFilter(uint16_t nPos);
  DocumentFilter* FindFilter(const String& rName);
  // The first filter of the variant number (DocumentFilter::GetVariant).
  DocumentFilter* GetFilterByNumber(uint16_t nVariant);
  // The detection of the factory's filter list, asked before the filters' own.
  void SetDetectFunction(FilterDetectFunc pFunc) { pDetect = pFunc; }
  FilterDetectFunc GetDetectFunction() const { return pDetect; }

  void SetApplicationName(const String& rName) { aApplicationName = rName; }
  const String& GetApplicationName() const { return aApplicationName; }
  void SetFactoryId(uint16_t nId) { nFactoryId = nId; }
  uint16_t GetFactoryId() const { return nFactoryId; }
  void SetTypeFile(const String& rFile) { aTypeFile = rFile; }
  const String& GetTypeFile() const { return aTypeFile; }

  // The class factory of the documents in the compound-object library.
  JoFactory& GetClassFactory() { return aClassFactory; }
  const GlobalName& GetClassId() const { return aClassFactory.GetClassId(); }
  void PutSuperClass(const JoFactory* pBase) { aClassFactory.PutSuperClass(pBase); }
  void RegisterClass() { aClassFactory.Register(); }

  // Which filter of the factories reads the medium: URLs that name no file by the URL
  // patterns of the filters' data objects; files by the detection functions of the factories
  // and filters in order (the medium's stream is put back to its start before each), then,
  // for filters that have none, by their wildcards. 0 with the filter, or the first code a
  // detection answered other than FILTER_WRONG_FORMAT (the medium's own error for a medium
  // that has one), else FILTER_WRONG_FORMAT.
  static uint32_t Detect(std::span<DocumentFactory* const> aFactories, Medium& rMedium,
                         const DocumentFilter*& rpFilter);

 private:
  friend class FrameworkRegistry;
  void RegisterFilters();

  String aName;
  String aShortName;
  uint32_t nFlags = 0;
  uint16_t nNumber = 0;
  DocumentCreateFunc pCreateFunc = nullptr;
  std::vector<std::unique_ptr<ViewFactory>> aViews;
  FilterRegisterFunc pRegisterFilters = nullptr;
  bool bFiltersRegistered = false;
  std::vector<std::unique_ptr<DocumentFilter>> aFilters;
  FilterDetectFunc pDetect = nullptr;
  String aApplicationName;
  uint16_t nFactoryId = 0;
  String aTypeFile;
  JoFactory aClassFactory;
  FrameworkRegistry* pRegistry = nullptr;
};
