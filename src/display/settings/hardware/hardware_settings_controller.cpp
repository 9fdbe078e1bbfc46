/*
 * Drives the hardware settings page over a state machine that does the actual work. refresh()
 * turns the machine's state into two row lists, printers and fiscal services, while a separate
 * subscription sends failures to a timed message. Page actions travel the other way as events:
 * selecting, clearing and reconnecting go straight to the machine, but switches, removals,
 * defaults and test prints pass through guardedFlow, which waits for the access PIN before
 * sending. Rows are addressed by position, so a row action first resolves its position to a
 * printer or a key and stops when there is none.
 */
#include "display/settings/hardware/hardware_settings_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/formats/venue_date_time_format.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/hardware/hardware_settings_sheets.h"
#include "display/settings/settings_access.h"
#include "display/settings/settings_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

const QString kHardwareControllerClass = QStringLiteral("HardwareSettingsController");

QString hardwareTr(const char* key) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), {});
}

QUrl hardwareQml(const char* file) {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/hardware/") + QLatin1String(file));
}

// The machine's failure texts that have a message of their own; any other
// (the back office's refusal, a driver's problem) is shown as it came.
QString hardwareFailureText(const QString& error) {
  // Matches the whole text, case and final stop included: "Config is missing." is translated,
  // "Config is missing" would be shown raw.
  if (error == QLatin1String("Printer name cannot be empty"))
    return hardwareTr("settingsHardwareSettingsPrinterNameEmpty");
  if (error == QLatin1String("Config is missing."))
    return hardwareTr("settingsHardwareSettingsConfigMissing");
  return error;
}

}  // namespace

HardwareSettingsSheet::HardwareSettingsSheet(HardwareSettingsController* controller, QUrl source,
                                             bool editing, QObject* parent)
    : KitOverlayDialog(parent), controller_(controller), source_(std::move(source)), editing_(editing) {}

// The base takes the machine out of `services` before the struct is moved into services_, since
// bases are initialized first. message_ reads services_.clock, so services_ has to stay declared
// ahead of it.
HardwareSettingsController::HardwareSettingsController(HardwareSettingsScreenServices services,
                                                       QObject* parent)
    : BlocController(*services.bloc, parent),
      services_(std::move(services)),
      message_(
          services_.clock, kMessageMs, [this] { emit messageChanged(); }, kHardwareControllerClass) {
  if (services_.tabs) tabs_ = services_.tabs->onState([this](const int&) { emit tabChanged(); });
  failures_ = services_.bloc->onState([this](const HardwareSettingsState& s) { told(s); });
  // payments_ stays null without a payments machine, so callers of payments() and openSheet have
  // to test it.
  if (services_.payments.bloc) payments_ = std::make_unique<HardwarePaymentsController>(services_.payments);
  // Called by hand because a virtual call from the base constructor could not reach this override.
  // It fills the lists from the state as it stands before the load is requested.
  refresh();
  services_.bloc->add(HardwareSettingsLoadEvent{});
}

// Both callbacks capture `this`, so they are cut off before the members they use are destroyed.
HardwareSettingsController::~HardwareSettingsController() {
  tabs_.cancel();
  failures_.cancel();
}

// Everything that is neither loading nor a test payment counts as Tabs, failures included: a
// failed write leaves the tabs on screen under the message.
HardwareSettingsController::Status HardwareSettingsController::status() const {
  switch (state().status) {
    case HardwareSettingsBlocStatus::initial:
    case HardwareSettingsBlocStatus::loading:
      return Status::Loading;
    case HardwareSettingsBlocStatus::testPayment:
      return Status::TestPayment;
    default:
      return Status::Tabs;
  }
}

// The stored index goes through shownTab with this page's own tab count, as the tab machine knows
// nothing of the country. Without a tab machine, 0 is used.
int HardwareSettingsController::tabIndex() const {
  return HardwareSettingsRules::shownTab(services_.tabs ? services_.tabs->state() : 0, tabCount());
}

