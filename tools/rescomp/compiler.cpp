/*
 * Turns resource source text into the bytes of a container in a single pass, without a syntax
 * tree. Compile hands the text to a Parser, whose Next keeps one unread token in tok_; Statement
 * looks at it and passes control to Block for resources, or to PictureBlock and Group for
 * pictures. Finished resources collect in file_, which is serialised once the whole source has
 * been accepted. The first error clears ok_, and the loops stop on that flag. Names must be
 * defined above their use, since defines_ fills as the text is read.
 */
#include "compiler.h"

#include <cctype>
#include <map>

#include "picture.h"
#include "resource.h"

namespace rescomp {

namespace {

// Every nested resource brings its 8-byte header: a resource of 65535 bytes holds at most
// 8191 headers, its own and 8190 nested ones. Deeper sources are refused before they could
// exhaust the stack.
constexpr size_t kMaxNesting = 8190;

// The text is a word, or a string with its escapes already decoded. The default kind is kEnd, so a
// token left untouched reads as the end of the source.
struct Token {
  enum Kind { kEnd, kWord, kNumber, kString, kOpen, kClose } kind = kEnd;
  std::string text;
  int64_t number = 0;
  int line = 1;
};

class Parser {
 public:
  explicit Parser(std::string_view source) : src_(source) {}

  // Statement expects its keyword in tok_, hence the Next before the loop. The container is
  // assigned on success alone.
  bool Run(std::vector<uint8_t>& container, std::string& error) {
    Next();
    while (ok_ && tok_.kind != Token::kEnd) Statement();
    if (ok_) container = file_.Container();
    error = error_;
    return ok_;
  }

 private:
  // Keeps the first message, so a follow-on error cannot hide the cause. The line is that of tok_,
  // the token at hand when the failure is noticed.
  void Fail(const std::string& message) {
    if (!ok_) return;
    ok_ = false;
    error_ = std::to_string(tok_.line) + ": " + message;
  }

  void SkipBlanks() {
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      // Lines are counted here alone: the comment branch stops in front of its '\n', and
      // ReadString refuses a raw line break.
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '#' || (c == '/' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '/')) {
        while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
      } else {
        return;
      }
    }
  }

