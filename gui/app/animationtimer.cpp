// The application layer's answer to the animations' timers: a library timer.
#include "output/animationtimer.h"

#include <new>

#include "kutils/link.h"
#include "timer.h"

namespace {

// Forwards each call to the library Timer it owns, so that timer lives exactly as long as this
// object.
class LibraryAnimationTimer final : public AnimationTimer {
 public:
  explicit LibraryAnimationTimer(const Link& rTimeout) { aTimer.SetTimeoutHdl(rTimeout); }
  void SetTimeout(uint32_t nMs) override { aTimer.SetTimeout(nMs); }
  void Start() override { aTimer.Start(); }
  void Stop() override { aTimer.Stop(); }
  bool IsActive() const override { return aTimer.IsActive(); }

 private:
  Timer aTimer;
};

}  // namespace

// The result is null when memory runs out, so test it before use; the new timer is not started
// here.
std::unique_ptr<AnimationTimer> NewAnimationTimer(const Link& rTimeout) {
  return std::unique_ptr<AnimationTimer>(new (std::nothrow) LibraryAnimationTimer(rTimeout));
}
