// TbxDataCursor: an engine cursor opened on a database the module handed out. It holds the
// data source, so that the database outlives the cursor.
#pragma once

#include <memory>

#include "datacursor.h"

// Adapts an engine cursor to the data cursor interface, mostly by passing calls straight on. An
// edit runs in steps: BeginAppend or BeginEdit starts it, GetField gives access to the values, and
// Post writes it or Cancel drops it.
class DataSource;

class TbxDataCursor final : public DataCursor {
 public:
  // Null when memory runs out.
  static std::unique_ptr<DataCursor> Create(std::unique_ptr<TbeCursor> pCursor,
                                            std::shared_ptr<DataSource> pSource);
  // The methods use the cursor unchecked, so pNewCursor must not be null.
  TbxDataCursor(std::unique_ptr<TbeCursor> pNewCursor, std::shared_ptr<DataSource> pNewSource)
      : pCursor(std::move(pNewCursor)), pSource(std::move(pNewSource)) {}
  ~TbxDataCursor() override;

  void Move(uint16_t nCode, int32_t nValue) override;
  bool IsBeforeFirst() const override { return pCursor->IsBeforeFirst(); }
  bool IsAfterLast() const override { return pCursor->IsAfterLast(); }
  uint16_t GetStatus() const override { return pCursor->GetStatus().GetType(); }
  String GetMessage() const override { return pCursor->GetStatus().GetMessage(); }
  int32_t CountRows() override;
  // GetCount reports the engine's present count without counting; CountRows counts first.
  bool IsCountKnown() const override { return pCursor->IsCountFinal(); }
  int32_t GetCount() const override { return pCursor->GetRecordCount(); }
  int32_t GetRowNumber() const override { return pCursor->GetPosition(); }
  TbeRowRef GetRow() const override;
  bool IsUpdatable() const override { return pCursor->IsUpdatable(); }
  int16_t BeginAppend() override { return pCursor->BeginInsert() ? 1 : 0; }
  int16_t BeginEdit() override { return pCursor->BeginUpdate() ? 1 : 0; }
  TbeValue* GetField(uint16_t nColumn) override;
  [[nodiscard]] bool Post() override { return pCursor->Write(); }
  void Cancel() override { pCursor->Cancel(); }
  [[nodiscard]] bool Delete() override { return pCursor->Delete(); }
  void Close() override { pCursor->Close(); }

 private:
  std::unique_ptr<TbeCursor> pCursor;
  // As the last member this would be destroyed first, which is why the destructor resets pCursor
  // by hand before members go.
  std::shared_ptr<DataSource> pSource;
};
