// The machine's modules: the programs of its tasks, code modules and resource libraries, with
// their usage counts and the resources found and loaded from them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win16/kernel.h"
#include "win16/machine.h"

namespace win16 {

class ModuleTable : public MachineState {
 public:
  explicit ModuleTable(Machine& machine);
  ~ModuleTable() override;

  static ModuleTable* Current();

  HINSTANCE Load(LPCSTR name);
  void Free(HINSTANCE hInstance);
  FARPROC ProcAddress(HINSTANCE hInstance, LPCSTR name);
  HMODULE Handle(LPCSTR name);
  INT FileName(HINSTANCE hInstance, LPSTR buffer, INT size);
  INT Usage(HINSTANCE hInstance);

  HRSRC FindResource(HINSTANCE hInstance, LPCSTR name, LPCSTR type);
  HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
  DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);
  BOOL FreeResource(HGLOBAL hResData);
  bool SetResources(HINSTANCE hInstance, std::vector<ContainerResource> resources);

 private:
  struct Module {
    std::string stem;
    std::string extension;  // as LoadLibrary was given it, ".DLL" when none
    bool program = false;
    INT usage = 0;
    void* library = nullptr;  // dlopen handle of a code module
    const ExportTable* exports = nullptr;
    bool resourcesRead = false;
    std::vector<ContainerResource> resources;
  };
  struct ResourceInfo {
    HMODULE module = 0;
    size_t index = 0;
    HGLOBAL loaded = 0;
    UINT loadCount = 0;
  };

  // The module of a module handle or of an instance handle (a task's for its program);
  // 0 names the current task's program.
  Module* ModuleOf(HINSTANCE hInstance, HMODULE* handle = nullptr);
  HMODULE ProgramModule(const std::string& moduleName);
  HMODULE NewModuleHandle();
  void ReadResources(Module& module);
  void DropResources(HMODULE module);

  Machine& machine_;
  std::map<HMODULE, Module> modules_;
  std::map<HRSRC, ResourceInfo> resources_;
  HMODULE nextModule_ = 0x4000;
  HRSRC nextResource_ = 0x0100;
};

}  // namespace win16
