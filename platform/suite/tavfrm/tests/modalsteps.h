// Steps of a modal run on the machine's clock: each runs once the input before it was handled;
// the last one leaves the dialog running unless it ended it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/timer.h"
#include "win16.h"

struct ModalSteps final : Timer {
  explicit ModalSteps(std::vector<std::function<void()>> aNewSteps) : aSteps(std::move(aNewSteps)) {
    SetTimeout(20);
    Start();
    win16::input::Script({win16::input::Wait(40)});
  }
  int32_t OnTimeout() override {
    if (nNext < aSteps.size()) aSteps[nNext++]();
    if (nNext < aSteps.size()) {
      win16::input::Script({win16::input::Wait(40)});
      Start();
    }
    return 0;
  }
  std::vector<std::function<void()>> aSteps;
  size_t nNext = 0;
};
