/*
 * Backs the list of payment devices and the panel in which one is added or edited. Both classes
 * read a shared HardwareSettingsBloc and rebuild their rows when its state changes; user actions
 * go back to it as events, so the state, not the widgets, holds the edited values. The controller
 * raises panels, searches and questions through the dialog host, and passes saves, unlinks,
 * removals and test sales through a PIN check before the event is added. Dialogs and coroutines
 * can outlast the object that started them, so each class shares an alive flag with them that its
 * destructor clears.
 */
#include "display/settings/hardware/hardware_payments_controller.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/settings_access.h"
#include "display/settings/settings_logging.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

namespace R = HardwarePaymentRules;
using C = R::PaymentControl;
using P = AppTerminalTypeProvider;
using S = HardwareSettingsState;

const QString kPaymentsClass = QStringLiteral("HardwarePaymentsController");

QString paymentsText(QStringView key) { return AppLocalizations::instance().text(key); }

// The names QML knows the controls by.
QString controlName(C control) {
  // Text fields take their name from the rules table; the switch below names the drop-downs and
  // switches, which have no entry there to fill or validate.
  if (const auto field = R::fieldOf(control)) return field->name;
  switch (control) {
    case C::typeOfPayment: return QStringLiteral("typeOfPayment");
    case C::provider: return QStringLiteral("provider");
    case C::typeDevice: return QStringLiteral("typeDevice");
    case C::profileType: return QStringLiteral("profileType");
    case C::qrMode: return QStringLiteral("qrMode");
    case C::ecrSwitch: return QStringLiteral("ecrSwitch");
    case C::receiptSwitch: return QStringLiteral("receiptSwitch");
    case C::voidRefundSwitch: return QStringLiteral("voidRefundSwitch");
    default: return QString();
  }
}

// The stored text behind a text control, or nullopt for a control that holds no text. It is the
// reading half of a pair with textEvent: a new text control needs a case in both, or it shows
// nothing or its typing goes nowhere.
std::optional<QString> stateText(const S& s, C control) {
  switch (control) {
    case C::name: return s.paymentDeviceName;
    case C::address: return s.paymentDeviceAddress;
    case C::port: return s.paymentDevicePort;
    case C::login: return s.paymentDeviceLogin;
    case C::sysLogin: return s.paymentDeviceSysLogin;
    case C::sysPassword: return s.paymentDeviceSysPassword;
    case C::clientId: return s.paymentDeviceClientId;
    case C::clientSecret: return s.paymentDeviceClientSecret;
    case C::terminalId: return s.paymentTerminalId;
    case C::pointOfSale: return s.paymentDevicePointOfSale;
    case C::merchantName: return s.paymentDeviceMerchantName;
    case C::merchantId: return s.paymentMerchantId;
    case C::identification: return s.paymentIdentification;
    case C::gmid: return s.paymentGMID;
    case C::gtid: return s.paymentGTID;
    case C::gmpw: return s.paymentGMPW;
    case C::epId: return s.valorEpid;
    default: return std::nullopt;
  }
}

// The writing half of the pair: wraps the text in the event that stores it. Here nullopt means
// there is nothing to send, and typed() then adds no event.
std::optional<HardwareSettingsEvent> textEvent(C control, const QString& text) {
  switch (control) {
    case C::name: return HardwareSettingsPaymentDevicesNameChanged{text};
    case C::address: return HardwareSettingsPaymentDevicesAddressChanged{text};
    case C::port: return HardwareSettingsPaymentDevicesPortChanged{text};
    case C::login: return HardwareSettingsPaymentDevicesLoginChanged{text};
    case C::sysLogin: return HardwareSettingsPaymentDevicesSysLoginChanged{text};
    case C::sysPassword: return HardwareSettingsPaymentDevicesPasswordChanged{text};
    case C::clientId: return HardwareSettingsPaymentDevicesClientIdChanged{text};
    case C::clientSecret: return HardwareSettingsPaymentDevicesClientSecretChanged{text};
    case C::terminalId: return HardwareSettingsPaymentDevicesTerminalIdChanged{text};
    case C::pointOfSale: return HardwareSettingsPaymentDevicesPointOfSaleChanged{text};
    case C::merchantName: return HardwareSettingsPaymentDevicesMerchantNameChanged{text};
    case C::merchantId: return HardwareSettingsPaymentDevicesMerchantIdChanged{text};
    case C::identification: return HardwareSettingsPaymentDevicesIdentificationChanged{text};
    case C::gmid: return HardwareSettingsPaymentDevicesGMIDChanged{text};
    case C::gtid: return HardwareSettingsPaymentDevicesGTIDChanged{text};
    case C::gmpw: return HardwareSettingsPaymentDevicesGMPWChanged{text};
    case C::epId: return HardwareSettingsPaymentDevicesEpiChanged{text};
    default: return std::nullopt;
  }
}

