// The host's application object: the one Application of its task, made before the library
// starts and kept in GlobalData for the library's calls back into the program.
#pragma once

#include "app/application.h"

class HostApplication final : public Application {
 public:
  // The program cannot go on without what failed: say so before the default ends the task.
  void Exception(uint16_t nCode) override;
};
