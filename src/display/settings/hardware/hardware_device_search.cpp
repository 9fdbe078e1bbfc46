/*
 * Runs the device searches behind the search sheet and turns their results into rows to pick from.
 * The buttons only send events to the shared bloc; the state that comes back reaches follow(),
 * which works out the pool and starts a scan when the pool or the provider differs. Scans are
 * coroutines that can outlast both their search and this object, so after each wait they check
 * `alive_` first and then their generation before touching members. Results go into the container
 * of the current pool, and show() builds the rows from it in the same order, so a row number also
 * indexes the container. A pick sends the device to the bloc and closes the sheet.
 */
#include "display/settings/hardware/hardware_device_search.h"

#include <iterator>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "hardware/settings/hardware_payment_rules.h"
#include "display/settings/settings_logging.h"
#include "hardware/terminal/provider_description.h"

namespace {

const QString kSearchClass = QStringLiteral("HardwareDeviceSearch");

QString searchText(QStringView key) { return AppLocalizations::instance().text(key); }

QString withoutPrefix(const std::optional<QString>& text, QStringView prefix) {
  QString value = text.value_or(QString());
  if (value.startsWith(prefix)) value.remove(0, prefix.size());
  return value;
}

// The kind buttons of the printer search, in their order.
struct SearchKind {
  AppPrinterType type;
  const char* label;
};
// The position in this table is the button number: kindLabels, chosenKind and searchKind all use
// it, so a label and its type move together. Number 2, for example, is "StarLAN" and searches for
// AppPrinterType::star.
constexpr SearchKind kKinds[] = {{AppPrinterType::lan, "LAN"},
                                 {AppPrinterType::bluetooth, "Bluetooth"},
                                 {AppPrinterType::star, "StarLAN"},
                                 {AppPrinterType::starUsb, "StarUSB"}};
constexpr int kKindCount = int(std::size(kKinds));

}  // namespace

HardwareDeviceSearch::HardwareDeviceSearch(std::shared_ptr<HardwareSettingsBloc> bloc, Services services,
                                           Purpose purpose, QObject* parent)
    : KitOverlayDialog(parent), bloc_(std::move(bloc)), services_(std::move(services)), purpose_(purpose) {
  // Has to be set before follow() below, which may start a Bluetooth search that sleeps on this
  // clock.
  if (!services_.clock) services_.clock = Clock::shared();
  following_ = bloc_->onState([this](const HardwareSettingsState& state) { follow(state); });
  // Applies the state the bloc is already in, so a sheet raised while a search is under way starts
  // its scan without waiting for the next change.
  follow(bloc_->state());
  // Closing the sheet, by any means, ends the search.
  connect(this, &KitOverlayDialog::closed, this, [this] { ended(); });
}

// Scan coroutines hold their own copy of the `alive_` pointer, so the flag can still be read once
// this object is gone. Clearing it makes them leave at their next check.
HardwareDeviceSearch::~HardwareDeviceSearch() {
  *alive_ = false;
  following_.cancel();
}

