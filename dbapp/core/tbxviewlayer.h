// TbxViewLayer: what the layers above the core give the database module when the library
// starts: the registrations of the six database views (each view's factory goes to the
// module's "Query" or "Table" document factory, and each view shell's slot interface to the
// framework, with the module as its parent) and the services the core calls up to. The
// library's start walks the registrations in order; a test gives fakes.
#pragma once

#include <span>

class TbxBrowseWindowFactory;
class TbxParameterPrompt;
class TbxQueryViewAccess;
class TbxQueryDesignAccess;

// Reaches the module through application data slot 23.
using TbxRegisterFunc = void (*)();

struct TbxViewLayer {
  // The view factories, in the order of their view ids: 12229, 12228, 12220 (query SQL text,
  // design, browse), 12235, 12236, 12237 (table browse, design, index design).
  std::span<const TbxRegisterFunc> aViewFactories;
  // The view shells' interfaces, in the order of their ids: 361, 362, 363 (query SQL text,
  // design, browse), 365, 366, 367 (table design, browse, index design).
  std::span<const TbxRegisterFunc> aViewInterfaces;
  TbxParameterPrompt* pParameterPrompt = nullptr;
  TbxQueryViewAccess* pQueryViews = nullptr;
  TbxBrowseWindowFactory* pBrowseWindows = nullptr;
  TbxQueryDesignAccess* pQueryDesign = nullptr;
};
