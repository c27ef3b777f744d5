// ZorModule: the module object of ZORLIB that the office application makes at its start. It
// logs "new zor.Module" and "delete zor.Module".
#pragma once

class ZorModule {
 public:
  ZorModule();
  ZorModule(const ZorModule&) = delete;
  ZorModule& operator=(const ZorModule&) = delete;
  ~ZorModule();
};