// With keys true the labels are localization keys and are translated here; with false they are
// shown as they stand, as for terminal types.
std::vector<HardwarePaymentChoiceRow> choiceRows(const std::vector<R::Choice>& choices, bool keys) {
  std::vector<HardwarePaymentChoiceRow> rows;
  for (const R::Choice& c : choices) rows.push_back({c.value, keys ? paymentsText(c.label) : c.label});
  return rows;
}

template <typename Rows, typename Value>
int indexOf(const Rows& rows, const Value& value) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

HardwarePaymentPanel::HardwarePaymentPanel(HardwarePaymentsServices services, std::optional<SPaymentDevice> edited,
                                           std::function<void(HardwareSettingsEvent)> write, QObject* parent)
    : KitOverlayDialog(parent), services_(std::move(services)), edited_(std::move(edited)), write_(std::move(write)) {
  // offered_ and the provider rows are filled in the same order, because chooseProvider maps a row
  // index straight back into offered_. Without a country lookup the rules get an empty country.
  offered_ = R::offeredProviders(services_.country ? services_.country() : QString(), services_.facts);
  std::vector<HardwarePaymentChoiceRow> providers;
  for (P p : offered_) providers.push_back({providerKey(p), R::providerLabel(p)});
  providers_.setRecords(std::move(providers));
  deviceTypes_.setRecords(choiceRows(R::terminalTypeChoices(), false));
  qrModes_.setRecords(choiceRows(R::qrModeChoices(), true));
  profileTypes_.setRecords(choiceRows(R::profileTypeChoices(), true));
  // The subscription covers later state changes; the direct call after it fills the payment types
  // and indexes from the state as it is now.
  following_ = services_.bloc->onState([this](const S&) { refresh(); });
  refresh();
  // The task holds its own reference to the flag, so it can still read it after the panel is
  // destroyed.
  const std::shared_ptr<bool> alive = alive_;
  spawnGuarded(
      [this, alive]() -> QCoro::Task<> {
        if (*alive) co_await loadPaymentTypes();
      },
      lcDisplaySettings(), kPaymentsClass, QStringLiteral("loadPaymentTypes"));
}

HardwarePaymentPanel::~HardwarePaymentPanel() {
  *alive_ = false;
  // Stops state changes from calling refresh() on a panel that is being destroyed.
  following_.cancel();
}

QUrl HardwarePaymentPanel::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/hardware/HardwarePaymentSheet.qml"));
}

// Loads the payment types once per panel. The result stays in a local variable until the flag has
// been checked, since the panel may be destroyed while the load is suspended and no member may be
// touched then. Without a loader the list is empty and refresh() still runs.
QCoro::Task<> HardwarePaymentPanel::loadPaymentTypes() {
  const std::shared_ptr<bool> alive = alive_;
  std::vector<STypesPayment> types;
  if (services_.paymentTypes) types = co_await services_.paymentTypes();
  if (!*alive) co_return;
  types_ = std::move(types);
  refresh();
}

// Rebuilds the payment type rows on each state change, because the choices depend on the selected
// id as well as on the loaded types. The rows must be in place before changed() is emitted:
// paymentTypeIndex looks the id up in them.
void HardwarePaymentPanel::refresh() {
  std::vector<HardwarePaymentChoiceRow> rows;
  for (const R::Choice& c : R::paymentTypeChoices(types_, state().paymentTypeOfPaymentId))
    rows.push_back({c.value, c.label});
  paymentTypes_.updateRecords(std::move(rows));
  emit changed();
}

// The control names in layout order for the current provider, so a provider change gives QML a
// different set of controls.
QStringList HardwarePaymentPanel::controls() const {
  QStringList names;
  for (C control : R::layoutOf(state().paymentTypeProvider)) names << controlName(control);
  return names;
}