  // An unexpected character leaves the kind at kEnd, so callers must test ok_ to tell a failure
  // from the end of the source.
  void Next() {
    SkipBlanks();
    tok_ = Token();
    tok_.line = line_;
    if (pos_ >= src_.size()) return;
    char c = src_[pos_];
    if (c == '{' || c == '}') {
      tok_.kind = c == '{' ? Token::kOpen : Token::kClose;
      ++pos_;
    } else if (c == '"') {
      tok_.kind = Token::kString;
      ReadString();
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      tok_.kind = Token::kNumber;
      ReadNumber();
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      tok_.kind = Token::kWord;
      while (pos_ < src_.size() &&
             (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
        tok_.text += src_[pos_++];
    } else {
      Fail(std::string("unexpected character '") + c + "'");
    }
  }

  void ReadNumber() {
    bool negative = src_[pos_] == '-';
    if (negative) ++pos_;
    int base = 10;
    if (pos_ + 1 < src_.size() && src_[pos_] == '0' &&
        (src_[pos_ + 1] == 'x' || src_[pos_ + 1] == 'X')) {
      base = 16;
      pos_ += 2;
    }
    int64_t value = 0;
    size_t digits = 0;
    // Hexadecimal digits are scanned in either base; in base 10 a letter ends the loop and is
    // refused below, so 12ab is malformed rather than 12 followed by a word.
    while (pos_ < src_.size() && std::isxdigit(static_cast<unsigned char>(src_[pos_]))) {
      char d = static_cast<char>(std::tolower(static_cast<unsigned char>(src_[pos_])));
      int v = d <= '9' ? d - '0' : d - 'a' + 10;
      if (v >= base) break;
      value = value * base + v;
      // Tested after each digit, which keeps value below 2^32 before the next multiplication, so
      // the 64-bit arithmetic cannot overflow however many digits follow.
      if (value > 0xFFFFFFFFLL) return Fail("number out of range");
      ++digits;
      ++pos_;
    }
    if (digits == 0) return Fail("malformed number");
    if (pos_ < src_.size() && std::isalnum(static_cast<unsigned char>(src_[pos_])))
      return Fail("malformed number");
    tok_.number = negative ? -value : value;
  }

  void ReadString() {
    ++pos_;
    while (true) {
      if (pos_ >= src_.size() || src_[pos_] == '\n') return Fail("unterminated string");
      char c = src_[pos_++];
      if (c == '"') return;
      if (c != '\\') {
        tok_.text += c;
        continue;
      }
      if (pos_ >= src_.size()) return Fail("unterminated string");
      char e = src_[pos_++];
      switch (e) {
        case 'n': tok_.text += '\n'; break;
        case 'r': tok_.text += '\r'; break;
        case 't': tok_.text += '\t'; break;
        case '"': tok_.text += '"'; break;
        case '\\': tok_.text += '\\'; break;
        case 'x': {
          int v = 0;
          // Takes exactly two digits: \x414 gives the byte 0x41 and then the character 4.
          for (int i = 0; i < 2; ++i) {
            if (pos_ >= src_.size() || !std::isxdigit(static_cast<unsigned char>(src_[pos_])))
              return Fail("malformed \\x escape");
            char d = static_cast<char>(std::tolower(static_cast<unsigned char>(src_[pos_++])));
            v = v * 16 + (d <= '9' ? d - '0' : d - 'a' + 10);
          }
          if (v == 0) return Fail("a string cannot hold a zero byte");
          tok_.text += static_cast<char>(v);
          break;
        }
        default: return Fail(std::string("unknown escape \\") + e);
      }
    }
  }

  // A number or a defined name, within [low, high].
  bool Number(int64_t low, int64_t high, int64_t& value) {
    if (tok_.kind == Token::kNumber) {
      value = tok_.number;
    } else if (tok_.kind == Token::kWord && defines_.contains(tok_.text)) {
      value = defines_[tok_.text];
    } else {
      Fail("number expected");
      return false;
    }
    // Checked before Next, so that the message carries the line of the offending value.
    if (value < low || value > high) {
      Fail("value " + std::to_string(value) + " out of range");
      return false;
    }
    // This reads the token after the value, so a valid value still yields false when what follows
    // cannot be read.
    Next();
    return ok_;
  }

  // Accepts the same tokens as Number but reports nothing, which lets a list end at the first
  // token that is not a value.
  bool IsValue() const {
    return tok_.kind == Token::kNumber ||
           (tok_.kind == Token::kWord && defines_.contains(tok_.text));
  }

  bool TypeAndId(uint16_t& type, uint16_t& id) {
    int64_t t = 0, i = 0;
    if (!Number(0, 0xFFFF, t) || !Number(0, 0x7FFF, i)) return false;
    type = static_cast<uint16_t>(t);
    id = static_cast<uint16_t>(i);
    return true;
  }

  void Statement() {
    if (tok_.kind != Token::kWord) return Fail("statement expected");
    std::string word = tok_.text;
    Next();
    if (word == "define") {
      if (tok_.kind != Token::kWord) return Fail("name expected");
      std::string name = tok_.text;
      Next();
      int64_t value = 0;
      // A value given as an earlier name is resolved now, so redefining that name later does not
      // change this one.
      if (Number(-0x80000000LL, 0xFFFFFFFFLL, value)) defines_[name] = value;
    } else if (word == "resource" || word == "native") {
      uint16_t type = 0, id = 0;
      if (!TypeAndId(type, id)) return;
      Resource r(type, id);
      if (!Block(r, word == "resource")) return;
      std::vector<uint8_t> bytes;
      if (!r.Build(bytes)) return Fail("resource too large");
      // Build puts an 8-byte header before the data; a native resource drops it and keeps the
      // rest.
      bool added =
          word == "resource"
              ? file_.Add(r)
              : file_.AddNative(type, id, std::vector<uint8_t>(bytes.begin() + 8, bytes.end()));
      if (!added)
        Fail("resource " + std::to_string(type) + " " + std::to_string(id) + " given twice");
    } else if (word == "bitmap") {
      int64_t id = 0;
      Picture picture;
      if (!Number(0, 0x7FFF, id) || !PictureBlock(picture, false, 256)) return;
      AddNative(RT_BITMAP, static_cast<uint16_t>(id), PackedDib(picture));
    } else if (word == "icon" || word == "cursor") {
      Group(word == "cursor");
    } else {
      Fail("unknown statement '" + word + "'");
    }
  }

  // Bitmaps, group images and group directories come here with their bytes ready-made, without
  // passing through Build.
  void AddNative(uint16_t type, uint16_t id, std::vector<uint8_t> bytes) {
    if (!file_.AddNative(type, id, std::move(bytes)))
      Fail("resource " + std::to_string(type) + " " + std::to_string(id) + " given twice");
  }

  // An icon or cursor group: its directory and one image resource per image.
  void Group(bool cursor) {
    int64_t id = 0;
    if (!Number(0, 0x7FFF, id)) return;
    if (tok_.kind != Token::kOpen) return Fail("'{' expected");
    Next();
    std::vector<GroupImage> images;
    while (ok_ && tok_.kind != Token::kClose) {
      if (tok_.kind != Token::kWord || tok_.text != "image") return Fail("image expected");
      Next();
      int64_t imageId = 0, x = 0, y = 0;
      if (!Number(0, 0x7FFF, imageId)) return;
      if (cursor && (!Number(0, 255, x) || !Number(0, 255, y))) return;
      GroupImage g;
      g.id = static_cast<uint16_t>(imageId);
      if (!PictureBlock(g.picture, true, cursor ? 2 : 256)) return;
      std::vector<uint8_t> bytes =
          cursor ? CursorImage(g.picture, static_cast<uint16_t>(x), static_cast<uint16_t>(y))
                 : IconImage(g.picture);
      // Taken before bytes is moved away. GroupDirectory writes this size, which for a cursor
      // includes the 4 bytes of the hot spot.
      g.bytes = static_cast<uint32_t>(bytes.size());
      AddNative(cursor ? RT_CURSOR : RT_ICON, g.id, std::move(bytes));
      images.push_back(std::move(g));
    }
    if (!ok_) return;
    if (images.empty()) return Fail("a group takes at least one image");
    Next();
    // The directory comes last because it records the size, dimensions and id of each image.
    AddNative(cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, static_cast<uint16_t>(id),
              GroupDirectory(cursor, images));
  }

  bool PictureBlock(Picture& picture, bool masked, uint16_t maxColors) {
    if (tok_.kind != Token::kOpen) {
      Fail("'{' expected");
      return false;
    }
    Next();
    while (ok_ && tok_.kind != Token::kClose) {
      // A token that is not a word becomes an empty item and ends in the error below, as does a
      // source that stops inside the block.
      const std::string item = tok_.kind == Token::kWord ? tok_.text : std::string();
      Next();
      int64_t v = 0;
      if (item == "colors") {
        if (!IsValue()) Fail("number expected");
        while (ok_ && IsValue())
          if (Number(0, 0xFFFFFF, v)) picture.colors.push_back(static_cast<uint32_t>(v));
      } else if (item == "rows") {
        if (tok_.kind != Token::kString) Fail("string expected");
        while (ok_ && tok_.kind == Token::kString) {
          picture.rows.push_back(tok_.text);
          Next();
        }
      } else {
        Fail("colors or rows expected");
      }
    }
    if (!ok_) return false;
    // Runs while tok_ is still the closing brace, whose line a problem is reported on. It may
    // append black to the colours, so the resource bytes must be built after it.
    const std::string problem = CheckPicture(picture, masked, maxColors);
    if (!problem.empty()) {
      Fail(problem);
      return false;
    }
    Next();
    return ok_;
  }

  // The block of a resource, and the blocks nested in it. The resources being read sit on a
  // stack of their own, innermost last, so that no depth of nesting can exhaust the call stack.
  bool Block(Resource& top, bool nested) {
    // An inner resource still being read; embed tells how it joins its parent once its brace
    // closes.
    struct Open {
      Resource r;
      bool embed;
    };
    std::vector<Open> open;
    // Looks up the innermost resource afresh each time, since push_back may move the elements of
    // open and invalidate older references.
    auto Current = [&]() -> Resource& { return open.empty() ? top : open.back().r; };
    if (tok_.kind != Token::kOpen) {
      Fail("'{' expected");
      return false;
    }
    Next();
    while (ok_) {
      if (tok_.kind == Token::kClose) {
        Next();
        if (open.empty()) return ok_;
        // Taken off the stack first, so that Current() is the parent. Inner resources join when
        // complete: if A embeds B and B has a child C, C joins B before B joins A.
        Open done = std::move(open.back());
        open.pop_back();
        if (done.embed)
          Current().Embed(done.r);
        else
          Current().Child(std::move(done.r));
        continue;
      }
      // The end of the source lands here too, so an unclosed block is an error.
      if (tok_.kind != Token::kWord) {
        Fail("item expected");
        return false;
      }
      std::string item = tok_.text;
      Next();
      Resource& r = Current();
      int64_t v = 0;
      if (item == "word" || item == "long" || item == "bytes") {
        if (!IsValue()) Fail("number expected");
        while (ok_ && IsValue()) {
          // Only the test that matches item calls Number, so each round consumes one value. The
          // range covers signed and unsigned spellings: -1 and 65535 both store 0xFFFF.
          if (item == "word" && Number(-0x8000, 0xFFFF, v))
            r.Word(static_cast<uint16_t>(v & 0xFFFF));
          if (item == "long" && Number(-0x80000000LL, 0xFFFFFFFFLL, v))
            r.Long(static_cast<uint32_t>(v & 0xFFFFFFFF));
          if (item == "bytes" && Number(-0x80, 0xFF, v)) {
            uint8_t b = static_cast<uint8_t>(v & 0xFF);
            r.Bytes({&b, 1});
          }
        }
      } else if (item == "string") {
        if (tok_.kind != Token::kString) Fail("string expected");
        while (ok_ && tok_.kind == Token::kString) {
          r.String(tok_.text);
          Next();
        }
      } else if ((item == "embed" || item == "child") && nested) {
        if (open.size() == kMaxNesting) {
          Fail("resources nested deeper than " + std::to_string(kMaxNesting) + " levels");
          return false;
        }
        uint16_t type = 0, id = 0;
        if (!TypeAndId(type, id)) return false;
        if (tok_.kind != Token::kOpen) {
          Fail("'{' expected");
          return false;
        }
        Next();
        // Items now go to this resource until its brace closes. The reference r must not be used
        // after this, as the vector may have moved its elements.
        open.push_back(Open{Resource(type, id), item == "embed"});
      } else {
        Fail("unknown item '" + item + "'");
      }
    }
    return false;
  }

  // A view, not a copy: the text has to outlive the parser.
  std::string_view src_;
  size_t pos_ = 0;
  int line_ = 1;
  Token tok_;
  // Once false it is not set back, so a Parser serves a single source.
  bool ok_ = true;
  std::string error_;
  std::map<std::string, int64_t> defines_;
  ResourceFile file_;
};

}  // namespace

// Clears both outputs first, so a failure leaves the container empty even when the caller reuses a
// buffer.
bool Compile(std::string_view source, std::vector<uint8_t>& container, std::string& error) {
  container.clear();
  error.clear();
  return Parser(source).Run(container, error);
}

}  // namespace rescomp
