// Resource sources of the seeds of the resources and resource compiler targets: one per
// family of the library's resource classes, each with the native bitmap they refer to.
#pragma once

namespace resourcesources {

// A packed 2 x 1 DIB of 24 bits, red then magenta, as native bitmap 5.
inline constexpr const char* kNativeBitmap = R"(
native 2 5 {
  bytes 40 0 0 0  2 0 0 0  1 0 0 0  1 0 24 0
  bytes 0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0  0 0 0 0
  bytes 0 0 255 255 0 255 0 0
}
)";

// One group of resource sources, from which both seed writers make a seed of its own.
struct Family {
  // The stem of the seed's file name: "values" gives values.src as text and values.res once
  // compiled.
  const char* pName;
  // Not complete by itself: the seed writers put kNativeBitmap in front, once for each family and
  // once for all families joined.
  const char* pSource;
};

// A new entry reaches both targets without other changes. A source that does not compile gives no
// .res seed, yet still goes to the compiler's target as .src. Each text starts and ends with a
// line break, so joined sources do not run together. The joined seed holds all of them at once,
// and no pair of numbers after "resource" occurs twice across the families. A C++ comment put
// inside a raw string would become part of the source.
inline const Family kFamilies[] = {
    {"values", R"(
resource 273 1 { string "Hello, world" }
resource 377 1 { word 3 string "one" long 1 string "two" long 0x12345678 string "" long -1 }
resource 288 1 { word 0x000F word 23 word 59 word 58 word 99 }
resource 289 1 { word 0x0007 word 1999 word 12 word 31 }
resource 290 1 {
  word 0x0105 word 0x0407 word 2 string ", "
  word 0x0291 word 0x2E word 1 word 3 word 0x5F27
}
)"},
    {"graphics", R"(
resource 278 1 { word 0x1234 word 0x5678 word 0x9ABC word 255 }
resource 278 2 { word 0x1234 word 0x5678 word 0x9ABC word 8 word 0x7777 }
resource 280 1 { word 1 0xFFFF 1  embed 278 0 { word 0 0 0 12 } }
resource 280 2 { word 1 3 1  embed 278 0 { word 0 0 0 12 child 278 1 { word 0 0 0 1 } } }
resource 277 1 { word 3 2 0  embed 278 0 { word 0 0 0 4 }  embed 278 0 { word 0 0 0 14 } }
resource 277 2 { word 4 0 0  embed 275 0 { word 1 5 string "dib" } }
resource 279 1 { word 0x3F  3 5 10 1 0 0 0  20 0  0 0  1
                 word 2  word 0x0101  string "Arial"  string "Bold"
                 embed 278 0 { word 0 0 0 2 }  embed 278 0 { word 0 0 0 7 } }
resource 281 1 { word 9 0xFFFF 0xFFFF 1 2 -3 4 }
)"},
    {"pictures", R"(
resource 275 1 { word 1 word 5 string "dib" }
resource 275 2 { word 0 word 5 string "" }
resource 274 1 { word 3 word 0 word 7 string "" }
icon 7 { image 70 { colors 0xFF0000 0x0000FF rows "01" ".1" } }
cursor 9 { image 90 1 1 { colors 0 0xFFFFFF rows "01." "10." } }
resource 276 1 { word 2 7 0xFFFF string "" }
resource 276 2 { word 0 0 9 string "own" }
resource 291 1 { word 5  embed 275 0 { word 0 word 5 string "" }  embed 278 0 { word 0 0 0 13 } }
resource 292 1 { word 13  embed 275 0 { word 0 word 5 string "" }  embed 278 0 { word 0 0 0 13 }
                 word 2 word 7 word 8 }
resource 292 2 { word 17  embed 275 0 { word 0 word 5 string "" }  word 2 }
)"},
};

}  // namespace resourcesources
