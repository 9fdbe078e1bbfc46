// One totals calculation of a large order: 200 lines with 3 modifiers each,
// 3 tax rows per line (two added, one included), a fee on every line with a
// tax charged on it, an order discount amount and percent, and the
// auto-gratuity type present. The types, relations, units and settings are
// read from a real local database of the simulated back office's schema, as
// every calculation does. The goal is under 1 ms per run (one frame after a
// tap); the program fails when it is missed.
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "core/paths.h"
#include "core/storage/preference_store.h"
#include "data/db/local_db.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/local_settings_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/order_math.h"
#include "domain/settings/interface_settings.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "goal_reporter.h"

namespace {

constexpr int kLines = 200;
constexpr int kModifiers = 3;

Json type(const char* id, const char* name, const char* value, const char* kind, const char* included,
          const char* guid = "", const char* extra = "") {
  return Json{{"id", id},
              {"name", name},
              {"value", value},
              {"type", kind},
              {"included", included},
              {"is_default", "0"},
              {"guid", guid},
              {"extra", extra},
              {"mark_deleted", "0"},
              {"dtedit", "2026-01-01 10:00:00"}};
}

void createSchema() {
  QFile file(QStringLiteral(VELMAR_DEMO_SCHEMA));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema fixture missing");
  const Json schema = Json::parse(file.readAll().toStdString());
  for (const Json& statement : schema) {
    QCoro::waitFor(
        LocalDB::instance().rawUpdate(QString::fromStdString(statement["request"].get<std::string>())));
  }
}

void fillReferenceData() {
  LocalDB& db = LocalDB::instance();
  Rows types = {type("vat", "VAT", "10", "0", "0"), type("city", "City", "2.5", "0", "0"),
                type("inc", "Included VAT", "12", "0", "1"), type("svc", "Service", "5", "1", "0"),
                type("ag", "Gratuity", "18", "1", "0", "Gratuity-GUID-0000-0000-000000000000",
                     R"({"ordertypes": "1,2,", "minimum_party_size": "6"})")};
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_nds_type"), types));
  Rows relations = {Json{{"id", "r1"},
                         {"src_tax_fee_id", "svc"},
                         {"applied_tax_id", "city"},
                         {"mark_deleted", "0"},
                         {"dtedit", "2026-01-01 10:00:00"}}};
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("t_tax_relations"), relations));
  Rows units = {Json{{"id", "1"}, {"name", "pcs"}, {"mark_deleted", "0"}},
                Json{{"id", "2"}, {"name", "kg"}, {"mark_deleted", "0"}}};
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_units_of_measurement"), units));
}

TOrderTax taxRow(const char* typeId, double percent, const char* included, bool fee = false) {
  TOrderTax row;
  row.tax_id = QString::fromLatin1(typeId);
  row.included = QString::fromLatin1(included);
  row.mark_deleted = QStringLiteral("0");
  if (fee) {
    row.fee_percent = percent;
  } else {
    row.tax_percent = percent;
  }
  return row;
}

std::vector<TOrder> bigOrder(int count) {
  std::vector<TOrder> lines;
  for (int i = 0; i < count; ++i) {
    TOrder line;
    line.id = QString::number(1000 + i);
    line.name = QStringLiteral("Item %1").arg(i);
    line.price = 3.5 + i % 17;
    line.quantity = 1 + i % 3;
    line.measure_id = QStringLiteral("1");
    line.servicepercent = i % 5 == 0 ? 10 : 0;
    line.discountpercent = i % 7 == 0 ? 5 : 0;
    line.t_order_tax = {taxRow("vat", 10, "0"), taxRow("city", 2.5, "0"), taxRow("inc", 12, "1"),
                        taxRow("svc", 5, "0", true)};
    for (int m = 0; m < kModifiers; ++m) {
      TOrder modifier;
      modifier.id = QStringLiteral("%1-%2").arg(line.id).arg(m);
      modifier.parentid = line.id;
      modifier.price = 0.5 * m;
      modifier.unit_quantity = 1;
      modifier.quantity = line.quantity;
      modifier.t_order_tax = {taxRow("vat", 10, "0")};
      line.modifiers.push_back(modifier);
    }
    lines.push_back(line);
  }
  return lines;
}

struct Venue {
  QTemporaryDir dir;
  std::shared_ptr<DevicesRepository> devices;
  std::unique_ptr<OrderMath> math;

  Venue() {
    Paths::setDocumentsDirOverride(dir.path());
    MoneySettings::current().orderSettings = InterfaceSettings::defaultOrderSettings();
    QCoro::waitFor(LocalDB::instance().init(QStringLiteral("bench")));
    createSchema();
    fillReferenceData();
    auto local = std::make_shared<DBLocalSourceImpl>();
    devices = std::make_shared<DevicesRepositoryImpl>(local, nullptr);
    math = std::make_unique<OrderMath>(OrderMathReads{
        .settings =
            std::make_shared<GetLocalSettings>(std::make_shared<LocalSettingsRepositoryImpl>(local, nullptr)),
        .taxesAndFees = std::make_shared<TaxesAndFeesOperations>(devices),
        .taxRelations = std::make_shared<TTaxRelationsOperations>(devices),
        .units = std::make_shared<GetLocalSUnitMeaseruments>(
            std::make_shared<CatalogueRepositoryImpl>(local, nullptr)),
        .autoGratuity = std::make_shared<AutoGratuityOperations>(devices),
        // As the terminal does: the digits from the loaded order settings.
        .digits = [] { return DecimalExtension::configuredDigits(); },
        .newId = [n = 0]() mutable { return QString::number(++n); },
    });
  }
};

QCoro::Task<double> calcLoop(benchmark::State& state, OrderMath& math) {
  std::vector<TOrder> lines = bigOrder(static_cast<int>(state.range(0)));
  DOrder header;
  header.id = QStringLiteral("1");
  header.guestcount = 8;
  header.discountamount = 15;
  header.discountpercent = 3;
  double total = 0;
  for (auto _ : state) {
    OrderCalcArgs args;
    args.tOrders = &lines;
    // The calculation writes its totals into the header it is given; each
    // round starts from the same header.
    DOrder calculated = header;
    const CalculateOrderModel model = co_await math.calc(calculated, args);
    benchmark::DoNotOptimize(model);
    total = calculated.totalsum;
    benchmark::DoNotOptimize(total);
  }
  co_return total;
}

void BM_OrderMathCalc(benchmark::State& state) {
  static Venue venue;
  state.counters["totalsum"] = QCoro::waitFor(calcLoop(state, *venue.math));
}

}  // namespace

// 0 lines: the database reads and the fixed steps alone.
BENCHMARK(BM_OrderMathCalc)->Arg(kLines)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  // The order of kLines lines; the empty one has no goal of its own.
  GoalReporter reporter({{"BM_OrderMathCalc/" + std::to_string(kLines), 1000}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.missed() ? 1 : 0;
}
