#include "display/terminal/terminal_screen_route.h"

#include <QTimer>

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/money/decimal_extension.h"
#include "display/terminal/terminal_logging.h"
#include "display/terminal/terminal_screen_dialog.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "hardware/terminal/terminal.h"

namespace terminal_flow {

namespace {

bool slotTaken = false;

// Holds the process-wide slot for one request; frees it on every way out.
// The lookups often finish without waiting, so the slot is freed on the
// next turn of the event loop: a second tap handled in the same turn as the
// first is still dropped.
class SlotClaim {
 public:
  SlotClaim() { slotTaken = true; }
  ~SlotClaim() { release(); }
  SlotClaim(const SlotClaim&) = delete;
  SlotClaim& operator=(const SlotClaim&) = delete;
  void release() {
    if (held_) QTimer::singleShot(0, [] { slotTaken = false; });
    held_ = false;
  }

 private:
  bool held_ = true;
};

// The per-device totals of a batch close: {"payment_device_id", "total"}.
void labelTotals(SPaymentDevices& devices, const std::optional<Json>& data) {
  if (!data || !data->is_array()) return;
  for (SPaymentDevice& device : devices.list) {
    for (const Json& entry : *data) {
      if (!entry.is_object() || !entry.contains("payment_device_id")) continue;
      if (json::textForm(entry.at("payment_device_id")) != device.id) continue;
      const Json total = entry.value("total", Json(0));
      const double amount = total.is_number() ? total.get<double>() : json::textForm(total).toDouble();
      device.totalLabel = DecimalExtension::correctWithString(amount);
      break;
    }
  }
}

}  // namespace

TerminalScreenRoute::TerminalScreenRoute(Services services, std::optional<TerminalPaymentInfo> paymentInfo,
                                         std::optional<TerminalReportInfo> reportInfo, bool isPayHere,
                                         std::optional<SPaymentDevice> paymentDevice)
    : services_(std::move(services)),
      paymentInfo_(std::move(paymentInfo)),
      reportInfo_(std::move(reportInfo)),
      isPayHere_(isPayHere),
      paymentDevice_(std::move(paymentDevice)) {}

bool TerminalScreenRoute::busy() { return slotTaken; }

QCoro::Task<> TerminalScreenRoute::handle() {
  if (slotTaken) co_return;
  SlotClaim claim;
  Plan chosen;
  std::exception_ptr error;
  try {
    chosen = co_await plan();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    claim.release();
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("TerminalScreenRoute"),
                                        QStringLiteral("handle"));
    co_return;
  }
  // Started while the slot is held, awaited after it is free again.
  QCoro::Task<> shown = run(std::move(chosen));
  claim.release();
  co_await std::move(shown);
}

QCoro::Task<TerminalScreenRoute::Plan> TerminalScreenRoute::plan() {
  if (paymentInfo_) {
    const TerminalPaymentInfo info = *paymentInfo_;
    co_return co_await planPayment(info);
  }
  if (reportInfo_) {
    const TerminalReportInfo info = *reportInfo_;
    co_return co_await planReport(info);
  }
  co_return Plan{};
}

QCoro::Task<TerminalScreenRoute::Plan> TerminalScreenRoute::planPayment(TerminalPaymentInfo info) {
  Plan plan;
  plan.kind = Plan::Kind::open;
  if (info.isCash) co_return plan;
  QString data = info.paymentData.value_or(QString());
  if (data.isEmpty()) data = QStringLiteral("{}");
  const QString deviceId = Terminal::getDeviceIdByPaymentData(data);
  if (!deviceId.isEmpty()) {
    const std::optional<SPaymentDevice> stored = co_await services_.paymentDevices->getDeviceById(deviceId);
    if (stored) {
      plan.device = *stored;
      co_return plan;
    }
  }
  const std::optional<SPaymentDevices> devices =
      co_await services_.paymentDevices->getDeviceByPriceTypeId(info.pricetypeid);
  if (!devices || devices->list.empty()) co_return plan;
  co_return chooseForPayment(*devices);
}

TerminalScreenRoute::Plan TerminalScreenRoute::chooseForPayment(SPaymentDevices devices) const {
  Plan plan;
  if (devices.list.size() > 1) {
    plan.kind = Plan::Kind::dialog;
    plan.devices = std::move(devices);
    return plan;
  }
  if (TerminalScreenDialog::isVirtual(devices.list.front())) {
    plan.kind = Plan::Kind::dialog;
    plan.devices = std::move(devices);
    plan.screenIndex = TerminalScreenDialog::CardTypePage;
    return plan;
  }
  plan.kind = Plan::Kind::open;
  plan.device = devices.list.front();
  return plan;
}

QCoro::Task<TerminalScreenRoute::Plan> TerminalScreenRoute::planReport(TerminalReportInfo info) {
  Plan plan;
  plan.kind = Plan::Kind::open;
  std::optional<SPaymentDevices> found = co_await services_.paymentDevices->getDefaultDevices();
  SPaymentDevices devices = found.value_or(SPaymentDevices{});
  if (devices.list.empty() || info.reportType != TerminalReportType::closeBatch) co_return plan;
  if (devices.list.size() < 2) {
    plan.device = devices.list.front();
    co_return plan;
  }
  labelTotals(devices, info.data);
  if (paymentDevice_) {
    plan.device = *paymentDevice_;
    co_return plan;
  }
  plan.kind = Plan::Kind::dialog;
  plan.devices = std::move(devices);
  co_return plan;
}

QCoro::Task<> TerminalScreenRoute::run(Plan plan) {
  switch (plan.kind) {
    case Plan::Kind::nothing:
      co_return;
    case Plan::Kind::open: {
      TerminalRouteArgs opened = request(plan.device);
      co_await services_.opener->open(std::move(opened));
      co_return;
    }
    case Plan::Kind::dialog: {
      std::shared_ptr<TerminalScreenOpener> opener = services_.opener;
      // The dialog has closed by then; the screen it opens is not awaited.
      TerminalScreenDialog::Start start = [opener](TerminalRouteArgs chosen) {
        spawnGuarded([opener, chosen]() { return opener->open(chosen); }, lcDisplayTerminal(),
                     QStringLiteral("TerminalScreenDialog"), QStringLiteral("open"));
      };
      auto dialog = std::make_shared<TerminalScreenDialog>(plan.devices, request(std::nullopt), plan.screenIndex,
                                                           std::move(start));
      co_await services_.opener->showDeviceDialog(dialog);
      co_return;
    }
  }
}

TerminalRouteArgs TerminalScreenRoute::request(std::optional<SPaymentDevice> device) const {
  TerminalRouteArgs out;
  out.paymentData = paymentInfo_;
  out.reportData = reportInfo_;
  out.isPayHere = isPayHere_;
  out.paymentDevice = std::move(device);
  return out;
}

}  // namespace terminal_flow
