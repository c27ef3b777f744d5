// DocumentFactory: one kind of document of the application, by its name ("Query"), with the
// view factories of its views in the order they were added (the first is the default view).
// It is known to the application from its making to its end, so that a module's end can take
// the module's views out of every factory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kutils/string.h"
#include "tavfrm/viewfactory.h"

class FrameworkRegistry;
class Module;

class DocumentFactory {
 public:
  // Known to the current application's registry, when there is one.
  explicit DocumentFactory(const String& rName = String());
  DocumentFactory(const DocumentFactory&) = delete;
  DocumentFactory& operator=(const DocumentFactory&) = delete;
  ~DocumentFactory();

  const String& GetName() const { return aName; }
  void SetName(const String& rName) { aName = rName; }

  // Takes the view factory; null adds nothing.
  void AddViewFactory(ViewFactory* pFactory);
  uint16_t GetViewFactoryCount() const { return static_cast<uint16_t>(aViews.size()); }
  ViewFactory* GetViewFactory(uint16_t nPos) const;
  ViewFactory* FindViewFactory(uint16_t nViewId) const;
  // Removes and deletes those made for the module; answers how many.
  uint16_t RemoveViewFactories(const Module* pModule);

 private:
  friend class FrameworkRegistry;
  String aName;
  std::vector<std::unique_ptr<ViewFactory>> aViews;
  FrameworkRegistry* pRegistry = nullptr;
};
