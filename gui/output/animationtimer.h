// The timer that plays an animation. Timers live in the application layer, which makes them
// for the layers below through NewAnimationTimer; an animation knows nothing else of them.
#pragma once

#include <cstdint>
#include <memory>

class Link;

class AnimationTimer {
 public:
  virtual ~AnimationTimer() = default;
  virtual void SetTimeout(uint32_t nMs) = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsActive() const = 0;
};

// A stopped timer that calls the link when it runs out; null when memory runs out. The
// application layer answers it.
std::unique_ptr<AnimationTimer> NewAnimationTimer(const Link& rTimeout);
