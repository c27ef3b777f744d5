// Hostile metafiles: a header that lies, records longer than the file, counts and sizes past
// the record, indexes past the object table. Each is refused or played to a clean end, onto
// a bitmap and onto another metafile DC, without leaking an object.
#include <string>

#include "metafilefixture.h"

namespace {

using namespace win16;

// Refused means that no handle is made from the bytes. Played means that playback reports success,
// even if single records had no effect. StoppedAtABadRecord means that a handle exists but
// playback returns FALSE, because a record's own size leaves no way to find the next one.
enum class Outcome { Refused, Played, StoppedAtABadRecord };

// The name also becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
struct Malformed {
  const char* name;
  std::vector<BYTE> bytes;
  Outcome outcome;
};

// Wraps the records in a sound file, so that a case built with it fails or passes by its records
// alone. The second argument is the number of slots in the object table, which the cases on
// indexes and full tables lower to 1 or 0.
std::vector<BYTE> File(const Words& records, WORD objects = 2) {
  return BytesOf(MetaFileWords(records, objects, 0x7FFF));
}

// Nine words with no checks, so that a case can lie in any of the first four fields. The size
// counts words, header included, and is stored low word first. The object count and the remaining
// fields stay 0.
Words Header(WORD type, WORD headerSize, WORD version, DWORD size) {
  return {type, headerSize, version, LOWORD(size), HIWORD(size), 0, 0, 0, 0};
}

// A record of the function with the given parameters.
Words R(WORD function, Words params) {
  // The size counts words and includes the three words of size and function, so a rectangle with
  // four parameters has size 7. Parameters are stored in the reverse order of the GDI call: {10,
  // 10, 1, 1} is a rectangle from 1, 1 to 10, 10.
  const auto size = static_cast<DWORD>(3 + params.size());
  Words w{LOWORD(size), HIWORD(size), function};
  w.insert(w.end(), params.begin(), params.end());
  return w;
}

// Joins the parts with no padding between them, so it serves both for records in a file and for
// pieces of one record, such as blit parameters followed by a bitmap header.
Words Cat(std::initializer_list<Words> parts) {
  Words w;
  for (const Words& p : parts) w.insert(w.end(), p.begin(), p.end());
  return w;
}

// A BITMAPINFOHEADER as words, with the given width, height, bit count and colours used.
Words DibHeader(WORD width, WORD height, WORD bits, WORD used = 0, WORD size = 40) {
  // Twenty words make the 40 bytes of the header. Each 32-bit field is written low word first with
  // a high word of 0, so values stop at 0xFFFF. The size parameter lets a case claim a header
  // length that differs from what is really there.
  return {size, 0, width, 0, height, 0, 1, bits, 0, 0, 0, 0, 0, 0, 0, 0, used, 0, 0, 0};
}

// EveryShortRecord walks this list, so a record function is covered by the three sweeps only once
// it is added here.
const WORD kEveryFunction[] = {META_SETBKCOLOR,
                               META_SETBKMODE,
                               META_SETMAPMODE,
                               META_SETROP2,
                               META_SETRELABS,
                               META_SETPOLYFILLMODE,
                               META_SETSTRETCHBLTMODE,
                               META_SETTEXTCHAREXTRA,
                               META_SETTEXTCOLOR,
                               META_SETTEXTJUSTIFICATION,
                               META_SETWINDOWORG,
                               META_SETWINDOWEXT,
                               META_SETVIEWPORTORG,
                               META_SETVIEWPORTEXT,
                               META_OFFSETWINDOWORG,
                               META_SCALEWINDOWEXT,
                               META_OFFSETVIEWPORTORG,
                               META_SCALEVIEWPORTEXT,
                               META_LINETO,
                               META_MOVETO,
                               META_EXCLUDECLIPRECT,
                               META_INTERSECTCLIPRECT,
                               META_ARC,
                               META_ELLIPSE,
                               META_FLOODFILL,
                               META_PIE,
                               META_RECTANGLE,
                               META_ROUNDRECT,
                               META_PATBLT,
                               META_SAVEDC,
                               META_SETPIXEL,
                               META_OFFSETCLIPRGN,
                               META_TEXTOUT,
                               META_BITBLT,
                               META_STRETCHBLT,
                               META_POLYGON,
                               META_POLYLINE,
                               META_ESCAPE,
                               META_RESTOREDC,
                               META_FILLREGION,
                               META_FRAMEREGION,
                               META_INVERTREGION,
                               META_PAINTREGION,
                               META_SELECTCLIPREGION,
                               META_SELECTOBJECT,
                               META_SETTEXTALIGN,
                               META_CHORD,
                               META_SETMAPPERFLAGS,
                               META_EXTTEXTOUT,
                               META_SETDIBTODEV,
                               META_SELECTPALETTE,
                               META_REALIZEPALETTE,
                               META_ANIMATEPALETTE,
                               META_SETPALENTRIES,
                               META_POLYPOLYGON,
                               META_RESIZEPALETTE,
                               META_DIBBITBLT,
                               META_DIBSTRETCHBLT,
                               META_DIBCREATEPATTERNBRUSH,
                               META_STRETCHDIB,
                               META_EXTFLOODFILL,
                               META_DELETEOBJECT,
                               META_CREATEPALETTE,
                               META_CREATEPATTERNBRUSH,
                               META_CREATEPENINDIRECT,
                               META_CREATEFONTINDIRECT,
                               META_CREATEBRUSHINDIRECT,
                               META_CREATEBITMAPINDIRECT,
                               META_CREATEBITMAP,
                               META_CREATEREGION,
                               0x00F8,
                               0x0999};

// Every function with every parameter count up to 12, the parameters all `fill`.
std::vector<BYTE> EveryShortRecord(WORD fill) {
  // The size word of each record is right, so playback can step from one to the next. What is
  // wrong is the number or the value of the parameters, and each function has to notice that for
  // itself.
  Words records;
  for (WORD f : kEveryFunction) {
    // Zero is included, so each function also appears as a bare record of size 3 with nothing to
    // read. The longest has 12 parameters and size 15.
    for (size_t n = 0; n <= 12; ++n) {
      // The parentheses matter: Words(n, fill) makes n copies of fill, while braces would make a
      // list of the two numbers.
      const Words r = R(f, Words(n, fill));
      records.insert(records.end(), r.begin(), r.end());
    }
  }
  // With a table of four slots the creating records can run out of room, and the selecting and
  // deleting ones meet both used and unused indexes.
  return File(records, 4);
}

// The cases go from the outside in: first the header, then the sizes of records, then counts,
// bitmaps and object indexes inside records of correct size. A wrong record size stops playback. A
// wrong value within a well-sized record must not, so those cases expect Played.
std::vector<Malformed> Cases() {
  // A sound record that ends many of the lists, so that playback has something valid to reach
  // after the bad records. It has 3 + 4 = 7 words, which makes the file without an end record 9 +
  // 7 = 16 words long.
  const Words rect = R(META_RECTANGLE, {10, 10, 1, 1});
  // A header of 9 words and an end record of 3 make 12, so a claimed 13 runs past the block and 5
  // falls short of the header. In RecordCutByTheHeadersSize the block is long enough, but the
  // record spans words 9 to 16 and the header ends the file at 13. In HugeCounts the first polygon
  // claims 0x7FFF points where its four remaining words hold two. MoreObjectsThanTheTableHolds
  // creates a pen, a brush and a region for a single slot.
  std::vector<Malformed> c = {
      {"TruncatedHeader", BytesOf({1, 9, 0x300, 12, 0}), Outcome::Refused},
      {"HeaderSizeNotNine", BytesOf(Cat({Header(1, 8, 0x300, 12), {3, 0, 0}})), Outcome::Refused},
      {"UnknownType", BytesOf(Cat({Header(3, 9, 0x300, 12), {3, 0, 0}})), Outcome::Refused},
      {"UnknownVersion", BytesOf(Cat({Header(1, 9, 0x200, 12), {3, 0, 0}})), Outcome::Refused},
      {"SizeBeyondTheBlock", BytesOf(Cat({Header(1, 9, 0x300, 13), {3, 0, 0}})), Outcome::Refused},
      {"SizeBelowTheHeader", BytesOf(Cat({Header(1, 9, 0x300, 5), {3, 0, 0}})), Outcome::Refused},
      {"HeaderOnly", BytesOf(Header(1, 9, 0x300, 9)), Outcome::Played},
      {"NoEndRecord", BytesOf(Cat({Header(1, 9, 0x300, 16), rect})), Outcome::Played},
      {"GarbageAfterTheEnd",
       [] {
         // The five bytes are appended after the conversion from words, so the block also ends in
         // the middle of a word. The size in the header excludes them, and playback has to end at
         // the end record.
         std::vector<BYTE> b = File({});
         b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         return b;
       }(),
       Outcome::Played},
      {"RecordLongerThanTheFile", File(Cat({rect, {1000, 0, META_RECTANGLE, 1, 2, 3, 4}})),
       Outcome::StoppedAtABadRecord},
      {"RecordSizeHuge", File({0xFFFF, 0xFFFF, META_LINETO, 1, 1}), Outcome::StoppedAtABadRecord},
      {"RecordSizeBelowThree", File({2, 0, META_LINETO, 1, 1}), Outcome::StoppedAtABadRecord},
      {"RecordCutByTheHeadersSize",
       BytesOf(Cat({Header(1, 9, 0x300, 13), {7, 0, META_RECTANGLE, 10, 10, 1, 1}})),
       Outcome::StoppedAtABadRecord},
      {"ZeroExtentsAndScales",
       File(Cat({R(META_SETMAPMODE, {MM_ANISOTROPIC}), R(META_SETWINDOWEXT, {0, 0}),
                 R(META_SETVIEWPORTEXT, {0, 0}), R(META_SCALEWINDOWEXT, {0, 0, 0, 0}),
                 R(META_SCALEVIEWPORTEXT, {0, 5, 0, 5}), R(META_SETMAPMODE, {MM_ISOTROPIC}),
                 R(META_SETWINDOWEXT, {0x8000, 0x8000}), R(META_SETVIEWPORTEXT, {1, 0x7FFF}), rect,
                 R(META_ROUNDRECT, {0x7FFF, 0x8000, 10, 10, 1, 1}),
                 R(META_ARC, {0, 0, 0, 0, 0, 0, 0, 0})})),
       Outcome::Played},
      {"HugeCounts",
       File(Cat(
           {R(META_POLYGON, {0x7FFF, 1, 1, 5, 5}), R(META_POLYLINE, {0xFFFF, 1, 1}),
            R(META_POLYPOLYGON, {0xFFFF, 3, 1, 1}), R(META_POLYPOLYGON, {2, 0x7FFF, 0x7FFF, 1, 1}),
            R(META_POLYPOLYGON, {2, 0xFFFF, 1, 1, 1}), R(META_TEXTOUT, {0x7FFF, 0x4141, 1, 1}),
            R(META_TEXTOUT, {0xFFFF, 1, 1}), R(META_EXTTEXTOUT, {1, 1, 0x7FFF, 0, 0x4141}),
            R(META_EXTTEXTOUT, {1, 1, 2, ETO_OPAQUE, 0x4141}),
            R(META_EXTTEXTOUT, {1, 1, 0xFFFF, 0}), R(META_ESCAPE, {15, 0x7FFF, 1}),
            R(META_CREATEPALETTE, {0x300, 0xFFFF, 1, 2}), R(META_SETPALENTRIES, {0, 0xFFFF, 1}),
            R(META_SETPALENTRIES, {0xFFF0, 2, 1, 2, 3, 4}),
            R(META_CREATEREGION, {0, 6, 0, 0, 0, 0xFFFF, 0, 0, 0, 10, 10, 0x7FFF, 0, 5}),
            R(META_CREATEREGION, {0, 6, 0, 0, 0, 1, 0, 0, 0, 10, 10, 3, 0, 5, 1, 2, 3, 3}),
            R(META_SELECTCLIPREGION, {0}), R(META_SELECTOBJECT, {1}), rect})),
       Outcome::Played},
      {"DibsThatDoNotFit",
       File(Cat({R(META_STRETCHDIB,
                   Cat({{0x20, 0xCC, 0, 1, 1, 0, 0, 5, 5, 1, 1}, DibHeader(0x7FFF, 0x7FFF, 24)})),
                 R(META_STRETCHDIB,
                   Cat({{0x20, 0xCC, 0, 1, 1, 0, 0, 5, 5, 1, 1}, DibHeader(1, 1, 8, 0xFFFF)})),
                 R(META_STRETCHDIB,
                   Cat({{0x20, 0xCC, 0, 1, 1, 0, 0, 5, 5, 1, 1}, DibHeader(1, 1, 1, 0, 0xFFFF)})),
                 R(META_STRETCHDIB, Cat({{0x20, 0xCC, 7, 1, 1, 0, 0, 5, 5, 1, 1},
                                         DibHeader(1, 1, 1),
                                         {0, 0, 0, 0, 0, 0}})),
                 R(META_STRETCHDIB,
                   Cat({{0x20, 0xCC, 1, 1, 1, 0, 0, 5, 5, 1, 1}, DibHeader(4, 4, 8), {0, 0}})),
                 R(META_DIBBITBLT, Cat({{0x20, 0xCC, 0, 0, 2, 2, 1, 1}, DibHeader(2, 2, 7)})),
                 R(META_DIBSTRETCHBLT, Cat({{0x20, 0xCC, 2, 2, 0, 0, 2, 2, 1, 1}, {12, 0}})),
                 R(META_DIBCREATEPATTERNBRUSH, Cat({{BS_PATTERN, 0}, DibHeader(8, 8, 1)})),
                 R(META_DIBCREATEPATTERNBRUSH, Cat({{BS_DIBPATTERN, 9}, DibHeader(8, 8, 1)})),
                 R(META_SETDIBTODEV,
                   Cat({{0, 0xFFFF, 0, 0, 0, 1, 1, 1, 1}, DibHeader(1, 1, 24), {0, 0}})),
                 R(META_BITBLT, {0x20, 0xCC, 0, 0, 2, 2, 1, 1, 0, 2, 2, 0x7FFF, 0x0101, 0}),
                 R(META_STRETCHBLT, {0x20, 0xCC, 2, 2, 0, 0, 2, 2, 1, 1, 0, 0xFFFF, 2, 2, 0x0101}),
                 R(META_CREATEPATTERNBRUSH, Cat({{0, 8, 8, 1}, Words(12, 0)})), rect})),
       Outcome::Played},
      {"IndexesPastTheTable",
       File(Cat({R(META_CREATEPENINDIRECT, {0, 1, 0, 0, 0}), R(META_SELECTOBJECT, {5}),
                 R(META_DELETEOBJECT, {0xFFFF}), R(META_FILLREGION, {3, 4}),
                 R(META_FRAMEREGION, {0, 9, 1, 1}), R(META_PAINTREGION, {0xFFFF}),
                 R(META_INVERTREGION, {1}), R(META_SELECTCLIPREGION, {9}),
                 R(META_SELECTPALETTE, {7}), R(META_FILLREGION, {0, 0}), rect}),
            1),
       Outcome::Played},
      {"MoreObjectsThanTheTableHolds",
       File(Cat({R(META_CREATEPENINDIRECT, {0, 1, 0, 0, 0}),
                 R(META_CREATEBRUSHINDIRECT, {0, 0, 0, 0}), R(META_CREATEREGION, Words(11, 0)),
                 R(META_SELECTOBJECT, {0}), R(META_DELETEOBJECT, {0}),
                 R(META_CREATEFONTINDIRECT, Words(9, 0)), R(META_SELECTOBJECT, {0}), rect}),
            1),
       Outcome::Played},
      {"NoTableAtAll",
       File(Cat({R(META_CREATEBRUSHINDIRECT, {0, 0xFF, 0, 0}), R(META_SELECTOBJECT, {0}), rect}),
            0),
       Outcome::Played},
      {"ShortAndOddObjects",
       File(Cat({R(META_CREATEPENINDIRECT, {0, 1}),
                 R(META_CREATEPENINDIRECT, {0x2209, 3, 0, 0xFF, 0}),
                 R(META_CREATEFONTINDIRECT, Cat({Words(9, 0), Words(20, 0x4141)})),
                 R(META_CREATEBRUSHINDIRECT, {BS_DIBPATTERN, 0, 0, 5}),
                 R(META_CREATEBRUSHINDIRECT, {BS_HATCHED, 0, 0, 77}), R(META_SELECTOBJECT, {0}),
                 R(META_SELECTOBJECT, {1}), R(META_SELECTOBJECT, {2}), R(META_SELECTOBJECT, {3}),
                 R(META_SELECTOBJECT, {4}), R(META_TEXTOUT, {1, 0x41, 1, 1}), rect}),
            5),
       Outcome::Played},
      {"SelectedObjectsDeleted",
       File(Cat({R(META_CREATEPENINDIRECT, {0, 1, 0, 0xFF, 0}), R(META_SELECTOBJECT, {0}),
                 R(META_CREATEPALETTE, {0x300, 1, 0xFF, 0}), R(META_SELECTPALETTE, {1}),
                 R(META_DELETEOBJECT, {0}), R(META_DELETEOBJECT, {1}), rect})),
       Outcome::Played},
      {"EveryRecordShortOfParametersOfOnes", EveryShortRecord(0xFFFF), Outcome::Played},
      {"EveryRecordShortOfParametersOfLargeValues", EveryShortRecord(0x7FFF), Outcome::Played},
      {"EveryRecordShortOfParametersOfZeros", EveryShortRecord(0), Outcome::Played},
  };
  return c;
}

// GoogleTest finds this overload through the namespace of Malformed and prints the name in failure
// messages instead of dumping the raw bytes.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

// GdiTest compares the object counts in its destructor, so each case is checked for leaks after
// its body has run. This is why the body has to delete whatever it makes itself.
class MalformedMetaFile : public GdiTest, public ::testing::WithParamInterface<Malformed> {};

// Plays each record through the enumeration with the handle table it was given. It returns 1 to go
// on, so a FALSE from EnumMetaFile comes from the metafile and not from this callback.
INT PlayEach(HDC hdc, HANDLETABLE* ht, METARECORD* mr, INT n, LPARAM) {
  PlayMetaFileRecord(hdc, ht, mr, static_cast<UINT>(n));
  return 1;
}

// Takes one file through direct playback, playback by enumeration, and recording into a second
// metafile that is played in turn. The first three must agree on whether the file could be walked
// to its end.
TEST_P(MalformedMetaFile, EndsCleanly) {
  const Malformed& m = GetParam();
  const HMETAFILE hmf = MetaFileOf(m.bytes);
  // There is no handle in this case, so there is nothing to play or to delete.
  if (m.outcome == Outcome::Refused) {
    EXPECT_EQ(hmf, 0);
    return;
  }
  ASSERT_NE(hmf, 0);
  const BOOL whole = m.outcome == Outcome::Played ? TRUE : FALSE;
  const HDC mem = CreateCompatibleDC(0);
  const HBITMAP bm = CreateBitmap(16, 16, 1, 24, nullptr);
  // The previous bitmap is kept so that it can be selected back at the end.
  const HGDIOBJ old = SelectObject(mem, bm);
  EXPECT_EQ(PlayMetaFile(mem, hmf), whole);
  // The same handle is used again after a full playback, so the first pass must not have altered
  // or freed the metafile.
  EXPECT_EQ(EnumMetaFile(mem, hmf, PlayEach, 0), whole);
  // Played onto a metafile DC, whatever it does becomes records again.
  const HDC meta = CreateMetaFile(nullptr);
  EXPECT_EQ(PlayMetaFile(meta, hmf), whole);
  // CloseMetaFile ends the metafile DC and hands over the finished metafile, so meta needs no
  // DeleteDC, but again has to be deleted.
  const HMETAFILE again = CloseMetaFile(meta);
  EXPECT_NE(again, 0);
  // TRUE is expected here even if the source stopped at a bad record: whatever was recorded up to
  // that point must itself form a sound metafile.
  EXPECT_TRUE(PlayMetaFile(mem, again));
  DeleteMetaFile(again);
  DeleteMetaFile(hmf);
  // The bitmap has to leave the DC before it is deleted, as GDI does not delete a bitmap that is
  // still selected. Left alive, it would show up in the count of bitmaps.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bm);
}

// ValuesIn copies the cases, so the temporary vector may go away. The lambda names each test after
// its case instead of a running number, which lets a single case be picked with a filter.
INSTANTIATE_TEST_SUITE_P(All, MalformedMetaFile, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