QUrl HardwareDeviceSearch::source() const {
  return QUrl(purpose_ == Purpose::printers
                  ? QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwarePrinterDiscoverySheet.qml")
                  : QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwareTerminalSearchSheet.qml"));
}

void HardwareDeviceSearch::dismiss() { close(); }

void HardwareDeviceSearch::ended() {
  // Cancelled first, so that a state resulting from the dispose event below cannot come back
  // through follow() and start another scan.
  following_.cancel();
  stopScan();
  bloc_->add(HardwareSettingsDisposeSearch{});
}

// Gives -1 for a type without a button too: AppPrinterType::uSB shares the Bluetooth pool but is
// not in the table.
int HardwareDeviceSearch::chosenKind() const {
  if (!searchType_) return -1;
  for (int i = 0; i < kKindCount; ++i) {
    if (kKinds[i].type == *searchType_) return i;
  }
  return -1;
}

// Maps the bloc's state to the pool to show, and answers none whenever the status is not the
// search this sheet was raised for. A provider that is unknown or has no search entry gives none
// as well.
HardwareDeviceSearch::Pool HardwareDeviceSearch::poolOf(const HardwareSettingsState& state) const {
  if (purpose_ == Purpose::paymentDevices) {
    if (state.status != HardwareSettingsBlocStatus::searchTerminals) return Pool::none;
    const PaymentProviderDescription* d = paymentProviders().find(state.paymentTypeProvider);
    return d && d->search ? Pool::terminal : Pool::none;
  }
  if (state.status != HardwareSettingsBlocStatus::searchPrinters) return Pool::none;
  // Without a chosen type the LAN pool is searched, although chosenKind() then marks no button.
  switch (state.printerSearchType.value_or(AppPrinterType::lan)) {
    case AppPrinterType::bluetooth:
    case AppPrinterType::uSB: return Pool::bluetooth;
    case AppPrinterType::star: return Pool::starLan;
    case AppPrinterType::starUsb: return Pool::starUsb;
    default: return Pool::lan;
  }
}

void HardwareDeviceSearch::follow(const HardwareSettingsState& state) {
  // Must be compared before the next line overwrites the old type.
  const bool kindChanged = searchType_ != state.printerSearchType;
  searchType_ = state.printerSearchType;
  const Pool next = poolOf(state);
  const AppTerminalTypeProvider searched =
      next == Pool::terminal ? state.paymentTypeProvider : AppTerminalTypeProvider::none;
  // The provider counts too: going from one terminal provider to another keeps the pool but needs
  // a new scan, perhaps on another port. An unchanged pair leaves the running scan and its results
  // alone.
  if (next != pool_ || searched != searched_) {
    start(next, searched);
  } else if (kindChanged) {
    // Reached when two types share a pool, such as Bluetooth and uSB. Only the marked button
    // differs, so nothing is scanned again.
    emit changed();
  }
}

void HardwareDeviceSearch::stopScan() {
  // Scans still running end into nothing: their generation is over.
  ++generation_;
  searching_ = false;
}

void HardwareDeviceSearch::start(Pool pool, AppTerminalTypeProvider searched) {
  // Comes before the generation is copied below. In the other order the new scan would carry an
  // outdated number and drop its own result.
  stopScan();
  pool_ = pool;
  searched_ = searched;
  // All three containers are emptied, not just the one of the new pool, so no device of an earlier
  // search can be listed or picked.
  addresses_.clear();
  ports_.clear();
  printers_.clear();
  rows_.setRecords({});
  const quint64 generation = generation_;
  const auto spawn = [](std::function<QCoro::Task<>()> work, const char* method) {
    spawnGuarded(std::move(work), lcDisplaySettings(), kSearchClass, QString::fromLatin1(method));
  };
  // Set before the scan is spawned, because a scan that never has to wait may finish and clear the
  // flag during the call.
  searching_ = pool != Pool::none;
  const std::shared_ptr<bool> alive = alive_;
  switch (pool) {
    case Pool::none: break;
    case Pool::lan:
    case Pool::terminal: {
      // The provider lookup needs no check here: poolOf gives the terminal pool only for a
      // provider found with a search entry.
      const quint16 port = pool == Pool::lan ? kPrinterPort : paymentProviders().find(searched)->search->port;
      spawn([this, alive, generation, port]() -> QCoro::Task<> {
        if (*alive) co_await runLan(generation, port);
      }, "runLan");
      break;
    }
    case Pool::starLan:
    case Pool::starUsb: {
      const StarPortType type = pool == Pool::starLan ? StarPortType::LAN : StarPortType::USB;
      spawn([this, alive, generation, type]() -> QCoro::Task<> {
        if (*alive) co_await runStar(generation, type);
      }, "runStar");
      break;
    }
    // Two coroutines share one generation: one repeats the scan, the other ends it after a fixed
    // time. Either one stops once the generation moves on.
    case Pool::bluetooth:
      spawn([this, alive, generation]() -> QCoro::Task<> {
        if (*alive) co_await runBluetooth(generation);
      }, "runBluetooth");
      spawn([this, alive, generation]() -> QCoro::Task<> {
        if (*alive) co_await endBluetooth(generation);
      }, "endBluetooth");
      break;
  }
  emit changed();
}

QCoro::Task<> HardwareDeviceSearch::runLan(quint64 generation, quint16 port) {
  const std::shared_ptr<bool> alive = alive_;
  std::optional<QStringList> hosts;
  if (services_.lanScan) hosts = co_await services_.lanScan(port);
  // The order matters: `generation_` is a member and may be read only after `alive` shows that the
  // object still exists.
  if (!*alive || generation != generation_) co_return;
  // A failed scan, a missing scan service and an empty result all become an empty list, which the
  // sheet shows as nothing found.
  addresses_ = hosts.value_or(QStringList());
  searching_ = false;
  show();
}

QCoro::Task<> HardwareDeviceSearch::runStar(quint64 generation, StarPortType type) {
  const std::shared_ptr<bool> alive = alive_;
  std::vector<PortInfo> ports;
  // A failed discovery finds nothing; the sheet then says so.
  std::exception_ptr failure;
  try {
    if (services_.starDiscovery) ports = co_await services_.starDiscovery(type);
  } catch (...) {
    failure = std::current_exception();
  }
  // Logged outside the handler because C++ does not allow co_await inside a catch block. It also
  // runs before the generation check, so the failure of an abandoned search is still recorded.
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), QStringLiteral("HardwareSettingsUtils"),
                                        type == StarPortType::LAN ? QStringLiteral("onSearchStarLan")
                                                                  : QStringLiteral("onSearchStarUsb"));
  }
  if (!*alive || generation != generation_) co_return;
  ports_ = std::move(ports);
  searching_ = false;
  show();
}

