// TbxPlaceholderQueryView: the SQL text view (12229) of query documents the library shows
// until the database views bring theirs: an edit field with the document's SQL text. Typing
// marks the view modified; Return hands the text to the document as one undo step (a text
// with an error stays in the field, still modified). The view binds its document when it is
// made, as the views do, and shows the text again when the document broadcasts a new one.
//
// TbxPlaceholderViewAccess is the core's access to it; GetPlaceholderLayer gives the
// library's start the view's registration and the access.
#pragma once

#include <cstdint>
#include <memory>

#include "core/tbxqueryviewaccess.h"
#include "core/tbxviewlayer.h"
#include "kotlib/listener.h"
#include "tavfrm/viewshell.h"

class Edit;
class TbxQueryDocSh;

constexpr uint16_t TBX_VIEW_QUERY_TEXT = 12229;

class TbxPlaceholderQueryView final : public ViewShell, public Listener {
 public:
  explicit TbxPlaceholderQueryView(ViewFrame& rOnFrame);
  ~TbxPlaceholderQueryView() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  TbxQueryDocSh* GetQueryDocument() const;
  bool IsModified() const { return bModified; }
  void SetModified(bool bOn) { bModified = bOn; }
  String GetText() const;
  void SetText(const String& rText);
  // Hands the field's text to the document; false when the document refused it.
  bool Commit();

  // The field takes the keys while its frame is the current one.
  void Activate() override;
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

 private:
  class Field;
  int32_t ModifyHdl(void*);

  std::unique_ptr<Field> pEdit;
  bool bModified = false;
  bool bFilling = false;
};

class TbxPlaceholderViewAccess final : public TbxQueryViewAccess {
 public:
  bool IsQueryView(const Shell& rView) const override;
  bool IsTextView(const Shell& rView) const override;
  String GetStatement(const Shell& rView) const override;
  void SetStatement(Shell& rView, const String& rText) override;
  bool IsModified(const Shell& rView) const override;
  void SetModified(Shell& rView, bool bModified) override;
};

// The library's views: the placeholder SQL text view on the "Query" factory, and its access.
const TbxViewLayer& GetPlaceholderLayer();
