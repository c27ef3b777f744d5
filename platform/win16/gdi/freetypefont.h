// Real fonts for the host: the Windows faces of the catalogue mapped through fontconfig onto
// installed metric-compatible outlines (Liberation, then DejaVu), read with FreeType. Metrics
// come from the fonts' design units, never from the hinter, so they do not vary with
// FreeType's version or settings; glyphs are rendered unhinted in one bit per pixel, as
// Windows 3.1 drew them without smoothing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "gdi/fontprovider.h"

namespace win16::gdi {

struct HostFontLibrary;
struct HostFontFile;

class FreeTypeFontProvider : public FontProvider {
 public:
  // Null when FreeType or fontconfig cannot start or no face of ours maps to a file.
  static std::unique_ptr<FreeTypeFontProvider> Make();
  ~FreeTypeFontProvider() override;

  const std::vector<FontFace>& Faces() const override;
  std::unique_ptr<RealizedFont> Realize(size_t face, const LOGFONT& lf, INT dpi) const override;

  // The installed file a face and style map to; empty when none. Tests use it to skip.
  std::string HostFile(size_t face, bool bold, bool italic) const;

 private:
  struct HostMatch {
    std::string path;
    bool slanted = false;
  };
  explicit FreeTypeFontProvider(std::shared_ptr<HostFontLibrary> library);
  HostMatch Find(size_t face, bool bold, bool italic) const;
  std::shared_ptr<HostFontFile> Open(const std::string& path) const;

  std::shared_ptr<HostFontLibrary> library_;
  mutable std::map<std::string, std::shared_ptr<HostFontFile>> files_;
};

}  // namespace win16::gdi
