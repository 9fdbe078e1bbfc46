#include "app/registry/register_data_checkers.h"

#include <exception>
#include <memory>

#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "core/async/guarded.h"
#include "core/checks/system_data_checker.h"
#include "data/db/local_db.h"
#include "data/models/payment_data_sale_info.h"
#include "data/repositories/catalogue_repository.h"
#include "data/repositories/reports_repository.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"
#include "domain/checks/check_math_batch.h"
#include "domain/checks/check_references.h"
#include "domain/checks/math_order_checker.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/settings/decimal_digits_utils.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

MathOrderCheckerHooks hooks() {
  MathOrderCheckerHooks hooks;
  hooks.autoGratuity = []() -> QCoro::Task<std::optional<Json>> {
    const auto type = co_await sl<AutoGratuityOperations>()->getAutoGratuity();
    if (!type) co_return std::nullopt;
    co_return type->toJson();
  };
  hooks.setting = [](QString key) -> QCoro::Task<Json> {
    const QString value = co_await sl<GetLocalSettings>()->getSettingByName(std::move(key));
    if (value.isEmpty()) co_return Json("");
    co_return json::parseOrNull(value);
  };
  hooks.tip = [](QString id) -> QCoro::Task<std::optional<Json>> {
    const auto tip = co_await sl<GetLocalTips>()->getTipById(std::move(id));
    if (!tip) co_return std::nullopt;
    co_return tip->toJson();
  };
  hooks.taxType = [](QString id) -> QCoro::Task<std::optional<Json>> {
    const auto type = co_await sl<TaxesAndFeesOperations>()->getNDSTypeByTaxID(std::move(id));
    if (!type) co_return std::nullopt;
    co_return type->toJson();
  };
  return hooks;
}

}  // namespace

void installDataCheckers() {
  auto checker = std::make_shared<MathOrderChecker>(
      hooks(), []() { return AppSettings::decimalDigits().digitsOrDefault(); });
  // The checker reads the digits of this terminal's settings and, through
  // the hooks, rows of the local database (tax and fee types, tips,
  // settings): a write to the database may change a verdict.
  SystemDataChecker::instance().setMathInputs([]() {
    return QByteArray::number(AppSettings::decimalDigits().digitsOrDefault()) + ' ' +
           LocalDB::instance().changeStamp();
  });
  // The check runs from the event loop and never fails its caller.
  const auto run = [checker](MathOrderRecords records, std::exception_ptr unreadable) {
    spawnGuarded(
        [checker, records = std::move(records), unreadable]() mutable -> QCoro::Task<> {
          if (unreadable) std::rethrow_exception(unreadable);
          co_await checker->checkMathOrder(std::move(records));
        },
        QStringLiteral("CheckMathOrder"), QStringLiteral("check"));
  };
  SystemDataChecker::instance().setMathChecker([run](const MathOrderCheck& check) {
    // The maps are read into records at once, so the check that goes on
    // holds the records alone, never a second copy of every line's map. A map
    // that cannot be read is logged as before, by the guard.
    MathOrderRecords records;
    std::exception_ptr unreadable;
    try {
      records = MathOrderChecker::read(check);
    } catch (...) {
      unreadable = std::current_exception();
    }
    run(std::move(records), unreadable);
  });
  // The order engine's own order comes as records already.
  MathOrderChecks::install([run](MathOrderRecords records) { run(std::move(records), nullptr); });
}

void registerDataCheckers(ServiceRegistry& r) {
  r.registerFactory<CheckReferences>(
      []() { return std::make_shared<CheckReferences>(sl<CatalogueRepository>()); });
  r.registerFactory<CheckMathBatch::Services>([]() {
    auto services = std::make_shared<CheckMathBatch::Services>();
    services->reports = sl<ReportsRepository>();
    services->digits = []() { return AppSettings::decimalDigits().digitsOrDefault(); };
    services->batchInfo = &terminalBatchFigures;
    return services;
  });
}

std::optional<BatchFigures> terminalBatchFigures(const SPaymentDevice& device, const Json& closingBatch) {
  const std::optional<AppTerminalTypeProvider> provider =
      device.provider ? device.provider : terminalProviderByName(device.typeProvider);
  if (!provider) return std::nullopt;
  std::optional<PaymentDataBatchInfo> info;
  try {
    info = PaymentDataBatchInfo::closeBatchDataParse(closingBatch, *provider);
  } catch (...) {
    // A batch answer the terminal layer cannot read has no figures to
    // compare; the reading error is kept in the error log.
    spawnGuarded(
        [error = std::current_exception()]() -> QCoro::Task<> {
          std::rethrow_exception(error);
          co_return;
        },
        QStringLiteral("CheckMathBatch"), QStringLiteral("batchInfo"));
    return std::nullopt;
  }
  if (!info) return std::nullopt;
  return BatchFigures{info->count, info->amount, info->taxes, info->tips};
}

QCoro::Task<Json> postToBackOffice(QString path, Json body) {
  const RemoteTarget target = co_await RemoteTarget::select();
  const auto reply = co_await RemoteDB::instance().post(std::move(path), std::move(body), target.options());
  if (!reply) co_return Json();
  co_return reply->data;
}
