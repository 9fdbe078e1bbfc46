#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/repositories/db_repository.h"
#include "data/repositories/taxes_and_fees_data_source.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/taxes_and_fees_repository.h"
#include "domain/venue/employees/employees_fixture.h"
#include "domain/venue/taxes_and_fees/taxes_and_fees_blocs.h"

inline SNDSType taxNamed(const QString& id, const QString& name) {
  SNDSType tax;
  tax.id = id;
  tax.name = name;
  tax.type = NdsType::tax;
  return tax;
}

inline TTaxRelations linkRow(const QString& id, const QString& feeId, const QString& taxId) {
  TTaxRelations row;
  row.id = id;
  row.srcTaxFeeId = feeId;
  row.appliedTaxId = taxId;
  row.dtedit = QStringLiteral("2026-01-10 09:00:00");
  row.markDeleted = QStringLiteral("0");
  return row;
}

// The demo venue's taxes and fees: VAT (1, 10 %, in the price, a default),
// City tax (2, 2 %, added on top), and the Service fee (3, 5 %, on top),
// which charges the City tax (link 1). A fourth tax, Bottle deposit (4),
// is added for the fee's editor to offer.
class TaxesAndFeesMachinesTest : public EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    account->putRows("s_nds_type", Json::array({Json{{"id", "4"},
                                                     {"name", "Bottle deposit"},
                                                     {"value", "7.25"},
                                                     {"type", "0"},
                                                     {"included", "0"},
                                                     {"is_default", "0"},
                                                     {"mark_deleted", "0"}}}));
    pullTaxes();
    server.clearRequests();
  }
  void pullTaxes() {
    for (const char* table : {"s_nds_type", "t_tax_relations"})
      run(sl<SyncTable>()->handle(QLatin1String(table)));
  }
  std::shared_ptr<TaxesAndFeesRepository> makeTaxesRepository() {
    TaxesAndFeesRepository::Services s;
    s.source = std::make_shared<TaxesAndFeesDataSourceImpl>(sl<DBRepository>());
    s.syncTable = sl<SyncTable>();
    s.newId = [this] { return QStringLiteral("88") + QString::number(++links); };
    return std::make_shared<TaxesAndFeesRepository>(std::move(s));
  }
  std::vector<TTaxRelations> liveLinksOf(const char* feeId) {
    return run(sl<TTaxRelationsOperations>()->getLocal(QLatin1String(feeId)));
  }
  // The tables and endpoints the section reached, in order ("create s_nds_type").
  QStringList calls() const {
    QStringList seen;
    for (const RecordedRequest& request : server.requests()) {
      const Json body = request.json();
      if (!body.is_object() || !body.contains("table")) continue;
      seen << request.path.section(QLatin1Char('/'), -1) + QLatin1Char(' ') + json::textForm(body["table"]);
    }
    return seen;
  }

  int links = 0;
};