int HardwarePaymentPanel::providerIndex() const {
  // A stored provider this machine does not offer shows no choice.
  return indexOf(providers_.records(), providerKey(state().paymentTypeProvider));
}

int HardwarePaymentPanel::paymentTypeIndex() const {
  return indexOf(paymentTypes_.records(), state().paymentTypeOfPaymentId);
}

int HardwarePaymentPanel::deviceTypeIndex() const {
  return indexOf(deviceTypes_.records(), terminalTypeName(state().paymentTypeDevice));
}

int HardwarePaymentPanel::qrModeIndex() const {
  // The rows hold the mode as text, so a stored mode 1 is looked up as "1"; an unset mode gives
  // -1.
  return state().paymentDeviceQrMode ? indexOf(qrModes_.records(), QString::number(*state().paymentDeviceQrMode)) : -1;
}

int HardwarePaymentPanel::profileTypeIndex() const {
  return indexOf(profileTypes_.records(), state().valorProfileType);
}

// An unknown name gives an empty map. A title or hint with a key is translated, otherwise its
// literal text is used. "stored" is true only when the field has a secret key and the state lists
// that key among the stored secrets.
QVariantMap HardwarePaymentPanel::field(const QString& name) const {
  const std::optional<R::PaymentField> f = R::fieldNamed(name);
  if (!f) return {};
  const QString title = f->titleKey.isEmpty() ? f->title : paymentsText(f->titleKey);
  const QString hint = f->hintKey.isEmpty() ? f->hint : paymentsText(f->hintKey);
  return {{QStringLiteral("title"), R::capitalized(title)},
          {QStringLiteral("hint"), hint},
          {QStringLiteral("hidden"), f->hidden},
          {QStringLiteral("noBlanks"), f->noBlanks},
          {QStringLiteral("stored"), !f->secretKey.isEmpty() && state().paymentStoredSecrets.contains(f->secretKey)}};
}

QString HardwarePaymentPanel::initialText(const QString& name) const {
  const std::optional<R::PaymentField> f = R::fieldNamed(name);
  if (!f) return QString();
  return stateText(state(), f->control).value_or(QString()).trimmed();
}

// What counts is whether an entry exists, not whether it has text: a field the user emptied stays
// "" here instead of falling back to the state's value.
QString HardwarePaymentPanel::typedText(const QString& name) const {
  const auto typedText = typedTexts_.find(name);
  return typedText != typedTexts_.end() ? typedText->second : initialText(name);
}

// Keeps the text exactly as typed but sends it trimmed, so typing "Bar " leaves the blank in the
// field while the state gets "Bar". That lets a user type a space between two words without losing
// it.
void HardwarePaymentPanel::typed(const QString& name, const QString& text) {
  const std::optional<R::PaymentField> f = R::fieldNamed(name);
  if (!f) return;
  typedTexts_[name] = text;
  // remove() returns how many entries it took out, so QML is notified only if this field had an
  // error. Errors of the other fields stay until they are typed in or save() runs again.
  if (errors_.remove(name) > 0) emit errorsChanged();
  if (std::optional<HardwareSettingsEvent> event = textEvent(f->control, text.trimmed()))
    services_.bloc->add(std::move(*event));
}

void HardwarePaymentPanel::pickPort(const QString& preset) {
  // Recorded as if typed, because save() validates typedText("port") and would otherwise check
  // what was entered before the preset.
  typedTexts_[QStringLiteral("port")] = preset;
  services_.bloc->add(HardwareSettingsPaymentDevicesPortChanged{preset});
  // The new count tells the QML field to take its text again; changed() must follow, as it is the
  // notifier of refills.
  ++refills_;
  emit changed();
}

// An index outside the offered providers, such as -1, selects none. This differs from
// choosePaymentType and chooseQrMode, which ignore such an index and leave the state alone.
void HardwarePaymentPanel::chooseProvider(int index) {
  const P provider = index >= 0 && index < int(offered_.size()) ? offered_[std::size_t(index)] : P::none;
  services_.bloc->add(HardwareSettingsPaymentDevicesTypeProviderChanged{provider});
}