QCoro::Task<> HardwareDeviceSearch::runBluetooth(quint64 generation) {
  const std::shared_ptr<bool> alive = alive_;
  const std::shared_ptr<Clock> clock = services_.clock;
  // Without a scan service the loop never runs, and the sheet stays searching until endBluetooth
  // ends it.
  while (*alive && generation == generation_ && services_.bluetoothScan) {
    const std::optional<std::vector<PrinterExtra>> seen = co_await services_.bluetoothScan();
    if (!*alive || generation != generation_) co_return;
    bool added = false;
    for (const PrinterExtra& device : seen.value_or(std::vector<PrinterExtra>{})) {
      // Each round may report devices again, so one with the same address and technical name is
      // skipped. Known devices keep their place, and new ones are added at the end, which keeps
      // row numbers stable.
      const bool known = std::any_of(printers_.begin(), printers_.end(), [&](const PrinterExtra& p) {
        return p.address == device.address && p.technicalName == device.technicalName;
      });
      if (known) continue;
      printers_.push_back(device);
      added = true;
    }
    // Rows appear while the search goes on; `searching_` stays true until the end timer clears it.
    if (added) show();
    // With a pause of 7 s and an end at 29 s, at most five rounds start: at 0, 7, 14, 21 and 28 s
    // if scans took no time.
    co_await clock->sleep(kBluetoothPauseMs);
  }
}

QCoro::Task<> HardwareDeviceSearch::endBluetooth(quint64 generation) {
  const std::shared_ptr<bool> alive = alive_;
  const std::shared_ptr<Clock> clock = services_.clock;
  co_await clock->sleep(kBluetoothEndMs);
  // The sleep is not cut short when the search changes, so a timer left from an earlier Bluetooth
  // search wakes here and leaves without stopping the present one.
  if (!*alive || generation != generation_) co_return;
  qCInfo(lcDisplaySettings) << "SEARCH BLE IS STOPPED after 29 seconds";
  // Ends the repeating scan through the generation and drops the result of a round still running.
  // The devices found so far stay in `printers_`.
  stopScan();
  emit changed();
  bloc_->add(HardwareSettingsDisposeSearch{});
}

int HardwareDeviceSearch::found() const {
  switch (pool_) {
    case Pool::lan:
    case Pool::terminal: return int(addresses_.size());
    case Pool::starLan:
    case Pool::starUsb: return int(ports_.size());
    case Pool::bluetooth: return int(printers_.size());
    case Pool::none: break;
  }
  return 0;
}

