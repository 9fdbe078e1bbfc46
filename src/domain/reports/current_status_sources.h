#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "domain/reports/current_status_bloc.h"

class GetLocalDefaultPrinters;
class GetLocalFiscalization;
class GetOrderTypeCount;
class GetPaymentDevices;
class ReportsRepository;
class ShiftsRepository;

// What the current status machine reads and writes, as this terminal has it.
struct CurrentStatusSources {
  std::shared_ptr<ShiftsRepository> shifts;
  std::shared_ptr<ReportsRepository> reports;
  std::shared_ptr<GetPaymentDevices> devices;
  std::shared_ptr<GetLocalFiscalization> fiscal;
  std::shared_ptr<GetLocalDefaultPrinters> printers;
  std::shared_ptr<GetOrderTypeCount> counts;
  std::function<std::optional<QString>()> employeeId;
  std::function<bool()> tipsOn;
  std::function<std::optional<QString>(const QString& key)> preference;
  std::function<QCoro::Task<>(QString key, QString value)> storePreference;
};

// The machine's services over those sources: the shift rows through the
// generic table routes, the figures through "/getReports".
CurrentStatusBloc::Services currentStatusServices(CurrentStatusSources sources);
