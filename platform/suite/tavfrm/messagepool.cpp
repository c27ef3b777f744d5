/*
 * Builds the one pool that the message item sets share, giving each listed id a default item whose
 * class says how a stored item of that id is read. FillPool runs once, on the first call of
 * GetMessagePool, and later calls return the same pool.
 */
#include "tavfrm/messagepool.h"

#include <memory>
#include <new>

#include "kotlib/boolitem.h"
#include "kotlib/itempool.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tavfrm/datetimeitem.h"
#include "tavfrm/messageitem.h"
#include "tavfrm/messageitemids.h"

namespace {

// The ids whose items are texts. An id of another type needs its own line in FillPool.
constexpr uint16_t kTextIds[] = {
    MESSAGE_ITEM_FURTHER,     MESSAGE_ITEM_ANSWERED_ID, MESSAGE_ITEM_ID,       MESSAGE_ITEM_BCC,
    MESSAGE_ITEM_CC,          MESSAGE_ITEM_TO,          MESSAGE_ITEM_FROM,     MESSAGE_ITEM_SUBJECT,
    MESSAGE_ITEM_REFERENCES,  MESSAGE_ITEM_NEWSGROUPS,  MESSAGE_ITEM_LOCATION, FOLDER_ITEM_ACCOUNT,
    FOLDER_ITEM_MAIL_ACCOUNT, FOLDER_ITEM_NEWS_ACCOUNT, FOLDER_ITEM_SENDER,    FOLDER_ITEM_FURTHER};

// A default that cannot be made leaves its id without one: its items do not read back.
bool FillPool(ItemPool& rPool) {
  bool bOk = true;
  auto Put = [&](PoolItem* pItem) {
    // SetDefault stands before the && so that it still runs after an earlier failure; one missing
    // default does not cost the others.
    bOk = rPool.SetDefault(std::unique_ptr<PoolItem>(pItem)) && bOk;
  };
  Put(new (std::nothrow) UInt16Item(MESSAGE_ITEM_NEW_KIND));
  Put(new (std::nothrow) BoolItem(MESSAGE_ITEM_IN_USE));
  Put(new (std::nothrow) BoolItem(MESSAGE_ITEM_KEPT));
  Put(new (std::nothrow) UInt16Item(MESSAGE_ITEM_ANSWER_STATE));
  Put(new (std::nothrow) MessageItem(MESSAGE_ITEM_MESSAGE));
  Put(new (std::nothrow) DateTimeItem(MESSAGE_ITEM_DATE));
  for (uint16_t nWhich : kTextIds) Put(new (std::nothrow) StringItem(nWhich));
  return bOk;
}

}  // namespace

const ItemPool& GetMessagePool() {
  static ItemPool aPool("Message", MESSAGE_ITEM_FIRST, MESSAGE_ITEM_LAST);
  // Initialised after aPool, and only once even with several threads; the variable exists to make
  // that single call.
  static const bool bFilled = FillPool(aPool);
  (void)bFilled;
  return aPool;
}
