// TlvServiceHooks: the one record through which the application layer reaches the office
// services above it (options, mail, linguistics): the makers of configuration items 13 to 16
// and the views of items 15 and 16, the autocorrect, Internet and language options dialogs,
// the composing of messages, the registrations of the message classes, the mail and calendar
// URL handlers, the mail slots and the hyperlink bar with its item. The services fill it when the library loads. A hook still
// null counts as an allocation that failed: the caller goes on as without the object.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/string.h"
#include "tavfrm/slotrecord.h"
#include "tavfrm/urlhandler.h"

class ConfigItem;
class ItemSet;
class MessageCacheEntry;
class Module;
class TlvApplication;
class TlvLinguSettings;
class TlvSpellFlags;
class TypedObject;
class TlvDataContext;
class Window;
class FrameworkExplorer;

struct TlvServiceHooks {
  // Items 13, 14 and 16, new (the caller owns them); null when they cannot be made.
  ConfigItem* (*pCreateHtmlOptions)() = nullptr;
  ConfigItem* (*pCreateAutoCorrect)() = nullptr;
  ConfigItem* (*pCreateSpellFlags)() = nullptr;
  // Item 15 over the folders of configuration paths 29 and 32.
  ConfigItem* (*pCreateLingu)(const String& rPath29, const String& rPath32) = nullptr;
  // The autocorrect list item 14 holds; the views of items 15 and 16.
  void* (*pGetAutoCorrectList)(ConfigItem& rItem) = nullptr;
  TlvLinguSettings* (*pGetLinguSettings)(ConfigItem& rItem) = nullptr;
  TlvSpellFlags* (*pGetSpellFlags)(ConfigItem& rItem) = nullptr;

  // The dialogs run modally over the set; their result (1 confirmed); the Internet and the
  // language options give their output set, when they have one, in rpOut.
  int16_t (*pRunAutoCorrectDialog)(Window* pParent, ItemSet& rSet) = nullptr;
  int16_t (*pRunInternetDialog)(Window* pParent, ItemSet& rSet,
                                std::unique_ptr<ItemSet>& rpOut) = nullptr;
  int16_t (*pRunLanguageDialog)(Window* pParent, ItemSet& rSet,
                                std::unique_ptr<ItemSet>& rpOut) = nullptr;

  // Starts composing a message of the kind, with the request's arguments (null: none) and the
  // message it answers, forwards or shows (null: none); false when nothing was started.
  bool (*pCompose)(TlvApplication& rApp, const ItemSet* pArgs, uint16_t nKind,
                   MessageCacheEntry* pMessage) = nullptr;
  // Registers the message document's and view's interfaces and factories.
  void (*pRegisterMessageClasses)(TlvApplication& rApp) = nullptr;
  UrlHandlerFunc pMailUrl = nullptr;
  UrlHandlerFunc pCalendarUrl = nullptr;
  // ".AutoMail" and its state, ".ShowAddress".
  SlotExecFunc pAutoMail = nullptr;
  SlotStateFunc pAutoMailState = nullptr;
  SlotExecFunc pShowAddress = nullptr;
  // The hyperlink bar's child-window registration (flag byte, module) and the hyperlink item's
  // creation function for its class id.
  void (*pRegisterHyperlinkBar)(uint8_t nFlags, Module* pModule) = nullptr;
  TypedObject* (*pCreateHyperlinkItem)() = nullptr;
  // The macro database context of the application, new (the application owns it).
  TlvDataContext* (*pCreateDataContext)(TlvApplication& rApp) = nullptr;
  // Registers the database explorer's kinds, file type and URL patterns.
  void (*pRegisterDbExplorer)(FrameworkExplorer* pExplorer) = nullptr;
};

// The task's record (all hooks null until the services fill it).
TlvServiceHooks& GetTlvServiceHooks();