void HardwarePaymentPanel::choosePaymentType(int index) {
  const auto& rows = paymentTypes_.records();
  if (index < 0 || index >= int(rows.size())) return;
  services_.bloc->add(HardwareSettingsPaymentDevicesTypeOfPaymentChanged{rows[std::size_t(index)].value});
}

void HardwarePaymentPanel::chooseDeviceType(int index) {
  const auto& rows = deviceTypes_.records();
  // Both an index outside the rows and a name that terminalTypeByName does not know end as none.
  const AppTerminalType type = index >= 0 && index < int(rows.size())
                                   ? terminalTypeByName(rows[std::size_t(index)].value).value_or(AppTerminalType::none)
                                   : AppTerminalType::none;
  services_.bloc->add(HardwareSettingsPaymentDevicesTypeDeviceChanged{type});
}

void HardwarePaymentPanel::chooseQrMode(int index) {
  const auto& rows = qrModes_.records();
  if (index < 0 || index >= int(rows.size())) return;
  services_.bloc->add(HardwareSettingsPaymentDevicesQrModeChanged{rows[std::size_t(index)].value.toInt()});
}

void HardwarePaymentPanel::chooseProfileType(int index) {
  const auto& rows = profileTypes_.records();
  // An index outside the rows sends "0" rather than being ignored.
  const QString value = index >= 0 && index < int(rows.size()) ? rows[std::size_t(index)].value : QStringLiteral("0");
  services_.bloc->add(HardwareSettingsPaymentDevicesProfileTypeChanged{value});
}

// The "ECR" text must match the one ecrMode() compares with, or the switch would not show as on.
void HardwarePaymentPanel::setEcrMode(bool on) {
  services_.bloc->add(
      HardwareSettingsPaymentDevicesApplicationModeChanged{on ? QStringLiteral("ECR") : QStringLiteral("STANDALONE")});
}

void HardwarePaymentPanel::setSalesReceipt(bool on) {
  services_.bloc->add(HardwareSettingsPaymentDevicesReceiptPrintStateChanged{on});
}

void HardwarePaymentPanel::setVoidRefundReceipt(bool on) {
  services_.bloc->add(HardwareSettingsPaymentDevicesVoidRefundReceiptPrintStateChanged{on});
}

// Checks each text field of the current provider's layout and collects all errors, so the user
// sees them together. True means the fields passed and the write was handed over; the PIN is asked
// in the controller's task, so the result does not tell whether it was granted.
bool HardwarePaymentPanel::save() {
  QVariantMap errors;
  for (C control : R::layoutOf(state().paymentTypeProvider)) {
    const std::optional<R::PaymentField> f = R::fieldOf(control);
    if (!f) continue;
    // Validates the text as typed, untrimmed; an untouched field is checked with its first text
    // from the state.
    const QString text = typedText(f->name);
    // Tells the rules that a secret is already kept for this field, since its text alone does not
    // show that.
    const bool stored = !f->secretKey.isEmpty() && state().paymentStoredSecrets.contains(f->secretKey);
    if (const std::optional<QString> message = R::validate(control, text, stored))
      errors.insert(f->name, paymentsText(*message));
  }
  // Replaces the whole map, so a field that passes now loses its old message, and a fully valid
  // form clears them all.
  errors_ = errors;
  emit errorsChanged();
  if (!errors.isEmpty()) return false;
  // Update carries the device as it was when the panel opened, and Add carries nothing: the edited
  // values already reached the bloc through the typed, pick and choose calls.
  if (edited_) {
    write_(HardwareSettingsPaymentDevicesUpdate{*edited_});
  } else {
    write_(HardwareSettingsPaymentDevicesAdd{});
  }
  close();
  return true;
}

// The base class is initialized first, so it reads services.bloc before the struct is moved into
// services_.
HardwarePaymentsController::HardwarePaymentsController(HardwarePaymentsServices services, QObject* parent)
    : BlocController(*services.bloc, parent), services_(std::move(services)) {
  refresh();
}

HardwarePaymentsController::~HardwarePaymentsController() { *alive_ = false; }

