// The machine's modules: the programs of its tasks, code modules and resource libraries, with
// their usage counts and the resources found and loaded from them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win16/kernel.h"
#include "win16/machine.h"

namespace win16 {

// A numeric resource name or type: packed in the pointer, or "#digits".
bool NumericName(LPCSTR name, WORD& value);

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

  // The module of a module or instance handle (0: the current task's program); 0 for none.
  HMODULE ModuleHandleOf(HINSTANCE hInstance);
  // What the other families made of a module's resources (icons, cursors) goes with it: a
  // watcher is told when a module's last user frees it. Watchers are states made after the
  // table, so they end before it, and remove themselves.
  int AddFreeWatcher(std::function<void(HMODULE)> onFree);
  void RemoveFreeWatcher(int watcher);

 private:
  struct Module {
    std::string stem;
    std::string extension;  // as LoadLibrary was given it, ".DLL" when none
    bool program = false;
    INT usage = 0;
    void* library = nullptr;  // dlopen handle of a code module
    const ExportTable* exports = nullptr;
    std::vector<HINSTANCE> imports;  // what loading the module loaded with it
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
  HINSTANCE LoadModule(LPCSTR name);
  HMODULE NewModuleHandle();
  bool LoadImports(HMODULE h);
  void ReadResources(Module& module);
  void DropResources(HMODULE module);

  Machine& machine_;
  std::map<HMODULE, Module> modules_;
  std::map<HRSRC, ResourceInfo> resources_;
  HMODULE nextModule_ = 0x4000;
  HRSRC nextResource_ = 0x0100;
  std::map<int, std::function<void(HMODULE)>> watchers_;
  int nextWatcher_ = 1;
};

}  // namespace win16