// Rebuilds all rows from the current pool's container. Order and number must match it, since
// pick() uses the row as an index there.
void HardwareDeviceSearch::show() {
  std::vector<HardwareFoundRow> rows;
  const QString printer = searchText(u"hardwarePaymentsPrinter");
  switch (pool_) {
    case Pool::lan:
      for (const QString& a : addresses_) rows.push_back({QStringLiteral("LAN"), printer, a});
      break;
    case Pool::terminal: {
      const QString title = HardwarePaymentRules::providerLabel(searched_);
      for (const QString& a : addresses_) rows.push_back({title, searchText(u"hardwarePaymentsTerminal"), a});
      break;
    }
    case Pool::starLan:
    case Pool::starUsb: {
      const bool lan = pool_ == Pool::starLan;
      for (const PortInfo& p : ports_) {
        // The port name loses its prefix only if it has one: "TCP:abc" becomes "abc", and "abc"
        // stays. A missing name, model or MAC address leaves its part of the detail empty.
        const QString port = withoutPrefix(p.portName, lan ? u"TCP:" : u"USB:");
        rows.push_back({lan ? QStringLiteral("StarLan") : QStringLiteral("StarUsb"), printer,
                        port + QStringLiteral(" \n ") + p.modelName.value_or(QString()) + QStringLiteral(" \n ") +
                            p.macAddress.value_or(QString())});
      }
      break;
    }
    case Pool::bluetooth:
      for (const PrinterExtra& p : printers_) {
        rows.push_back({p.kind == AppPrinterType::uSB ? QStringLiteral("USB") : QStringLiteral("BLE"), p.technicalName,
                        QStringLiteral("productId: ") + p.productId + QStringLiteral("\nvendorId: ") + p.vendorId});
      }
      break;
    case Pool::none: break;
  }
  rows_.updateRecords(std::move(rows));
  emit changed();
}

QStringList HardwareDeviceSearch::kindLabels() {
  QStringList labels;
  for (const SearchKind& kind : kKinds) labels << QString::fromLatin1(kind.label);
  return labels;
}

QStringList HardwareDeviceSearch::terminalLabels() const {
  QStringList labels;
  for (AppTerminalTypeProvider provider : services_.terminals) labels << HardwarePaymentRules::providerLabel(provider);
  return labels;
}

void HardwareDeviceSearch::searchKind(int kind) {
  if (kind < 0 || kind >= kKindCount) return;
  bloc_->add(HardwareSettingsPrinterSearch{kKinds[kind].type});
}

// The index refers to the list terminalLabels() is built from. One outside it is ignored.
void HardwareDeviceSearch::searchTerminal(int index) {
  if (index < 0 || index >= int(services_.terminals.size())) return;
  bloc_->add(HardwareSettingsSearchPaymentDevice{services_.terminals[std::size_t(index)]});
}

void HardwareDeviceSearch::pick(int row) {
  // found() counts the container of the current pool, so this one check covers each index below.
  if (row < 0 || row >= found()) return;
  const auto at = static_cast<std::size_t>(row);
  switch (pool_) {
    case Pool::lan: bloc_->add(HardwareSettingsSelectLanPrinter{addresses_[row]}); break;
    case Pool::terminal: bloc_->add(HardwareSettingsSelectFoundTerminal{searched_, addresses_[row]}); break;
    case Pool::starLan: bloc_->add(HardwareSettingsSelectStarLanPrinter{ports_[at]}); break;
    case Pool::starUsb: bloc_->add(HardwareSettingsSelectStarUsbPrinter{ports_[at]}); break;
    case Pool::bluetooth: bloc_->add(HardwareSettingsSelectUsbBLEPrinter{printers_[at]}); break;
    case Pool::none: return;
  }
  const bool payment = purpose_ == Purpose::paymentDevices;
  // Closing comes after the pick's event, because ended() adds the event that disposes of the
  // search; the bloc thus gets the chosen device first.
  close();
  if (payment) emit paymentDevicePicked();
}
