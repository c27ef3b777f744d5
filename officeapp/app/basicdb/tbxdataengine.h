// TbxDataEngine: the database module (in application data slot 23, as the application hands
// it out) behind the macro database context: its databases and the registration of data
// sources. Only the module's virtual operations are called: the office module never links it.
#pragma once

#include <memory>

#include "datasource.h"

class TbxModule;

class TbxDataEngine final : public DataEngine {
 public:
  explicit TbxDataEngine(TbxModule& rNewModule) : rModule(rNewModule) {}
  // Null when memory runs out.
  static std::unique_ptr<DataEngine> Create(TbxModule& rModule);

  std::shared_ptr<DataSource> GetDatabase(const String& rName, bool bShowErrors) override;
  String GetDatabaseNames() override;
  [[nodiscard]] bool AddDatabase(const String& rName, const String& rSettings) override;
  [[nodiscard]] bool RemoveDatabase(const String& rName) override;

 private:
  TbxModule& rModule;
};
