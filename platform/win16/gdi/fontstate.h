// The fonts of one machine: the provider its configuration chose, and the fonts realised so
// far, shared by every DC and font object that asks for the same thing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "gdi/fontprovider.h"
#include "win16/machine.h"

namespace win16::gdi {

struct FontState : MachineState {
  explicit FontState(Machine& machine);
  ~FontState() override;

  const FontProvider& Provider() const { return *provider_; }
  // Whether the provider is the installed fonts' rather than the test font's.
  bool InstalledFonts() const { return installed_; }
  // The realised font for a LOGFONT whose sizes are in device units, on a device of the given
  // vertical resolution. Never null: a face that cannot be realised falls back to the test font.
  std::shared_ptr<const RealizedFont> Realize(const LOGFONT& lf, INT dpi);

 private:
  std::unique_ptr<FontProvider> provider_;
  std::unique_ptr<FontProvider> fallback_;
  bool installed_ = false;
  std::map<std::string, std::shared_ptr<const RealizedFont>> cache_;
};

// The font state of the current machine; null when no machine is alive.
FontState* Fonts();

}  // namespace win16::gdi
