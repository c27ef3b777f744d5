// A fresh machine per test, with the graphic values' static implementations made and freed
// around it as the library's start and end do.
#pragma once

#include <gtest/gtest.h>

#include "foundation/sharedimpl.h"
#include "win16/machine.h"

class ValueTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartGraphicValues()); }
  void TearDown() override { EndGraphicValues(); }

  win16::Machine aMachine;
};
