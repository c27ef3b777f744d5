// TlvSharedObjects: the thirteen objects the office module shares with the suite, in their slot
// order, all null when the block is made. Each is made on first use by its accessor of the
// application (the markers by Init) and ended by the application at the end of Main.
#pragma once

#include <memory>

#include "koxlib/koxitempool.h"
#include "koxlib/koxobject.h"
#include "koxlib/koxpathlist.h"
#include "kotlib/configitem.h"
#include "qimlib/qimdialogobject.h"
#include "tlvdllmarker.h"

struct TlvSharedObjects {
  std::unique_ptr<ConfigItem> pHtmlOptions;        // 0: configuration item 13
  std::unique_ptr<ConfigItem> pAutoCorrect;        // 1: configuration item 14
  std::unique_ptr<ConfigItem> pLingu;              // 2: configuration item 15
  void* pNeverSet = nullptr;                       // 3
  std::unique_ptr<QimDialogObject> pDialogObject;  // 4
  std::unique_ptr<TlvDllMarker> pPlwDll;           // 5
  std::unique_ptr<TlvDllMarker> pRstDll;           // 6
  std::unique_ptr<TlvDllMarker> pEqDll;            // 7
  std::unique_ptr<TlvDllMarker> pTbxDll;           // 8
  std::unique_ptr<KoxObject> pExtensionHelper;     // 9
  std::unique_ptr<KoxPathList> pPathList;          // 10
  std::unique_ptr<KoxItemPool> pItemPool;          // 11
  std::unique_ptr<ConfigItem> pSpellFlags;         // 12: configuration item 16
};
