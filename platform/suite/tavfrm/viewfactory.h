// ViewFactory: how a document factory's documents get one kind of view: the view's creation
// function, the function that sets up the view's class (its interface, called once before the
// first view is made), the view id and its title, for the module whose library holds them.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"

class Module;
class ViewFrame;
class ViewShell;

// Makes a view shell on the frame (whose document it shows), given the view it replaces (null
// for none); null when it cannot.
using ViewCreateFunc = ViewShell* (*)(ViewFrame* pFrame, ViewShell* pOldView);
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

  // Sets the class up on the first call, then makes the view; null when it makes none.
  ViewShell* CreateView(ViewFrame* pFrame, ViewShell* pOldView);

 private:
  Module* pOwner;
  ViewCreateFunc pCreateFunc;
  ViewInitFunc pInitFunc;
  uint16_t nId;
  ResourceId aTitle;
  bool bInitDone = false;
};
