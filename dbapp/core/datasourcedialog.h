// DataSourceDialog: the tab dialog (resource 15600) in which the user edits one data source:
// the general page (its name), the type page (its type and data source name or folder) and
// the page of the chosen type's own settings, which changes with the type. It offers the types
// of its type list that the installed engine offers too.
#pragma once

#include <cstdint>
#include <vector>

#include "kutils/string.h"
#include "tavfrm/frameworktabdialog.h"

class ItemSet;

struct DataSourceTypeEntry {
  String aCode;
  String aName;
  uint16_t nIndex;  // the code's 1-based place in the dialog's list of codes
};

// The pages by resource id.
constexpr uint16_t DSP_GENERAL = 15605;
constexpr uint16_t DSP_TYPE = 15600;
constexpr uint16_t DSP_ODBC = 15601;
constexpr uint16_t DSP_TEXT = 15602;
constexpr uint16_t DSP_DBASE = 15603;
constexpr uint16_t DSP_DB2 = 15604;

class DataSourceDialog : public FrameworkTabDialog {
 public:
  // Over the settings, which the type page resets when the type changes.
  DataSourceDialog(Window* pNewParent, ItemSet& rSettings);
  ~DataSourceDialog() override;

  // Switches the type's own page.
  void SetType(uint16_t nIndex);
  uint16_t GetTypeIndex() const { return nTypeIndex; }
  uint16_t GetTypePageId() const { return nTypePageId; }
  // The index of the entry of the name; 0 when none.
  uint16_t GetTypeIndex(const String& rName) const;
  const std::vector<DataSourceTypeEntry>& GetTypes() const { return aTypes; }
  // The entry of the index; null when none.
  const DataSourceTypeEntry* FindType(uint16_t nIndex) const;
  ItemSet& GetSettings() const { return rSettings; }
  const String& GetTitlePrefix() const { return aTitlePrefix; }

 protected:
  void PageCreated(uint16_t nId, FrameworkTabPage& rPage) override;

 private:
  ItemSet& rSettings;
  String aTitlePrefix;
  String aGeneralLabel;
  String aTypeLabel;
  String aTextLabel;
  String aOdbcLabel;
  String aDbfLabel;
  String aDb2Label;
  uint16_t nTypePageId = 0;
  uint16_t nTypeIndex = 0;
  std::vector<DataSourceTypeEntry> aTypes;
};
