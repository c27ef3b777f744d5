/*
 * Checks the resource builder against literal bytes, and the compiler by compiling source text,
 * opening the resulting container and comparing type, id and data. The round trip walks its dialog
 * with a small sequential reader: each read moves the position, so the checks must stay in the
 * order of the layout. Refused sources are compared by their exact message, line number in front.
 * The last two tests pin down the nesting limit and the bytes of native pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler.h"
#include "resource.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads a resource back by the format's own rules, for the round trip.
struct Reader {
  // Held by reference, so the vector must outlive the reader.
  const Bytes& b;
  size_t at;
  uint16_t Word() {
    // Low byte first. at() throws past the end, so a resource that is too short fails the test
    // instead of being read out of bounds.
    uint16_t w = static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
    at += 2;
    return w;
  }
  uint32_t Long() {
    // The high word is read in a statement of its own because the operands of | have no fixed
    // order of evaluation.
    uint32_t high = Word();
    return (high << 16) | Word();
  }
  std::string String() {
    std::string s;
    while (b.at(at) != 0) s += static_cast<char>(b.at(at++));
    // The loop has already moved past the text, so only the zero and the padding are skipped here:
    // "OK" gives 4 - 2 = 2, "abc" gives 4 - 3 = 1.
    at += (s.size() + 2) / 2 * 2 - s.size();  // length + 1, rounded up to even
    return s;
  }
};

TEST(ResourceBuilder, GoldenBytesOfHeaderStringsLongsEmbeddedAndChildren) {
  rescomp::Resource color(278, 0);
  color.Word(0x0001).Word(0xFFFF);
  rescomp::Resource button(326, 5);
  button.String("OK");
  rescomp::Resource dialog(316, 1000);
  // The own data is 2 + 4 + 4 + 12 bytes, which with the header makes the local size 30; the
  // child's 12 bytes bring the global size to 42.
  dialog.Word(0x0003).Long(0x00012345).String("abc").Embed(color).Child(button);
  Bytes out;
  ASSERT_TRUE(dialog.Build(out));
  const Bytes golden = {
      0xE8, 0x03, 0x3C, 0x01, 0x2A, 0x00, 0x1E, 0x00,  // id 1000, type 316, global 42, local 30
      0x03, 0x00,                                      // flag word
      0x01, 0x00, 0x45, 0x23,                          // 0x00012345, high word first
      'a',  'b',  'c',  0x00,                          // "abc": 4 bytes
      0x00, 0x00, 0x16, 0x01, 0x0C, 0x00, 0x0C, 0x00,  // embedded colour: id 0, type 278, 12, 12
      0x01, 0x00, 0xFF, 0xFF, 0x05, 0x00, 0x46, 0x01,
      0x0C, 0x00, 0x0C, 0x00,  // child button: id 5, type 326, 12, 12
      'O',  'K',  0x00, 0x00,  // "OK": 4 bytes
  };
  EXPECT_EQ(out, golden);
}

TEST(ResourceBuilder, StringSizesAndRefusals) {
  for (auto [text, size] : {std::pair{"abc", 4u}, {"ab", 4u}, {"", 2u}, {"a", 2u}}) {
    Bytes out;
    ASSERT_TRUE(rescomp::Resource(273, 1).String(text).Build(out));
    EXPECT_EQ(out.size(), 8u + size) << '"' << text << '"';
  }
  Bytes out;
  EXPECT_FALSE(rescomp::Resource(273, 0x8000).Build(out)) << "bit 15 of the id is not ours";
  rescomp::Resource big(272, 1);
  // 0xFFF8 bytes plus the 8 of the header make 0x10000, the smallest size that no longer fits.
  big.Bytes(Bytes(0xFFF8, 0));
  EXPECT_FALSE(big.Build(out)) << "global size past 16 bits";
  rescomp::ResourceFile file;
  EXPECT_TRUE(file.Add(rescomp::Resource(273, 1)));
  EXPECT_FALSE(file.Add(rescomp::Resource(273, 1))) << "type and id taken";
}

TEST(Compiler, SourceRoundTripsFieldByField) {
  // A raw literal, so the backslash escapes reach the compiler as written and it has to decode
  // them itself.
  const char* source = R"(
    # a dialog with an embedded colour and two children
    define ModalDialog 316
    define Color 278
    resource ModalDialog 1000 {
      word 0x0005 -1
      long 305419896
      string "Title \"x\"" "\xE9t\xE9"
      embed Color 0 { word 1 0x8000 }
      child 326 1 { word 0 string "OK" }
      child 328 2 { string "Cancel" bytes 1 2 }
    }
    native 2 7 { bytes 0x42 0x4D word 3 }
  )";
  Bytes container;
  std::string error;
  ASSERT_TRUE(rescomp::Compile(source, container, error)) << error;
  std::vector<win16::ContainerResource> resources;
  ASSERT_TRUE(win16::ReadResourceContainer(container, resources));
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].type, 316);
  EXPECT_EQ(resources[0].id, 1000);
  const Bytes& d = resources[0].data;
  Reader r{d, 0};
  EXPECT_EQ(r.Word(), 1000);
  EXPECT_EQ(r.Word(), 316);
  // Declarators are initialized from left to right, so the global size is read before the local
  // one, as they are stored.
  uint16_t global = r.Word(), local = r.Word();
  EXPECT_EQ(global, d.size());
  EXPECT_EQ(r.Word(), 5);
  EXPECT_EQ(r.Word(), 0xFFFF);
  EXPECT_EQ(r.Long(), 305419896u);
  EXPECT_EQ(r.String(), "Title \"x\"");
  EXPECT_EQ(r.String(), "\xE9t\xE9");
  // The embedded colour, header included, at the read position.
  size_t embedded = r.at;
  EXPECT_EQ(r.Word(), 0);
  EXPECT_EQ(r.Word(), 278);
  uint16_t embeddedGlobal = r.Word();
  // Without children the local size equals the global one.
  EXPECT_EQ(r.Word(), embeddedGlobal);
  EXPECT_EQ(r.Word(), 1);
  EXPECT_EQ(r.Word(), 0x8000);
  EXPECT_EQ(r.at, embedded + embeddedGlobal);
  EXPECT_EQ(r.at, local) << "own data ends at the local size";
  // Children follow, each found by its global size.
  EXPECT_EQ(r.Word(), 1);
  EXPECT_EQ(r.Word(), 326);
  uint16_t first = r.Word();
  // Skips the child's local size; the reads after it are the child's own data.
  r.Word();
  EXPECT_EQ(r.Word(), 0);
  EXPECT_EQ(r.String(), "OK");
  EXPECT_EQ(r.at, local + first);
  EXPECT_EQ(r.Word(), 2);
  EXPECT_EQ(r.Word(), 328);
  uint16_t second = r.Word();
  r.Word();
  EXPECT_EQ(r.String(), "Cancel");
  EXPECT_EQ(d.at(r.at), 1);
  EXPECT_EQ(d.at(r.at + 1), 2);
  // Here the local size is 42, the first child has 8 + 2 + 4 = 14 bytes and the second 8 + 8 + 2 =
  // 18, together 74.
  EXPECT_EQ(local + first + second, global);

  EXPECT_EQ(resources[1].type, 2);
  EXPECT_EQ(resources[1].id, 7);
  EXPECT_EQ(resources[1].data, (Bytes{0x42, 0x4D, 0x03, 0x00})) << "native: no header";
}

TEST(Compiler, ErrorsNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  // Some cases depend on detail. Id 40000 fits 16 bits but has bit 15 set. The doubled backslash
  // hands the compiler an escape to decode, where a real zero would end the C string early. In the
  // last case the bitmap shares id 1 without a clash because its type differs, and the two icon
  // images have ids of their own, so only the second group, type 14 with id 1, collides.
  const Case cases[] = {
      {"resource 273 1 { word 70000 }", "1: value 70000 out of range"},
      {"resource 273 1 {\n string \"open\n}", "2: unterminated string"},
      {"resource 273 40000 { }", "1: value 40000 out of range"},
      {"resource 273 1 { }\nresource 273 1 { }", "2: resource 273 1 given twice"},
      {"native 2 1 { child 1 1 { } }", "1: unknown item 'child'"},
      {"resource 273 1 { word Undefined }", "1: number expected"},
      {"resource 273 1 { string \"a\\x00\" }", "1: a string cannot hold a zero byte"},
      {"resource 273 1 { word 1", "1: item expected"},
      {"include \"x\"", "1: unknown statement 'include'"},
      {"bitmap 1 { colors 0 rows \"0.\" }", "1: pixel '.' names no colour"},
      {"icon 1 { image 2 { colors 0 1 rows \"01\" \"0\" } }",
       "1: the rows of a picture differ in width"},
      {"cursor 1 { image 2 0 0 { colors 0 1 2 rows \"0\" } }", "1: a picture takes 1 to 2 colours"},
      {"icon 1 { }", "1: a group takes at least one image"},
      {"cursor 1 { image 2 0 0 { colors 0xFF 0xFFFFFF rows \"0.\" } }",
       "1: transparent pixels need black in the table"},
      {"icon 1 { image 1 { colors 0 rows \"0\" } }\nbitmap 1 { colors 0 rows \"0\" }\n"
       "icon 1 { image 2 { colors 0 rows \"0\" } }",
       "3: resource 14 1 given twice"},
  };
  for (const Case& c : cases) {
    Bytes out;
    std::string error;
    EXPECT_FALSE(rescomp::Compile(c.source, out, error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
    EXPECT_TRUE(out.empty());
  }
}

// As deep as a resource can hold (8191 headers of 8 bytes in 65535 bytes) compiles; deeper
// is refused at the line where it goes too deep, before the stack runs out.
TEST(Compiler, NestingEndsWhereNoResourceCouldHoldIt) {
  auto Nested = [](int levels, const char* item = "embed") {
    std::string source = "resource 1 1 {\n";
    for (int i = 0; i < levels; ++i) source += std::string(item) + " 1 1 {\n";
    return source + std::string(static_cast<size_t>(levels) + 1, '}');
  };
  Bytes out;
  std::string error;
  for (const char* item : {"embed", "child"}) {
    // 8190 levels and the outer resource make 8191 empty resources, 65528 bytes in all; one more
    // header would need 65536.
    ASSERT_TRUE(rescomp::Compile(Nested(8190, item), out, error)) << error;
    std::vector<win16::ContainerResource> resources;
    ASSERT_TRUE(win16::ReadResourceContainer(out, resources));
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].data.size(), 8191u * 8u) << item;
  }

  EXPECT_FALSE(rescomp::Compile(Nested(8191), out, error));
  EXPECT_EQ(error, "8192: resources nested deeper than 8190 levels");
  EXPECT_FALSE(rescomp::Compile(Nested(100000), out, error));
  EXPECT_EQ(error, "8192: resources nested deeper than 8190 levels");
}

// Native pictures, golden bytes written from the Windows resource forms.
TEST(Compiler, NativePictures) {
  const char* source = R"(
    bitmap 5 { colors 0x0000FF 0x00FF00 0xFF0000 rows "012" "210" }
    icon 7 { image 70 { colors 0x000000 0xFF0000 rows "1." ".0" } }
    cursor 8 { image 80 1 0 { colors 0 0xFFFFFF rows "1." } }
  )";
  Bytes container;
  std::string error;
  ASSERT_TRUE(rescomp::Compile(source, container, error)) << error;
  std::vector<win16::ContainerResource> r;
  ASSERT_TRUE(win16::ReadResourceContainer(container, r));
  ASSERT_EQ(r.size(), 5u);
  // The 40-byte bitmap header: its own size, width, height, one plane and the bits per pixel, with
  // the remaining fields zero. Width and height are passed as single bytes, enough for these small
  // pictures.
  auto Header = [](uint8_t width, uint8_t height, uint8_t bits) {
    Bytes b = {40, 0, 0, 0, width, 0, 0, 0, height, 0, 0, 0, 1, 0, bits, 0};
    b.resize(40, 0);
    return b;
  };
  auto Join = [](std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
  };
  // Three colours take 4 bits and a table of 16; rows bottom up, padded to 4 bytes.
  Bytes table16(64, 0);
  // Entries are stored blue, green, red, zero, so source colour 0x0000FF begins with 0xFF. The 13
  // unused entries of the table stay zero.
  const Bytes first3 = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};  // blue, green, red
  std::copy(first3.begin(), first3.end(), table16.begin());
  EXPECT_EQ(r[0].type, 2);
  EXPECT_EQ(r[0].id, 5);
  // Two pixels share a byte, the left one in the high half: the bottom row "210" packs to 0x21
  // 0x00 and comes first, then "012" as 0x01 0x20.
  EXPECT_EQ(r[0].data, Join({Header(3, 2, 4), table16, {0x21, 0x00, 0, 0}, {0x01, 0x20, 0, 0}}));

  // The icon image: twice the height, the XOR image, then the AND mask, both bottom up.
  const Bytes icon = Join({Header(2, 4, 1),
                           {0, 0, 0, 0, 0, 0, 0xFF, 0},
                           {0x00, 0, 0, 0},
                           {0x80, 0, 0, 0},
                           {0x80, 0, 0, 0},
                           {0x40, 0, 0, 0}});
  EXPECT_EQ(r[1].type, 3);
  EXPECT_EQ(r[1].id, 70);
  // A transparent pixel is black in the XOR image and set in the AND mask. Bottom row ".0" gives
  // 0x00 and mask 0x80, top row "1." gives 0x80 and mask 0x40.
  EXPECT_EQ(r[1].data, icon);
  EXPECT_EQ(r[2].type, 14);
  EXPECT_EQ(r[2].id, 7);
  // The group follows its image in the container and refers to it by id 70. Its height is the real
  // 2, not the doubled 4, and 64 is the image's size: 40 + 8 + 4 rows of 4 bytes.
  EXPECT_EQ(r[2].data, (Bytes{0, 0, 1, 0, 1, 0, 2, 2, 2, 0, 1, 0, 1, 0, 64, 0, 0, 0, 70, 0}));

  // A cursor image starts with its hotspot, x 1 and y 0, as two words before the header. The
  // single row again counts twice in the height, once for each mask.
  const Bytes cursor = Join({{1, 0, 0, 0},
                             Header(2, 2, 1),
                             {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0},
                             {0x80, 0, 0, 0},
                             {0x40, 0, 0, 0}});
  EXPECT_EQ(r[3].type, 1);
  EXPECT_EQ(r[3].id, 80);
  EXPECT_EQ(r[3].data, cursor);
  EXPECT_EQ(r[4].type, 12);
  EXPECT_EQ(r[4].id, 8);
  // Unlike the icon's, a cursor group entry holds width and height as words, with the height
  // doubled to 2. The size 60 includes the 4 hotspot bytes: 4 + 40 + 8 + 4 + 4.
  EXPECT_EQ(r[4].data, (Bytes{0, 0, 2, 0, 1, 0, 2, 0, 2, 0, 1, 0, 1, 0, 60, 0, 0, 0, 80, 0}));
}

}  // namespace
