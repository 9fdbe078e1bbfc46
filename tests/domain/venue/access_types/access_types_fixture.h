#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/repositories/access_types_data_source.h"
#include "data/repositories/db_repository.h"
#include "domain/staff/access_types_repository.h"
#include "domain/venue/access_types/access_types_blocs.h"
#include "domain/venue/employees/employees_fixture.h"

// The access types over the demo's roles and rights: the Manager (1) holds
// every right of the catalogue but "s_tips", whose row is taken away.
class AccessTypesMachinesTest : public EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    // The Manager without her "s_tips" row, a right the editor must create.
    account->removeRows("z_rights", "groupid = '1' AND rightid = '37002'");
    for (const char* table : {"z_rights", "z_rights_category"}) run(sl<SyncTable>()->handle(QLatin1String(table)));
    source = std::make_shared<AccessTypesDataSourceImpl>(sl<DBRepository>());
    repository = std::make_shared<AccessTypesRepository>(source, sl<SyncTable>());
    for (const ApplicationRightModel* right : ApplicationRights::values()) known << right->rightname;
    server.clearRequests();
  }

  std::shared_ptr<AccessTypesDataSourceImpl> source;
  std::shared_ptr<AccessTypesRepository> repository;
  QStringList known;
};