// Builds one row per device in the order of the state's list. That order is a contract: QML passes
// a row number back and deviceAt uses it as an index into the same list. With no list in the state
// the rows become empty.
void HardwarePaymentsController::refresh() {
  const S& s = services_.bloc->state();
  std::optional<Json> config;
  if (s.paymentConfig) {
    const Json value = json::parseOrNull(s.paymentConfig->keyValue);
    // Text that does not parse to a JSON object, for example an array, counts as no configuration.
    if (value.is_object()) config = value;
  }
  std::vector<HardwarePaymentDeviceRow> rows;
  if (s.paymentDevices) {
    for (const SPaymentDevice& d : s.paymentDevices->list) {
      HardwarePaymentDeviceRow row;
      row.title = R::deviceTitle(d);
      row.linked = R::isLinked(config, d.id);
      if (const std::optional<QStringList> subtitle = R::deviceSubtitle(d, config)) {
        row.hasSubtitle = true;
        // value() returns an empty string past the end, so a subtitle with one entry fills the
        // address and leaves the payment type empty.
        row.address = subtitle->value(0);
        row.paymentType = subtitle->value(1);
      }
      rows.push_back(std::move(row));
    }
  }
  devices_.updateRecords(std::move(rows));
}

// Checks the row against the current list, so a row number that is negative or past the end gives
// nullopt. The provider is resolved on a copy, which leaves the bloc's state unchanged.
std::optional<SPaymentDevice> HardwarePaymentsController::deviceAt(int row) const {
  const S& s = services_.bloc->state();
  if (!s.paymentDevices || row < 0 || row >= int(s.paymentDevices->list.size())) return std::nullopt;
  SPaymentDevice device = s.paymentDevices->list[std::size_t(row)];
  device.resolveProvider();
  return device;
}

// Starts work as a guarded task unless the controller is already gone when it begins. The flag is
// checked at the start only, so work that suspends must not count on it afterwards.
void HardwarePaymentsController::spawn(std::function<QCoro::Task<>()> work, const char* method) {
  const std::shared_ptr<bool> alive = alive_;
  spawnGuarded(
      [alive, work = std::move(work)]() -> QCoro::Task<> {
        if (*alive) co_await work();
      },
      lcDisplaySettings(), kPaymentsClass, QString::fromLatin1(method));
}

QCoro::Task<bool> HardwarePaymentsController::guarded(HardwareSettingsEvent event) {
  // Holds the bloc for the length of the PIN prompt. After the await only this pointer and the
  // event, both kept in the coroutine's frame, are used, so the controller's members are not
  // needed by then.
  std::shared_ptr<HardwareSettingsBloc> bloc = services_.bloc;
  // A refusal drops the event and returns false; nothing is kept for a later try.
  if (!co_await settingsWriteGranted(services_.accessPin, services_.fromLogin)) co_return false;
  bloc->add(std::move(event));
  co_return true;
}

// Without a host lookup, or when it returns null, the dialog is not shown and this reference to it
// is released.
void HardwarePaymentsController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (host) host->raise(std::move(dialog));
}

void HardwarePaymentsController::openPanel(std::optional<SPaymentDevice> edited) {
  const std::shared_ptr<bool> alive = alive_;
  // The panel gets its own copy of the services and can outlive the controller, so its write
  // callback checks the flag before it touches this.
  auto panel = std::make_shared<HardwarePaymentPanel>(services_, std::move(edited), [this, alive](HardwareSettingsEvent e) {
    if (!*alive) return;
    spawn([this, e = std::move(e)]() -> QCoro::Task<> { co_await guarded(e); }, "save");
  });
  raise(std::move(panel));
}

void HardwarePaymentsController::openAdd() {
  // Sent before the panel is built, because the panel's fields take their first texts from the
  // state.
  services_.bloc->add(HardwareSettingsClearAction{});
  openPanel(std::nullopt);
}

void HardwarePaymentsController::openMenu(int row) {
  // Loads the device into the edit values. edit() does not do this itself, so it relies on the
  // menu of the same row having been opened first.
  if (const auto device = deviceAt(row)) services_.bloc->add(HardwareSettingsPaymentDevicesSelect{*device});
}

void HardwarePaymentsController::edit(int row) {
  if (const auto device = deviceAt(row)) openPanel(*device);
}

void HardwarePaymentsController::unlink(int row) {
  const auto device = deviceAt(row);
  if (!device) return;
  // The task carries a copy of the device, so a list that changes during the PIN prompt cannot
  // redirect the action to another row.
  spawn([this, d = *device]() -> QCoro::Task<> { co_await guarded(HardwareSettingsPaymentDevicesUnlink{d}); },
        "unlink");
}

