// The main of the GUI library's test programs: a test program is a program that uses the
// library, so it makes the loader's call of the library entry before anything else.
#include <gtest/gtest.h>

#include "libraryfixture.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  StartTestProgram();
  return RUN_ALL_TESTS();
}
