// Module: a library's part of the application: a shell for the library's slots, with the
// library's resource manager (the second interface, ModuleResources) and its document
// factories. A stub stands for a library not loaded yet: its Load loads the library and answers
// the real module; the base answers itself.
//
// What is registered for a module (its interfaces, view factories and child windows) refers to
// the library's code and tables, so the module's end withdraws all of it from the application:
// after the module is gone, nothing of the application points into the library any more.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "tavfrm/moduleresources.h"
#include "tavfrm/shell.h"

class DocumentFactory;
class Request;
class ResourceManager;

class Module : public Shell, public ModuleResources {
 public:
  // Takes the resource manager (null: none); the factories, up to a null, stay their owners'.
  Module(ResourceManager* pResources, uint16_t nValue,
         std::initializer_list<DocumentFactory*> aFactories = {});
  ~Module() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The loaded module; the base is loaded already.
  virtual Module* Load();
  // Called by users of Load when they are done with what they loaded; the base does nothing.
  virtual void EndUse();

  // Runs the slot of the module's interfaces with the module as its shell; false when they
  // hold no such slot.
  bool ExecuteModuleSlot(Request& rRequest, uint16_t nFlags = 0);

  ResourceManager* GetResourceManager() const override { return pResourceManager.get(); }
  uint16_t GetValue() const { return nModuleValue; }
  uint16_t GetFactoryCount() const { return static_cast<uint16_t>(aDocumentFactories.size()); }
  DocumentFactory* GetFactory(uint16_t nPos) const;

 private:
  std::unique_ptr<ResourceManager> pResourceManager;
  uint16_t nModuleValue;
  std::vector<DocumentFactory*> aDocumentFactories;
};
