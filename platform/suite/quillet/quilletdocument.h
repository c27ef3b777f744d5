// QuilletDocument: the word processor's document as the suite's other modules use it: its
// content (QuilletContent) read from and written to a file in the format of the filter it is
// loaded or saved with, its edit views, and the word processor's slots that others call on
// it: the picture id of the HTML export (5644), inserting a file (5532 with the filter 21160),
// printing (5504, 5509: its text on the default printer, line by line, page by page) and the
// cursor, selection and field slots (20978, 20303, 20469, 20979), which it accepts and
// records.
//
// A picture in its HTML is only ever a "cid:" part, whose bytes the framework's message
// cache gives; nothing else is fetched, and nothing in it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kutils/string.h"
#include "quilletcontent.h"
#include "tavfrm/documentshell.h"

class QuilletView;
class Request;

constexpr const char* QUILLET_FILTER_OWN = "quillet4: Quillet 4.0";
constexpr const char* QUILLET_FILTER_TEXT = "quillet4: Text";
constexpr const char* QUILLET_FILTER_HTML = "quillet4: HTML (Quillet)";
constexpr const char* QUILLET_FILTER_RTF = "quillet4: Rich Text Format";

constexpr uint16_t QUILLET_INTERFACE = 140;
constexpr uint16_t QUILLET_SLOT_PICTURE_ID = 5644;
constexpr uint16_t QUILLET_SLOT_INSERT_FILE = 5532;
constexpr uint16_t QUILLET_ITEM_INSERT_FILTER = 21160;
constexpr uint16_t QUILLET_SLOT_CURSOR_START = 20978;
constexpr uint16_t QUILLET_SLOT_SELECT = 20303;
constexpr uint16_t QUILLET_SLOT_DELETE = 20469;
constexpr uint16_t QUILLET_SLOT_UPDATE_FIELDS = 20979;
// The framework's print slots: with its dialog, and at once.
constexpr uint16_t QUILLET_SLOT_PRINT = 5504;
constexpr uint16_t QUILLET_SLOT_PRINT_NOW = 5509;

// The formats the filters name.
enum class QuilletFormat { Own, Text, Html, Rtf };

class QuilletDocument final : public DocumentShell {
 public:
  explicit QuilletDocument(uint16_t nMode);
  ~QuilletDocument() override;

  static const SlotInterface& GetQuilletInterface();

  using DocumentShell::Load;
  using DocumentShell::Save;
  bool Load(Medium& rMedium) override;
  bool Save(Medium& rMedium) override;
  uint32_t GetMiscStatus() const override;
  void ConnectView(ViewShell& rView) override;
  void DisconnectView(ViewShell& rView) override;

  const QuilletContent& GetContent() const { return aContent; }
  // The views show the new content.
  void SetContent(QuilletContent aNew);
  // An edit view's text in place of the text (links go, pictures stay).
  void TakeText(std::string aText);
  // The id the HTML export names its pictures by ("cid:NAME.ID"); empty: by file name.
  const String& GetPictureId() const { return aPictureId; }
  // The slots others asked of it, in order.
  const std::vector<uint16_t>& GetSlotsAsked() const { return aSlotsAsked; }

  // The format of a filter name (the own format for another); the bytes read in one, their
  // format told by the bytes when the name is none of the four.
  static QuilletFormat FormatOf(const String& rFilterName);
  [[nodiscard]] static bool ReadBytes(const std::string& rBytes, const String& rFilterName,
                                      QuilletContent& rOut);

  void Execute(Request& rRequest);

 private:
  bool InsertFile(const String& rFile, const String& rFilter);
  bool WriteHtml(Medium& rMedium, std::string& rOut) const;

  QuilletContent aContent;
  String aPictureId;
  std::vector<uint16_t> aSlotsAsked;
  std::vector<QuilletView*> aViews;
};
