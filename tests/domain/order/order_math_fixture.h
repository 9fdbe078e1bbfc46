/*
 * Prepares a signed-in terminal with a local database of its own and an OrderMath wired to read
 * from it, so that totals can be computed from known taxes, fees, units and settings. A test first
 * writes reference rows with type, relation and setting, then builds lines and tax rows in memory
 * and passes them to the math. The repositories are the real implementations, so the written rows
 * travel the ordinary read path.
 */
#pragma once

#include <QString>

#include <memory>

#include "core/money/decimal_extension.h"
#include "data/db/local_db.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source_impl.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/order_math.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "support/back_office_fixture.h"

// The demo terminal signed in with an empty local database of the demo
// schema: the types, relations, units and settings are what a test puts there.
class OrderMathFixture : public BackOfficeFixture {
 protected:
  // Order matters: the tables must exist before they can be emptied. The deletes guarantee that
  // the four tables start without rows, whatever the schema step puts in them.
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    openLocalDb();
    createLocalSchema();
    for (const char* table : {"s_nds_type", "t_tax_relations", "c_base_config", "s_units_of_measurement"})
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
  }

  void put(const char* table, Rows rows) {
    run(LocalDB::instance().insertManyBatch(QString::fromLatin1(table), rows));
  }

  // A tax (kind "0") or fee (kind "1") type.
  void type(const char* id, const char* name, double value, const char* kind, const char* included = "0",
            const char* guid = "", const char* extra = "", const char* deleted = "0") {
    // The percent is stored as text by the converter the order maps use, so 8.25 is written as
    // "8.25".
    put("s_nds_type", {Json{{"id", id},
                            {"name", name},
                            {"value", json::utf8(json::doubleText(value))},
                            {"type", kind},
                            {"included", included},
                            {"is_default", "0"},
                            {"guid", guid},
                            {"extra", extra},
                            {"mark_deleted", deleted},
                            {"dtedit", "2026-01-01 10:00:00"}}});
  }
  // Says that the tax `taxId` is charged on the fee `feeId`. Both should be ids given to `type`.
  void relation(const char* id, const char* feeId, const char* taxId) {
    put("t_tax_relations", {Json{{"id", id},
                                 {"src_tax_fee_id", feeId},
                                 {"applied_tax_id", taxId},
                                 {"mark_deleted", "0"},
                                 {"dtedit", "2026-01-01 10:00:00"}}});
  }
  // A setting of this sales point and workplace.
  void setting(const char* key, const QString& value) {
    // The row carries the sales point and workplace of the signed-in terminal, so it can only be
    // written after SetUp. The key doubles as the row id, so use a key once per test.
    put("c_base_config", {Json{{"id", key},
                               {"key_name", key},
                               {"key_value", json::utf8(value)},
                               {"ap_id", json::utf8(pref("apid"))},
                               {"wp_id", json::utf8(pref("wpid"))},
                               {"dtedit", "2026-01-01 10:00:00"},
                               {"input_type", "text"},
                               {"name", key},
                               {"mark_deleted", "0"}}});
  }

  // The id is used as the name as well, and the line starts without modifiers or taxes.
  static TOrder line(const QString& id, double price, double quantity = 1) {
    TOrder l;
    l.id = id;
    l.name = id;
    l.price = price;
    l.quantity = quantity;
    return l;
  }
  static TOrderTax taxRow(const QString& typeId, double percent, const char* included = "0",
                          std::optional<double> feePercent = std::nullopt, double storedAmount = 0) {
    TOrderTax t;
    t.id = QStringLiteral("row-") + typeId;
    t.tax_id = typeId;
    t.included = QString::fromLatin1(included);
    t.mark_deleted = QStringLiteral("0");
    // A row is either a tax or a fee. When feePercent is given, `percent` is ignored: taxRow("5",
    // 8, "0", 18) yields a tax percent of 0 and a fee percent of 18, under the id "row-5".
    t.tax_percent = feePercent ? 0 : percent;
    t.fee_percent = feePercent;
    t.tax_amount = storedAmount;
    return t;
  }

  // Members are initialised in the order they are declared: `gratuity` needs `devices`, and `math`
  // at the end needs both through reads(). Moving them would pass on empty pointers.
  std::shared_ptr<DevicesRepository> devices = std::make_shared<DevicesRepositoryImpl>(
      std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>());
  std::shared_ptr<AutoGratuityOperations> gratuity = std::make_shared<AutoGratuityOperations>(devices);

  // Reads of the local database, rounding to `digits` decimals.
  OrderMathReads reads(int digits) {
    // The settings and catalogue repositories get no remote source, so what they are used for here
    // must stay within local reads. New ids count "1", "2", "3", and each call of reads() starts
    // its own count, which keeps generated ids predictable.
    return OrderMathReads{
        .settings = std::make_shared<GetLocalSettings>(
            std::make_shared<LocalSettingsRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr)),
        .taxesAndFees = std::make_shared<TaxesAndFeesOperations>(devices),
        .taxRelations = std::make_shared<TTaxRelationsOperations>(devices),
        .units = std::make_shared<GetLocalSUnitMeaseruments>(
            std::make_shared<CatalogueRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr)),
        .autoGratuity = gratuity,
        .digits = [digits] { return digits; },
        .newId = [n = 0]() mutable { return QString::number(++n); },
    };
  }

  // Rounds to two decimals. It is built together with the fixture, before SetUp opens the
  // database, so it can only read once a test is running. For another precision, build a second
  // OrderMath from reads() with other digits.
  OrderMath math{reads(2)};
};