// Keeps the order of the rules' list, because makeDefaultPrinter takes a position in that same
// list.
QStringList HardwareSettingsController::roleEntries() const {
  QStringList entries;
  const QString makeDefault = hardwareTr("settingsHardwareSettingsButtonsMakeDefault");
  for (const HardwareSettingsRules::RoleEntry& entry : HardwareSettingsRules::roleEntries())
    entries << makeDefault + entry.suffix;
  return entries;
}

// Only the string "1" under "afterPayment" switches this on: {"afterPayment":"1"} gives true,
// while a number 1, a boolean, a missing key or a missing row gives false.
bool HardwareSettingsController::fiscalAfterPayment() const {
  const std::optional<CBaseConfig>& row = state().fiscalConfig;
  if (!row) return false;
  // With exceptions turned off, malformed text yields a discarded value, which the is_object()
  // test below rejects.
  const Json value = Json::parse(json::utf8(row->keyValue), nullptr, false);
  if (!value.is_object()) return false;
  const auto found = value.find("afterPayment");
  return found != value.end() && found->is_string() && found->get<std::string>() == "1";
}

// Rebuilds both lists in full from the state. Printer rows must keep the order of
// state().printers, with none skipped or sorted, because printerAt applies a row's position
// directly to that vector.
void HardwareSettingsController::refresh() {
  const HardwareSettingsState& s = state();
  std::vector<HardwarePrinterRow> rows;
  const VenueDateTimeFormat venueFormat =
      services_.dateTimeFormat ? services_.dateTimeFormat() : VenueDateTimeFormat();
  for (const SPrinter& printer : s.printers) {
    HardwarePrinterRow row;
    row.title = HardwareSettingsRules::printerTitle(printer);
    row.ip = HardwareSettingsRules::printerAddress(printer);
    // The record reads a missing MAC as the text "null": no MAC line for it.
    row.mac = printer.mac == QLatin1String("null") ? QString() : printer.mac;
    row.online = printer.isOnline;
    const std::optional<QString> last = HardwareSettingsRules::lastOnline(printer, venueFormat);
    row.seen = last.has_value();
    row.lastOnline = hardwareTr("settingsHardwareSettingsLastOnline") +
                     (last ? *last : hardwareTr("settingsHardwareSettingsNotConnected"));
    // Roles are not part of the printer record; they are looked up in the separate printer
    // settings by the printer's id.
    const HardwareSettingsRules::PrinterRoles roles =
        HardwareSettingsRules::rolesOf(s.printersSettings, printer.id);
    row.bill = roles.bill;
    row.kitchen = roles.kitchen;
    row.drawer = roles.drawer;
    rows.push_back(std::move(row));
  }
  printers_.updateRecords(std::move(rows));

  std::vector<HardwareFiscalRow> services;
  if (s.fiscalServices && s.fiscalServices->is_object()) {
    // Stays empty when the config is absent, unreadable or names no default as a string; then no
    // row is marked.
    QString chosen;
    if (s.fiscalConfig) {
      const Json value = Json::parse(json::utf8(s.fiscalConfig->keyValue), nullptr, false);
      if (value.is_object() && value.contains("default") && value["default"].is_string())
        chosen = json::qs(value["default"].get<std::string>());
    }
    for (auto it = s.fiscalServices->begin(); it != s.fiscalServices->end(); ++it) {
      HardwareFiscalRow row;
      row.key = json::qs(it.key());
      if (it->is_object() && it->contains("serial") && (*it)["serial"].is_string())
        row.serial = json::qs((*it)["serial"].get<std::string>());
      // The empty-key test matters when nothing is chosen: `chosen` is then empty too, and a
      // service with an empty key would otherwise show as the default.
      row.isDefault = !row.key.isEmpty() && row.key == chosen;
      services.push_back(std::move(row));
    }
  }
  fiscal_.updateRecords(std::move(services));
}

