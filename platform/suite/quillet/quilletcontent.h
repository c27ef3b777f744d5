// QuilletContent: what a word-processor document holds: its text (lines ended by '\n', in the
// Windows set), the links over stretches of it and the pictures standing at places in it.
// It is read from and written to the four formats of the word processor: plain text, HTML
// (QuilletHtml), a small rich text (QuilletRtf) and its own format (QuilletOwnFormat).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The most a document holds (its text, a picture's bytes); readers refuse more.
constexpr size_t QUILLET_MAX_BYTES = 16u << 20;

struct QuilletLink {
  uint32_t nStart = 0;  // in the text
  uint32_t nLen = 0;
  std::string aHref;
  bool operator==(const QuilletLink&) const = default;
};

struct QuilletPicture {
  uint32_t nPos = 0;    // in the text
  std::string aSource;  // where it was read from ("cid:..." or a file's name)
  std::string aType;    // its MIME type; empty when its bytes are unknown
  std::string aBytes;   // empty: a reference only
  bool operator==(const QuilletPicture&) const = default;
};

class QuilletContent {
 public:
  const std::string& GetText() const { return aText; }
  const std::vector<QuilletLink>& GetLinks() const { return aLinks; }
  const std::vector<QuilletPicture>& GetPictures() const { return aPictures; }
  std::vector<QuilletPicture>& GetPictures() { return aPictures; }
  bool IsEmpty() const { return aText.empty() && aPictures.empty(); }

  void AppendText(const std::string& rText) { aText += rText; }
  // A line end unless the text is empty or ends with one already.
  void EndLine();
  // The text with a link over it.
  void AppendLink(const std::string& rText, const std::string& rHref);
  void AppendPicture(QuilletPicture aPicture);
  // The text alone, without links and pictures (what an edit view gives back).
  void SetText(std::string aNewText);
  // A text of the same length in place of the text; links and pictures stay.
  void ReplaceText(std::string aNewText) {
    if (aNewText.size() == aText.size()) aText = std::move(aNewText);
  }
  // Another content put in at nPos (cut to the text's length), its links and pictures moved.
  void Insert(uint32_t nPos, const QuilletContent& rOther);
  // The text cut to nLen; links end there at most, pictures stand there at most.
  void Truncate(size_t nLen);
  void Clear();

  // Plain text: CR LF and lone CR read as line ends; written with CR LF.
  static QuilletContent ReadText(const char* pData, size_t nLen);
  static std::string WriteText(const QuilletContent& rContent);

  bool operator==(const QuilletContent&) const = default;

 private:
  std::string aText;
  std::vector<QuilletLink> aLinks;
  std::vector<QuilletPicture> aPictures;
};
