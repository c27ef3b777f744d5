// TbxQueryBrowseWindow: the browse window of a query. Besides sorting and filtering
// (TbxBrowseWindow) it opens the query in its design or SQL view, and for a stored query it
// tells open query documents of each change of the statement by sorting or filtering
// (TbxQueryChangedHint), takes over the text a document stores, and asks on closing whether
// to store a change no document took over.
//
// Only a change of the statement's text is announced: a slot that leaves the statement as it
// was (a rewrite the statement cannot take) announces nothing.
#pragma once

#include <cstdint>

#include "kotlib/listener.h"
#include "tavfrm/controlleritem.h"
#include "views/browse/tbxbrowsewindow.h"

class TbxQueryObject;

// Whether to store the changed query.
constexpr uint16_t TBXBROWSE_MSG_STORE = 15612;

class TbxQueryBrowseWindow : public TbxBrowseWindow, public Listener {
 public:
  TbxQueryBrowseWindow(Window* pNewParent, FrameLinkOwner* pNewOwner, TbxStatementObject* pStatement);
  TbxQueryBrowseWindow(Window* pNewParent, TbxStatementObject* pStatement);
  ~TbxQueryBrowseWindow() override;

  static TypeId StaticType();
  static bool IsTypeOf(TypeId aType);
  TypeId Type() const override;
  bool IsA(TypeId aType) const override;

  // ---- SlotHandler ----
  void Execute(uint16_t nSlot, Request* pRequest) override;
  bool GetState(uint16_t nSlot) override;

  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;
  // Whether closing may go on: asks whether to store a change no document took over.
  bool PrepareClose();
  bool QueryCloseFrame() override;

 protected:
  bool IsOwnStateId(uint16_t nId) const override;
  // The store question's answer: RET_YES, RET_NO or RET_CANCEL.
  virtual int16_t AskStore(const String& rQuery);

 private:
  class StatusItem final : public ControllerItem {
   public:
    explicit StatusItem(Bindings& rBindings) : ControllerItem(TBXBROWSE_SLOT_STATUS, rBindings) {}
    void SlotStateChanged(uint16_t, uint16_t, const PoolItem*) override {}
  };

  void Init();
  // The stored query the statement was made for; null for a free statement.
  TbxQueryObject* GetStoredQuery() const;
  String GetDatabaseName() const;
  void AnnounceChange();
  void OpenInDocument(uint16_t nViewId);

  StatusItem aStatusItem;
};
