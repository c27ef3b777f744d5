// ModuleResources: the second interface of a module, through which its users reach the
// module's own resource file.
#pragma once

class ResourceManager;

class ModuleResources {
 public:
  virtual ~ModuleResources();
  virtual ResourceManager* GetResourceManager() const = 0;
};