// Goes to the closeBatch service instead of the bloc, and does nothing when that service is not
// set.
void HardwarePaymentsController::closeBatch(int row) {
  const auto device = deviceAt(row);
  if (!device || !services_.closeBatch) return;
  spawn([this, d = *device]() -> QCoro::Task<> { co_await services_.closeBatch(d); }, "closeBatch");
}

void HardwarePaymentsController::test(int row) {
  const auto device = deviceAt(row);
  if (!device) return;
  // A test is a real sale on the device: it is asked first, naming the amount.
  const double amount = R::testSaleAmount(device->provider.value_or(P::none));
  // The amount is written with two decimals, so 1 reads as "1.00" in the question.
  const QString message = AppLocalizations::instance().format(
      QStringLiteral("hardwarePaymentsTestConfirm"),
      {{QStringLiteral("amount"), QString::number(amount, 'f', 2)}, {QStringLiteral("name"), device->name}});
  // The device is captured when the question is built: the test runs on the one named in the
  // message even if the rows have moved since. The PIN is asked after the confirmation, inside
  // guarded().
  const std::shared_ptr<bool> alive = alive_;
  raise(std::make_shared<KitConfirmDialog>(
      paymentsText(u"settingsHardwareSettingsButtonsTest"), message, paymentsText(u"hardwarePaymentsRunTest"),
      paymentsText(u"hardwarePaymentsCancel"), [this, alive, d = *device] {
        if (!*alive) return;
        spawn([this, d]() -> QCoro::Task<> { co_await guarded(HardwareSettingsPaymentDevicesTest{d}); }, "test");
      }));
}

void HardwarePaymentsController::showDeviceInfo() {
  if (!services_.deviceInfo) return;
  spawn(
      [this]() -> QCoro::Task<> {
        const QStringList lines = co_await services_.deviceInfo();
        raise(std::make_shared<KitAlertDialog>(paymentsText(u"hardwarePaymentsDeviceInformation"),
                                               lines.join(QLatin1Char('\n')), paymentsText(u"hardwarePaymentsClose"),
                                               true));
      },
      "showDeviceInfo");
}

// Works like test(): question first, then the PIN, then the event, with the device fixed at the
// time of asking.
void HardwarePaymentsController::remove(int row) {
  const auto device = deviceAt(row);
  if (!device) return;
  const QString message = HardwareSettingsRules::deleteQuestion(device->name);
  const std::shared_ptr<bool> alive = alive_;
  raise(std::make_shared<KitConfirmDialog>(
      paymentsText(u"hardwarePaymentsDelete"), message, paymentsText(u"hardwarePaymentsYes"),
      paymentsText(u"hardwarePaymentsNo"), [this, alive, d = *device] {
        if (!*alive) return;
        spawn([this, d]() -> QCoro::Task<> { co_await guarded(HardwareSettingsPaymentDevicesRemove{d}); }, "remove");
      }));
}

void HardwarePaymentsController::openSearch() {
  // The offered providers whose terminals can be found on the network.
  HardwareDeviceSearch::Services scans = services_.search;
  const QString country = services_.country ? services_.country() : QString();
  // Set on a local copy, so services_.search keeps its own terminals for openPrinterSearch. The
  // list is computed at each opening and follows the current country.
  scans.terminals = R::searchedProviders(R::offeredProviders(country, services_.facts));
  auto search = std::make_shared<HardwareDeviceSearch>(services_.bloc, std::move(scans),
                                                       HardwareDeviceSearch::Purpose::paymentDevices);
  const std::shared_ptr<bool> alive = alive_;
  // A picked terminal opens the panel as an addition. Unlike openAdd, no clear event is sent here,
  // so the panel starts from whatever the state holds at that moment.
  connect(search.get(), &HardwareDeviceSearch::paymentDevicePicked, this, [this, alive] {
    if (*alive) openPanel(std::nullopt);
  });
  raise(std::move(search));
}

void HardwarePaymentsController::openPrinterSearch() {
  raise(std::make_shared<HardwareDeviceSearch>(services_.bloc, services_.search,
                                               HardwareDeviceSearch::Purpose::printers));
}

void HardwarePaymentsController::cancelTest() { services_.bloc->add(HardwareSettingsPaymentDeviceDisconnection{}); }
