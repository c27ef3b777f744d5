// The library fixture for the resource tests: the program's resources and resource libraries
// are compiled from resource sources into a module folder of the test's own; the application
// records the exceptions it is told of.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "compiler.h"
#include "foundation/foundationdata.h"
#include "foundation/resourcemanager.h"
#include "foundation/windowtype.h"
#include "libraryfixture.h"
#include "win16.h"

namespace restest {

// Owns a new folder below the system's temporary directory and removes it with all its content at
// the end. Keep one holder for each folder: a copy would remove it when the copy goes.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "restest-XXXXXX").string();
    // mkdtemp writes the unique name over the six X in place, hence the writable string. If it
    // fails, path stays empty.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    // With an error code remove_all reports failure there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The resource classes by their names, for the sources of the tests: "resource Brush 1",
// "embed Color 0", "child PushButton 5" stand for the class's number.
inline std::string WithTypeNumbers(const std::string& source) {
  // Built once and kept for later calls. Names must match exactly, case included.
  static const std::map<std::string, WindowType> aTypes = {
      {"Application", WindowType::Application},
      {"Generic", WindowType::Generic},
      {"String", WindowType::String},
      {"Icon", WindowType::Icon},
      {"Bitmap", WindowType::Bitmap},
      {"Pointer", WindowType::Pointer},
      {"Brush", WindowType::Brush},
      {"Color", WindowType::Color},
      {"Font", WindowType::Font},
      {"Pen", WindowType::Pen},
      {"MapMode", WindowType::MapMode},
      {"Accelerator", WindowType::Accelerator},
      {"AcceleratorItem", WindowType::AcceleratorItem},
      {"Menu", WindowType::Menu},
      {"MenuItem", WindowType::MenuItem},
      {"OutputDevice", WindowType::OutputDevice},
      {"KeyCode", WindowType::KeyCode},
      {"Time", WindowType::Time},
      {"Date", WindowType::Date},
      {"International", WindowType::International},
      {"Image", WindowType::Image},
      {"ImageList", WindowType::ImageList},
      {"MessageDialog", WindowType::MessageDialog},
      {"InfoMessageDialog", WindowType::InfoMessageDialog},
      {"WarningMessageDialog", WindowType::WarningMessageDialog},
      {"ErrorMessageDialog", WindowType::ErrorMessageDialog},
      {"QueryMessageDialog", WindowType::QueryMessageDialog},
      {"Window", WindowType::Window},
      {"WorkWindow", WindowType::WorkWindow},
      {"MdiWorkWindow", WindowType::MdiWorkWindow},
      {"FloatingWindow", WindowType::FloatingWindow},
      {"Dialog", WindowType::Dialog},
      {"ModelessDialog", WindowType::ModelessDialog},
      {"ModalDialog", WindowType::ModalDialog},
      {"FileDialog", WindowType::FileDialog},
      {"NotifyFileDialog", WindowType::NotifyFileDialog},
      {"PrinterSetupDialog", WindowType::PrinterSetupDialog},
      {"PrintDialog", WindowType::PrintDialog},
      {"ColorDialog", WindowType::ColorDialog},
      {"FontDialog", WindowType::FontDialog},
      {"Control", WindowType::Control},
      {"Button", WindowType::Button},
      {"PushButton", WindowType::PushButton},
      {"OKButton", WindowType::OKButton},
      {"CancelButton", WindowType::CancelButton},
      {"HelpButton", WindowType::HelpButton},
      {"ImageButton", WindowType::ImageButton},
      {"MenuButton", WindowType::MenuButton},
      {"MoreButton", WindowType::MoreButton},
      {"SpinButton", WindowType::SpinButton},
      {"RadioButton", WindowType::RadioButton},
      {"ImageRadioButton", WindowType::ImageRadioButton},
      {"CheckBox", WindowType::CheckBox},
      {"TriStateBox", WindowType::TriStateBox},
      {"Edit", WindowType::Edit},
      {"MultiLineEdit", WindowType::MultiLineEdit},
      {"ComboBox", WindowType::ComboBox},
      {"ListBox", WindowType::ListBox},
      {"MultiListBox", WindowType::MultiListBox},
      {"FixedText", WindowType::FixedText},
      {"FixedLine", WindowType::FixedLine},
      {"FixedBitmap", WindowType::FixedBitmap},
      {"FixedImage", WindowType::FixedImage},
      {"FixedIcon", WindowType::FixedIcon},
      {"GroupBox", WindowType::GroupBox},
      {"ScrollBar", WindowType::ScrollBar},
      {"ScrollBarBox", WindowType::ScrollBarBox},
      {"Splitter", WindowType::Splitter},
      {"SplitWindow", WindowType::SplitWindow},
      {"SpinField", WindowType::SpinField},
      {"PatternField", WindowType::PatternField},
      {"NumericField", WindowType::NumericField},
      {"MetricField", WindowType::MetricField},
      {"CurrencyField", WindowType::CurrencyField},
      {"DateField", WindowType::DateField},
      {"TimeField", WindowType::TimeField},
      {"PatternBox", WindowType::PatternBox},
      {"NumericBox", WindowType::NumericBox},
      {"MetricBox", WindowType::MetricBox},
      {"CurrencyBox", WindowType::CurrencyBox},
      {"DateBox", WindowType::DateBox},
      {"TimeBox", WindowType::TimeBox},
      {"LongCurrencyField", WindowType::LongCurrencyField},
      {"LongCurrencyBox", WindowType::LongCurrencyBox},
      {"ToolBoxItem", WindowType::ToolBoxItem},
      {"ToolBox", WindowType::ToolBox},
      {"DockingWindow", WindowType::DockingWindow},
      {"StatusBar", WindowType::StatusBar},
      {"TabPage", WindowType::TabPage},
      {"TabControl", WindowType::TabControl},
      {"TabDialog", WindowType::TabDialog},
      {"TabPageItem", WindowType::TabPageItem},
      {"StringArray", WindowType::StringArray},
  };
  std::string aText = source;
  // One pass for each keyword, working on the text the pass before has left.
  for (const char* pKeyword : {"resource ", "embed ", "child "}) {
    std::string aOut;
    // aOut holds the finished text, and nAt is the place in aText up to which it has been taken
    // over. aText itself is not touched during a pass, so the positions found in it stay valid.
    size_t nAt = 0;
    for (size_t n = aText.find(pKeyword); n != std::string::npos; n = aText.find(pKeyword, n + 1)) {
      const size_t nName = n + std::strlen(pKeyword);
      // The name runs to the first character that is no letter or digit, so "AcceleratorItem" is
      // looked up whole and not as "Accelerator". The cast is needed because isalnum is undefined
      // for negative values.
      size_t nEnd = nName;
      while (nEnd < aText.size() && std::isalnum(static_cast<unsigned char>(aText[nEnd]))) ++nEnd;
      const auto aFound = aTypes.find(aText.substr(nName, nEnd - nName));
      // An unknown word, or a number written out already, stays as it is. nAt does not move, so
      // the next match or the end of the pass copies it.
      if (aFound == aTypes.end()) continue;
      // For "resource Brush 1", n is 0, nName 9 and nEnd 14: "resource " is copied, the number
      // replaces "Brush", and " 1" follows later from nAt = 14.
      aOut += aText.substr(nAt, nName - nAt);
      aOut += std::to_string(static_cast<uint16_t>(aFound->second));
      nAt = nEnd;
    }
    // Without any match aOut is empty and nAt is 0, so this gives the text back unchanged.
    aText = aOut + aText.substr(nAt);
  }
  return aText;
}

// Compiles a test's source after putting in the class numbers. A failure is recorded with the
// compiler's message but does not stop the test, since gtest's ASSERT macros need a function
// returning void; the caller gets whatever the container then holds.
inline std::vector<uint8_t> Compile(const std::string& source) {
  std::vector<uint8_t> container;
  std::string error;
  EXPECT_TRUE(rescomp::Compile(WithTypeNumbers(source), container, error)) << error;
  return container;
}

// The module folder, made before the machine that is given it.
struct ModuleFolder {
  TempFolder folder;
};

// Bases are constructed in the order listed and destroyed in reverse. ModuleFolder must stay
// first: the folder then exists when Config() puts its path into the configuration for
// LibraryTest, and is removed only after LibraryTest is gone. As a member of this class it would
// come too late.
class ResourceTest : protected ModuleFolder, public LibraryTest {
 protected:
  ResourceTest() : LibraryTest(Config()) {}
  // For derived fixtures that hand LibraryTest a task of their own.
  explicit ResourceTest(const LibraryTestTask& rTask) : LibraryTest(Config(), rTask) {}
  void SetUp() override {
    LibraryTest::SetUp();
    // Counted after the base's SetUp, so blocks taken there belong to the baseline and a test sees
    // only what it adds itself.
    nBaseBlocks = win16::GlobalBlockCount();
  }

