// Seeds of the fields target: one resource library with a resource of every formatted field
// and box (by their type numbers), each with all of its parts and embedded values.
#include <string>

#include "compiler.h"
#include "fuzzhooks.h"

namespace {

// The window part and the edit part of a control resource.
constexpr const char* kControl = "word 0 word 0 0 0 long 0 word 0 ";
// The parts are joined as plain text with no separator added, so this one starts and ends with a
// space. Without it, "word 1" followed by this text would run together as "word 1embed".
constexpr const char* kIntn = " embed 290 0 { word 0 word 0x01C0 word 1 word 3 word 44 } ";
constexpr const char* kDate = " embed 289 0 { word 7 word 1999 word 12 word 24 } ";
constexpr const char* kTime = " embed 288 0 { word 15 word 10 word 30 word 5 word 50 } ";

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  const std::string aControl = kControl;
  // Shared by the numeric, metric, currency and long currency kinds, as field and as box.
  const std::string aNumber =
      "word 0x3F long 5 long 500 word 1" + std::string(kIntn) + "word 2 long 70 ";
  // Holds three dates. A date field appends two more after its "word 3", while a date box ends
  // here. The time part follows the same plan.
  const std::string aDatePart =
      "word 0x3F" + std::string(kDate) + kDate + "word 1 word 1" + kIntn + kDate;
  const std::string aTimePart =
      "word 0x7F" + std::string(kTime) + kTime + "word 2 word 1 word 1" + kIntn + kTime;
  const std::string aBoxEntries = "word 2 string \"12,5\" string \"x\" ";
  const std::string aSpin = "word 7 long 1 long 2 long 3 ";
  // The order within a resource is control part, entries for a box, format part, then the field's
  // own tail. Ids run from 1 to 14 without repeats, since the target builds each control by its
  // id. In resource 354 the hyphen of the second text stands at index 3, under the L of the first.
  const std::string aLines[] = {
      "resource 355 1 { " + aControl + aNumber + "word 7 long 10 long 20 long 5 }",
      "resource 356 2 { " + aControl + aNumber + "word 3 word 11 string \"pc\" " + aSpin + "}",
      "resource 357 3 { " + aControl + aNumber + aSpin + "}",
      "resource 358 4 { " + aControl + aDatePart + "word 3" + kDate + kDate + "}",
      "resource 359 5 { " + aControl + aTimePart + "word 3" + kTime + kTime + "}",
      "resource 366 6 { " + aControl + aNumber + aSpin + "}",
      "resource 354 7 { " + aControl + "word 7 word 1 string \"NNNLNNNN\" string \"   -\" }",
      "resource 361 8 { " + aControl + aBoxEntries + aNumber + "}",
      "resource 362 9 { " + aControl + aBoxEntries + aNumber + "word 1 word 2 }",
      "resource 363 10 { " + aControl + aBoxEntries + aNumber + "}",
      "resource 364 11 { " + aControl + aBoxEntries + aDatePart + "}",
      "resource 365 12 { " + aControl + aBoxEntries + aTimePart + "}",
      "resource 367 13 { " + aControl + aBoxEntries + aNumber + "}",
      "resource 360 14 { " + aControl + aBoxEntries +
          "word 7 word 1 string \"AAxN\" string \"__\" }",
  };
  std::string aSource;
  for (const std::string& r : aLines) aSource += r + "\n";
  std::vector<uint8_t> aContainer;
  std::string aError;
  // One faulty resource loses the whole library: the result is then no seed at all.
  if (!rescomp::Compile(aSource, aContainer, aError)) return {};
  return {{"fields.res", aContainer}};
}
