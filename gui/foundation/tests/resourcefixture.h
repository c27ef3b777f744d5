// The library fixture for the resource tests: the program's resources and resource libraries
// are compiled from resource sources into a module folder of the test's own; the application
// records the exceptions it is told of.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compiler.h"
#include "foundation/foundationdata.h"
#include "foundation/resourcemanager.h"
#include "libraryfixture.h"
#include "win16.h"

namespace restest {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "restest-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline std::vector<uint8_t> Compile(const std::string& source) {
  std::vector<uint8_t> container;
  std::string error;
  EXPECT_TRUE(rescomp::Compile(source, container, error)) << error;
  return container;
}

// The module folder, made before the machine that is given it.
struct ModuleFolder {
  TempFolder folder;
};

class ResourceTest : protected ModuleFolder, public LibraryTest {
 protected:
  ResourceTest() : LibraryTest(Config()) {}
  void SetUp() override {
    LibraryTest::SetUp();
    nBaseBlocks = win16::GlobalBlockCount();
  }

  win16::MachineConfig Config() {
    win16::MachineConfig c;
    c.moduleDir = folder.path;
    return c;
  }

  // The program's own resources.
  void SetProgramResources(const std::string& source) {
    std::vector<win16::ContainerResource> resources;
    ASSERT_TRUE(win16::ReadResourceContainer(Compile(source), resources));
    ASSERT_TRUE(win16::SetModuleResources(GetFoundationData()->hInstance, resources));
  }
  // A resource library STEM.DLL in the module folder.
  void WriteLibrary(const std::string& stem, const std::vector<uint8_t>& container) {
    std::ofstream(folder.path / (stem + ".res"), std::ios::binary)
        .write(reinterpret_cast<const char*>(container.data()),
               static_cast<std::streamsize>(container.size()));
  }
  void WriteLibrary(const std::string& stem, const std::string& source) {
    WriteLibrary(stem, Compile(source));
  }

  win16::DWORD nBaseBlocks = 0;
};

}  // namespace restest