  // Runs while the bases are still being constructed, so it may use folder but neither LibraryTest
  // nor nBaseBlocks.
  win16::MachineConfig Config() {
    win16::MachineConfig c;
    c.moduleDir = folder.path;
    return c;
  }

  // The program's own resources.
  void SetProgramResources(const std::string& source) {
    // Call this once SetUp has run, since it needs the instance handle from the foundation data. A
    // failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure.
    std::vector<win16::ContainerResource> resources;
    ASSERT_TRUE(win16::ReadResourceContainer(Compile(source), resources));
    ASSERT_TRUE(win16::SetModuleResources(GetFoundationData()->hInstance, resources));
  }
  // A resource library STEM.DLL in the module folder.
  void WriteLibrary(const std::string& stem, const std::vector<uint8_t>& container) {
    // The file is named STEM.res. Binary mode keeps the bytes unaltered, and the temporary stream
    // closes at the end of the statement, so the file is complete on return.
    std::ofstream(folder.path / (stem + ".res"), std::ios::binary)
        .write(reinterpret_cast<const char*>(container.data()),
               static_cast<std::streamsize>(container.size()));
  }
  // Takes source text, where the overload above writes the given bytes without looking at them.
  void WriteLibrary(const std::string& stem, const std::string& source) {
    WriteLibrary(stem, Compile(source));
  }

  // Global blocks in use when the test body starts; a test compares the later count with it.
  win16::DWORD nBaseBlocks = 0;
};

}  // namespace restest
