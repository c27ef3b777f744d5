// The file dialogs over the system's common file dialog: FileDialog chooses a directory when it
// is made as itself; NotifyFileDialog chooses a file to open (style 0x1000) or to save, with
// named filters and notifications when the user selects a file or a filter. A path goes in and
// the chosen path comes out; the accept handler may refuse a name before the dialog takes it;
// the dialog object's own child windows are moved into the running dialog and laid out there.
#pragma once

#include <cstdint>
#include <vector>

#include "app/systemdialog.h"
#include "kutils/link.h"
#include "kutils/string.h"

constexpr uint16_t FILEDIALOG_OPEN = 1;
constexpr uint16_t FILEDIALOG_SAVE = 2;
constexpr uint16_t FILEDIALOG_DIRECTORY = 3;
constexpr uint16_t FILEDIALOG_NOFILTER = 0xFFFF;
// The name buffer of the running dialog.
constexpr uint16_t FILEDIALOG_NAMESIZE = 280;

class FileDialog : public SystemDialog {
 public:
  FileDialog(Window* pNewParent, uint16_t nNewStyle);
  FileDialog(Window* pNewParent, uint16_t nNewStyle, WindowType eNewType);
  FileDialog(Window* pNewParent, const ResourceId& rNewResId);
  ~FileDialog() override;

  int16_t Execute() override;
  // Asks the accept handler; true without one.
  virtual bool AcceptFileName();

  // While the dialog runs, the path is also written into the name field and taken by OK.
  void SetPath(const String& rPath);
  void SetPath(const Window& rWindow);
  // During the accept check the name being checked; while running the directory (directory
  // kind) or the name field, made absolute with the current directory; otherwise the path.
  String GetPath() const;

  void SetDefaultExt(const String& rExt) { aDefaultExt = rExt; }
  const String& GetDefaultExt() const { return aDefaultExt; }

  void AddFilter(const String& rName, const String& rPattern);
  void AddFilter(const String& rName, const String& rPattern, const String&, uint32_t) {
    AddFilter(rName, rPattern);
  }
  void RemoveFilter(const String& rName);
  void RemoveAllFilter();
  void SetCurFilter(const String& rName);
  String GetCurFilter() const;
  uint16_t GetFilterCount() const { return static_cast<uint16_t>(aFilters.size()); }
  String GetFilterName(uint16_t nIndex) const;
  String GetFilterType(uint16_t nIndex) const;

  uint16_t GetKind() const { return nKind; }
  uint16_t GetFilterIndex() const { return nFilterIndex; }
  void SetAcceptHdl(const Link& rLink) { aAcceptHdl = rLink; }
  const Link& GetAcceptHdl() const { return aAcceptHdl; }

  // The hook of the native dialog.
  static uint16_t HookProc(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam);

 protected:
  FileDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId);
  // The filter change of the running dialog (bStart: the preselection before it runs).
  void ChangeFilter(uint16_t nIndex, bool bStart);
  virtual void OnFilterChanged() {}
  virtual void OnFileSelected() {}

 private:
  struct Filter {
    String aName;
    String aPattern;
  };
  void InitLayout(uint16_t hNative, uint32_t nFlags);
  void LayoutUserWindows(uint16_t hNative, uint32_t nFlags);
  void LayoutDirectoryKind(uint16_t hNative);
  void PlaceExtraWindow(uint16_t hNative, Window& rExtra, int32_t nB, int32_t nOldBottom);
  bool AcceptDirectory(uint16_t hNative);
  void SetDefaultExtBuffer(const String& rExt);

  String aPath;
  char* pNameUnderCheck = nullptr;
  std::vector<Filter> aFilters;
  uint16_t nLiveFilter = 0;
  uint16_t nKind = FILEDIALOG_DIRECTORY;
  uint16_t nFilterIndex = FILEDIALOG_NOFILTER;
  char aDefExtBuffer[4] = {};
  uint8_t bChecking = 0;
  Link aAcceptHdl;
  String aDefaultExt;
  uint32_t nRunFlags = 0;
};

class NotifyFileDialog : public FileDialog {
 public:
  NotifyFileDialog(Window* pNewParent, uint16_t nNewStyle);
  // Resource: a flag word, then the default extension (0x01), the filters (0x02: a count,
  // then name and pattern of each) and the name of the filter to preselect (0x04).
  NotifyFileDialog(Window* pNewParent, const ResourceId& rNewResId);

  virtual void FileSelect();
  virtual void FilterSelect();
  void SetFileSelectHdl(const Link& rLink) { aFileSelectHdl = rLink; }
  const Link& GetFileSelectHdl() const { return aFileSelectHdl; }
  void SetFilterSelectHdl(const Link& rLink) { aFilterSelectHdl = rLink; }
  const Link& GetFilterSelectHdl() const { return aFilterSelectHdl; }

 protected:
  void OnFilterChanged() override { FilterSelect(); }
  void OnFileSelected() override { FileSelect(); }

 private:
  Link aFileSelectHdl;
  Link aFilterSelectHdl;
};
