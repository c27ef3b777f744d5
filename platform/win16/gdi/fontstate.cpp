#include "gdi/fontstate.h"

#include <cstring>

#include "gdi/fontcatalog.h"
#include "gdi/statecache.h"
#include "win16/gdi.h"

namespace win16::gdi {

namespace {

// Enough for any program's set of fonts; beyond it, or once the glyphs the fonts keep take
// more than the byte limit (a few huge fonts can), the cache starts afresh (fonts in use stay
// alive with their users).
constexpr size_t kCacheLimit = 128;
constexpr size_t kCacheByteLimit = size_t{64} << 20;

bool CacheFull(const std::map<std::string, std::shared_ptr<const RealizedFont>>& cache) {
  if (cache.size() >= kCacheLimit) return true;
  size_t bytes = 0;
  for (const auto& [key, font] : cache) bytes += font->CachedBytes();
  return bytes > kCacheByteLimit;
}

std::string CacheKey(const LOGFONT& lf, INT dpi) {
  LOGFONT key = lf;
  const size_t n = strnlen(lf.lfFaceName, sizeof lf.lfFaceName);
  std::memset(key.lfFaceName, 0, sizeof key.lfFaceName);
  std::memcpy(key.lfFaceName, lf.lfFaceName, n < sizeof key.lfFaceName ? n : n - 1);
  std::string bytes(reinterpret_cast<const char*>(&key), sizeof key);
  bytes.append(reinterpret_cast<const char*>(&dpi), sizeof dpi);
  return bytes;
}

}  // namespace

FontState::FontState(Machine& machine) {
  if (machine.Config().hostFonts) provider_ = MakeFreeTypeFontProvider();
  installed_ = provider_ != nullptr;
  fallback_ = MakeTestFontProvider();
  if (!provider_) provider_ = MakeTestFontProvider();
}

std::shared_ptr<const RealizedFont> FontState::Realize(const LOGFONT& lf, INT dpi) {
  if (dpi <= 0) dpi = 96;
  const std::string key = CacheKey(lf, dpi);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  std::shared_ptr<const RealizedFont> font =
      provider_->Realize(MatchFace(provider_->Faces(), lf), lf, dpi);
  if (!font) font = fallback_->Realize(MatchFace(fallback_->Faces(), lf), lf, dpi);
  if (CacheFull(cache_)) cache_.clear();
  cache_.emplace(key, font);
  return font;
}

FontState::~FontState() { CurrentState<FontState>::Forget(this); }

FontState* Fonts() { return CurrentState<FontState>::Get(); }

}  // namespace win16::gdi

namespace win16 {

BOOL UsesInstalledFonts() {
  const gdi::FontState* fonts = gdi::Fonts();
  return fonts != nullptr && fonts->InstalledFonts() ? TRUE : FALSE;
}

}  // namespace win16
