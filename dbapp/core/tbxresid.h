// TbxResId: the id of a resource in the database module's own resource file, bound to the
// resource manager that the framework made for the module in application data slot 23. The
// manager is taken each time an id is made; without a module in the slot the id is bound to
// no manager (so it reads from the current one), which is why only code that runs while the
// module is loaded makes these ids.
#pragma once

#include <cstdint>

#include "foundation/resourceid.h"

class ResourceManager;

class TbxResId : public ResourceId {
 public:
  explicit TbxResId(uint16_t nNewId);

  // The module's resource manager; null when no module is in the slot or it has none.
  static ResourceManager* GetModuleResourceManager();
};