void HardwareSettingsController::told(const HardwareSettingsState& s) {
  // One snack bar for each state that reports a failure.
  if (s.status == HardwareSettingsBlocStatus::failure && s.error)
    message_.show(hardwareFailureText(*s.error));
}

// Only asks the tab machine to change. The page learns of the new tab through the subscription
// made in the constructor, which emits tabChanged.
void HardwareSettingsController::selectTab(int index) {
  if (index < 0 || index >= tabCount() || !services_.tabs) return;
  services_.tabs->add(HardwareTabsEvent{index});
}

void HardwareSettingsController::add() {
  // Sent before the sheet is made, because the editors copy their fields from the state while they
  // are constructed.
  services_.bloc->add(HardwareSettingsClearAction{});
  openSheet(tabIndex(), false);
}

// The payments tab has a panel of its own and raises no sheet here. Without a payments controller
// it falls through to the empty sheet, as does any unknown tab.
void HardwareSettingsController::openSheet(int tab, bool editing) {
  using Tab = HardwareSettingsRules::Tab;
  if (tab == static_cast<int>(Tab::printers)) {
    raise(std::make_shared<HardwarePrinterEditor>(this, editing));
  } else if (tab == static_cast<int>(Tab::fiscalization)) {
    raise(std::make_shared<HardwareFiscalEditor>(this, editing));
  } else if (tab == static_cast<int>(Tab::payments) && payments_) {
    payments_->openAddPanel();
  } else {
    raise(std::make_shared<HardwareSettingsSheet>(this, hardwareQml("HardwareEmptySheet.qml"), editing));
  }
}

void HardwareSettingsController::cancelTestPayment() {
  services_.bloc->add(HardwareSettingsPaymentDeviceDisconnection{});
}

// The host is looked up at each call, not kept. With no lookup or no host the dialog is not
// raised, and this call's share of it is released on return.
bool HardwareSettingsController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  return host && host->raise(std::move(dialog));
}

QCoro::Task<bool> HardwareSettingsController::guardedFlow(HardwareSettingsEvent event,
                                                          std::function<void()> after) {
  // A copy held by the coroutine: the page may be closed while the PIN is being asked, and from
  // the wait onward only locals and parameters are used, not members.
  std::shared_ptr<HardwareSettingsBloc> bloc = services_.bloc;
  // A refusal ends here: no event is sent and `after` does not run.
  if (!co_await settingsWriteGranted(services_.accessPin, services_.fromLogin)) co_return false;
  bloc->add(std::move(event));
  if (after) after();
  co_return true;
}

// The form for callers that cannot wait: it starts guardedFlow and drops its result, so a refused
// PIN looks the same to the caller as a granted one.
void HardwareSettingsController::guarded(HardwareSettingsEvent event, std::function<void()> after) {
  spawnGuarded(
      [this, event = std::move(event), after = std::move(after)]() mutable -> QCoro::Task<> {
        co_await guardedFlow(std::move(event), std::move(after));
      },
      lcDisplaySettings(), kHardwareControllerClass, QStringLiteral("guarded"));
}

// Returns a copy, so the caller's printer stays intact when the machine replaces its list.
// Positions come from QML and may be negative or past the end.
std::optional<SPrinter> HardwareSettingsController::printerAt(int position) const {
  if (position < 0 || position >= static_cast<int>(state().printers.size())) return std::nullopt;
  return state().printers[static_cast<std::size_t>(position)];
}

// Reads the key from the rows and not from the state, where the services are a JSON object keyed
// by name and have no positions.
std::optional<QString> HardwareSettingsController::fiscalKeyAt(int position) const {
  const auto& rows = fiscal_.records();
  if (position < 0 || position >= static_cast<int>(rows.size())) return std::nullopt;
  return rows[static_cast<std::size_t>(position)].key;
}

