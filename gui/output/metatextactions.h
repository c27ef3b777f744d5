// The recorded texts: plain, with character positions, and stretched to a width. Each keeps
// the whole text with the index and length of the part drawn. Write and Read as with the
// shapes (metadrawactions.h); the record's length counts the characters as well.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/point.h"
#include "kutils/string.h"
#include "output/metaactiontype.h"

class MetaTextAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_TEXT_ACTION;
  static constexpr uint32_t kRecordLen = 25;
  MetaTextAction() : MetaAction(kType) {}
  MetaTextAction(const Point& rPoint, const String& rText, uint16_t nNewIndex, uint16_t nNewLen)
      : MetaAction(kType), aPoint(rPoint), aText(rText), nIndex(nNewIndex), nLen(nNewLen) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aPoint;
  String aText;
  uint16_t nIndex = 0;
  uint16_t nLen = 0;
};

class MetaTextArrayAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_TEXTARRAY_ACTION;
  static constexpr uint32_t kRecordLen = 29;
  MetaTextArrayAction() : MetaAction(kType) {}
  // A length of 0xFFFF stands for the text's whole length. Of the positions, length - 1 are
  // kept, but never more than the text has characters after the index.
  MetaTextArrayAction(const Point& rPoint, const String& rText, const int32_t* pPositions,
                      uint16_t nIndex, uint16_t nLen);
  // A copy whose position array could not be had is left without one: Clone reports that.
  MetaTextArrayAction(const MetaTextArrayAction& r);
  ~MetaTextArrayAction() override;
  // A copy, or null when its memory cannot be had.
  static MetaTextArrayAction* Clone(const MetaTextArrayAction& r);
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  // How many positions the array holds (0 without one).
  uint32_t GetPositionCount() const { return pPositions ? nPositions : 0; }
  // Takes over a block of nCount positions (null for none).
  void SetPositions(std::unique_ptr<int32_t[]> pPositions, uint32_t nCount);

  Point aPoint;
  String aText;
  uint16_t nIndex = 0;
  uint16_t nLen = 0;
  std::unique_ptr<int32_t[]> pPositions;

 private:
  uint32_t nPositions = 0;
};

class MetaStretchTextAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_STRETCHTEXT_ACTION;
  static constexpr uint32_t kRecordLen = 29;
  MetaStretchTextAction() : MetaAction(kType) {}
  MetaStretchTextAction(const Point& rPoint, uint32_t nNewWidth, const String& rText,
                        uint16_t nNewIndex, uint16_t nNewLen)
      : MetaAction(kType),
        aPoint(rPoint),
        aText(rText),
        nIndex(nNewIndex),
        nLen(nNewLen),
        nWidth(nNewWidth) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aPoint;
  String aText;
  uint16_t nIndex = 0;
  uint16_t nLen = 0;
  uint32_t nWidth = 0;
};
