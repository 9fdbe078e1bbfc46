/*
 * Fills the function slots of CurrentStatusBloc::Services from this terminal's repositories and
 * use cases. Each lambda holds its own shared_ptr, so a source lives as long as the slot that
 * calls it. A slot whose source is null is left an empty std::function, which throws
 * std::bad_function_call when called, so the machine has to test for it. The device ids slot is
 * bound either way and hands its pointer on as it is.
 */
#include "domain/reports/current_status_sources.h"

#include <stdexcept>

#include "data/db/sql_value.h"
#include "data/repositories/reports_repository.h"
#include "data/repositories/shifts_repository.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/orders/get_order_type_count.h"

CurrentStatusBloc::Services currentStatusServices(CurrentStatusSources src) {
  CurrentStatusBloc::Services s;
  s.employeeId = src.employeeId;
  s.preference = src.preference;
  s.storePreference = src.storePreference;
  s.tipsOn = src.tipsOn;
  if (std::shared_ptr<GetLocalDefaultPrinters> printers = src.printers) {
    s.hasDrawerPrinters = [printers]() -> QCoro::Task<bool> {
      co_return !(co_await printers->handle(QStringLiteral("cash_drawer_printers"))).empty();
    };
  }
  if (std::shared_ptr<GetLocalFiscalization> fiscal = src.fiscal) {
    s.defaultFiscal = [fiscal]() { return fiscal->defaultFiscal(); };
  }
  std::shared_ptr<GetPaymentDevices> devices = src.devices;
  s.defaultDeviceIds = [devices]() { return defaultPaymentDeviceIds(devices); };
  if (std::shared_ptr<ReportsRepository> reports = src.reports) {
    s.getReports = [reports](Json queries) { return reports->getReports(std::move(queries)); };
  }
  if (std::shared_ptr<GetOrderTypeCount> counts = src.counts) {
    s.orderCounts = [counts](QString pointId) {
      GetOrderTypeCount::Args args;
      args.pointId = std::move(pointId);
      args.allEmployees = true;
      return counts->handle(std::move(args));
    };
  }
  std::shared_ptr<ShiftsRepository> shifts = src.shifts;
  // The slots bound so far do not need the shift repository and stay usable without it.
  if (!shifts) return s;
  s.clockStates = [shifts]() -> QCoro::Task<std::vector<QString>> {
    std::vector<QString> states;
    for (const DURVTransaction& row : co_await shifts->getTimeCards()) states.push_back(row.state);
    co_return states;
  };
  s.createShift = [shifts](QString apId, QString employeeId, QString wpId) {
    return shifts->createDChanges(std::move(apId), std::move(employeeId), std::move(wpId));
  };
  auto preference = src.preference;
  s.currentShift = [shifts, preference]() -> QCoro::Task<std::optional<DChange>> {
    // Read at every call, not at binding, so a shift stored later is found. No preference reader
    // counts as no stored id.
    const QString id = preference ? preference(QStringLiteral("changeid")).value_or(QString()) : QString();
    if (id.isEmpty()) co_return std::nullopt;
    co_return co_await shifts->getDChanges(QStringLiteral("id = ") + SqlValue::id(id));
  };
  s.closeShift = [shifts](Json data) -> QCoro::Task<> {
    // Taken before the call below, since data is moved there and the order in which arguments are
    // evaluated is not fixed.
    const QString id = json::textForm(data.value("id", Json()));
    co_await shifts->updateRemoteRowNew(std::move(data), id, QStringLiteral("d_changes"));
  };
  return s;
}