void HardwareSettingsController::setPrintServer(bool on) {
  guarded(HardwareSettingsPrinterServerSwitchChanged{on});
}

void HardwareSettingsController::refreshPrinters() {
  services_.bloc->add(HardwareSettingsPrinterRefreshConnect{});
}

void HardwareSettingsController::editPrinter(int position) {
  const std::optional<SPrinter> printer = printerAt(position);
  if (!printer) return;
  services_.bloc->add(HardwareSettingsPrinterSelect{*printer});
  // The editor fills its fields from the selected printer: it opens once the
  // selection has reached the state, which waits behind a running write.
  const QString id = printer->id;
  if (state().printerId == id) {
    openSheet(static_cast<int>(HardwareSettingsRules::Tab::printers), true);
    return;
  }
  pendingEdit_ = id;
}

void HardwareSettingsController::makeDefaultPrinter(int position, int role) {
  const std::optional<SPrinter> printer = printerAt(position);
  const auto& roles = HardwareSettingsRules::roleEntries();
  // `role` is checked against the rules' list as well: with three entries, 0 to 2 pass and 3 is
  // ignored without asking for the PIN.
  if (!printer || role < 0 || role >= static_cast<int>(roles.size())) return;
  guarded(HardwareSettingsPrinterMakeDefault{*printer, roles[static_cast<std::size_t>(role)].role});
}

void HardwareSettingsController::testPrinter(int position) {
  const std::optional<SPrinter> printer = printerAt(position);
  if (printer) guarded(HardwareSettingsPrinterTest{*printer});
}

void HardwareSettingsController::askRemovePrinter(int position) {
  const std::optional<SPrinter> printer = printerAt(position);
  if (!printer) return;
  // The printer is fixed when the question is asked. The list may change while the dialog is open,
  // and the position could then name another row.
  const SPrinter chosen = *printer;
  raise(std::make_shared<KitConfirmDialog>(
      QString(), HardwareSettingsRules::deleteQuestion(chosen.name), hardwareTr("settingsHardwareSettingsButtonsYes"),
      hardwareTr("settingsHardwareSettingsButtonsNo"), [self = QPointer(this), chosen] {
        // The dialog is held by the host and may outlast this page, hence the guarded pointer. The
        // PIN is asked only after "yes".
        if (self) self->guarded(HardwareSettingsPrinterRemove{chosen});
      }));
}

void HardwareSettingsController::openPrintQueue() {
  if (services_.openPrintQueue) services_.openPrintQueue();
}

void HardwareSettingsController::setFiscalAfterPayment(bool on) {
  guarded(HardwareSettingsFiscalPaymentSwitchChanged{on});
}

void HardwareSettingsController::editFiscal(int position) {
  const std::optional<QString> key = fiscalKeyAt(position);
  if (!key) return;
  services_.bloc->add(HardwareSettingsFiscalSelect{*key});
  openSheet(static_cast<int>(HardwareSettingsRules::Tab::fiscalization), true);
}

void HardwareSettingsController::makeDefaultFiscal(int position) {
  if (const std::optional<QString> key = fiscalKeyAt(position))
    guarded(HardwareSettingsFiscalMakeDefault{*key});
}

void HardwareSettingsController::askRemoveFiscal(int position) {
  const std::optional<QString> key = fiscalKeyAt(position);
  if (!key) return;
  // As with printers, the key and not the position goes into the dialog, so the removal hits the
  // service named in the question.
  const QString chosen = *key;
  raise(std::make_shared<KitConfirmDialog>(
      QString(), HardwareSettingsRules::deleteQuestion(chosen), hardwareTr("settingsHardwareSettingsButtonsYes"),
      hardwareTr("settingsHardwareSettingsButtonsNo"), [self = QPointer(this), chosen] {
        if (self) self->guarded(HardwareSettingsFiscalRemove{chosen});
      }));
}
