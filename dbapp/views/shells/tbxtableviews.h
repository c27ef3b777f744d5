// TbxTableViews: the registrations of the table document's three views, in the order the
// library's start calls them: the view factories of the browse, table design and index design
// views (12235, 12236, 12237) on the module's "Table" document factory, and their interfaces
// (365, 366, 367).
#pragma once

#include <span>

#include "core/tbxviewlayer.h"

class TbxTableViews {
 public:
  static std::span<const TbxRegisterFunc> GetViewFactories();
  static std::span<const TbxRegisterFunc> GetViewInterfaces();
};
