// PlwChartDocShell: the chart library's document: a document shell of the framework whose
// content is the stream "PlotwellDocument" of its storage, one text long.
#pragma once

#include "tavfrm/documentshell.h"

class PlwChartDocShell final : public DocumentShell {
 public:
  explicit PlwChartDocShell(uint16_t nMode) : DocumentShell(nMode) {}

  using DocumentShell::Load;
  bool Load(JoStorage* pNewStorage) override;
  bool Save() override;

  const String& GetChartText() const { return aChartText; }
  void SetChartText(const String& rText) { aChartText = rText; }

 private:
  String aChartText;
};
