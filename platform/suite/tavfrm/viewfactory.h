// ViewFactory: how a document factory's documents get one kind of view: the view's creation
// function, the function that sets up the view's class (its interface), the view id and its
// title, for the module whose library holds them.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"

class Module;
class Shell;

// Makes a view shell for the document shell; null when it cannot.
using ViewCreateFunc = Shell* (*)(Shell* pDocument);
using ViewInitFunc = void (*)();

class ViewFactory {
 public:
  ViewFactory(Module* pModule, ViewCreateFunc pCreate, ViewInitFunc pInit, uint16_t nViewId,
              const ResourceId& rTitle);

  Module* GetModule() const { return pOwner; }
  ViewCreateFunc GetCreateFunc() const { return pCreateFunc; }
  ViewInitFunc GetInitFunc() const { return pInitFunc; }
  uint16_t GetViewId() const { return nId; }
  const ResourceId& GetTitle() const { return aTitle; }

 private:
  Module* pOwner;
  ViewCreateFunc pCreateFunc;
  ViewInitFunc pInitFunc;
  uint16_t nId;
  ResourceId aTitle;
};
