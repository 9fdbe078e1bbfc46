/*
 * Turns the choices made on the general settings page into events for the shared settings machine,
 * and turns that machine's state back into the indexes and texts the page shows. Drop-downs and
 * switches go straight to write(), which asks for the access PIN and sends the event only when
 * that is granted. Value rows raise a dialog first; its answer passes through answered() and then
 * takes the same route. Taxes and fees have a sheet of their own, which is handed the same PIN
 * check. Results come back through two subscriptions: failures become a snack bar, and code-push
 * notices a message or a dialog.
 */
#include "display/settings/general_settings_controller.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/settings/settings_access.h"
#include "display/settings/settings_logging.h"
#include "display/settings/taxes_and_fees_dialog.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/update_installed_dialog.h"

namespace {

const QString kGeneralControllerClass = QStringLiteral("GeneralSettingsController");

// Looks the key up at each call, so the text follows the interface language in force at that
// moment.
QString generalTr(const char* key) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), {});
}

std::vector<SettingsOptionRow> optionRows(const std::vector<GeneralSettingsRules::Option>& options) {
  std::vector<SettingsOptionRow> rows;
  for (const GeneralSettingsRules::Option& option : options) rows.push_back({option.value, option.label});
  return rows;
}

// The first row with this value, or -1 when none has it, which the page takes as no choice. With
// rows "en", "ru", "es", the value "es" gives 2 and "fr" gives -1.
int rowIndexOf(const std::vector<SettingsOptionRow>& rows, const QString& value) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// The dialog edits its own copies of the starting values. Nothing reaches the settings machine
// until confirm() hands an answer to the callback, so cancel and dismiss need only close.
GeneralSettingsValueDialog::GeneralSettingsValueDialog(Kind kind, QString title, QString text, QString ratio,
                                                       bool enabled, std::vector<GeneralSettingsRules::Option> menu,
                                                       std::function<void(Answer)> confirmed, QObject* parent)
    : KitOverlayDialog(parent),
      kind_(kind),
      title_(std::move(title)),
      text_(std::move(text)),
      ratio_(std::move(ratio)),
      enabled_(enabled),
      menu_(std::move(menu)),
      confirmed_(std::move(confirmed)) {}

QUrl GeneralSettingsValueDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/GeneralSettingsValuePanel.qml"));
}

// The limit counts QString characters, and setText() cuts to it. Only the two currency kinds are
// held to 3.
int GeneralSettingsValueDialog::maxLength() const {
  return kind_ == Kind::Symbol || kind_ == Kind::SecondCurrency ? 3 : 32767;
}

// Labels keep the order of menu_, because pick() uses the position of a label to find its value.
QStringList GeneralSettingsValueDialog::menu() const {
  QStringList labels;
  for (const GeneralSettingsRules::Option& option : menu_) labels << option.label;
  return labels;
}

// Compares before cutting: with "USD" in a symbol field, typing "USDT" is a change, is cut back to
// "USD" and still signals, so the bound field drops the extra letter.
void GeneralSettingsValueDialog::setText(const QString& text) {
  if (text == text_) return;
  // The digits-only fields keep their text when an edit brings anything else.
  if (digitsOnly() && !GeneralSettingsRules::digitsOnly(text)) {
    // text_ has not changed, yet the signal is needed: it makes the bound field read the kept text
    // again in place of the rejected edit.
    emit fieldsChanged();
    return;
  }
  text_ = text.left(maxLength());
  emit fieldsChanged();
}

void GeneralSettingsValueDialog::setRatio(const QString& ratio) {
  if (ratio == ratio_) return;
  // The ratio is cut to 6 characters, the decimal point included: "1.23456" becomes "1.2345".
  // Whether it is a usable number is left to the check in confirm().
  ratio_ = ratio.left(6);
  emit fieldsChanged();
}

// Only the inactivity kind reads this flag when it confirms; for the other kinds it has no effect
// on the answer.
void GeneralSettingsValueDialog::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  emit fieldsChanged();
}

// Puts the option's value into the field, not the label the menu shows. A position outside the
// menu, such as -1, changes nothing.
void GeneralSettingsValueDialog::pick(int position) {
  if (position < 0 || position >= static_cast<int>(menu_.size())) return;
  text_ = menu_[static_cast<std::size_t>(position)].value;
  emit fieldsChanged();
}

void GeneralSettingsValueDialog::confirm() {
  // A second confirm, after the first one closed the dialog, must not send the answer twice.
  if (!isOpen()) return;
  Answer answer;
  switch (kind_) {
    case Kind::Phone: answer.event = GeneralSettingsRules::confirmPhone(text_); break;
    case Kind::Symbol: answer.event = GeneralSettingsRules::confirmSymbol(text_); break;
    case Kind::SecondCurrency: answer.event = GeneralSettingsRules::confirmSecondCurrency(text_, ratio_); break;
    case Kind::Ping: answer.event = GeneralSettingsRules::confirmPing(text_); break;
    // The one kind that can be refused with a reason: the rules return either part separately, and
    // tooSmall tells the controller to show a message.
    case Kind::Inactivity: {
      const GeneralSettingsRules::InactivityAnswer checked = GeneralSettingsRules::confirmInactivity(enabled_, text_);
      answer.event = checked.event;
      answer.tooSmall = checked.tooSmall;
      break;
    }
  }
  // The callback is copied to a local because close() comes before the call; after close() only
  // locals are used, never the dialog's fields.
  const auto confirmed = confirmed_;
  close();
  if (confirmed) confirmed(std::move(answer));
}

// The bloc must not be null: the base class is given a reference to it before services is moved
// into the member. message_ takes its clock from services_, so services_ has to stay declared
// ahead of it.
GeneralSettingsController::GeneralSettingsController(GeneralSettingsScreenServices services, QObject* parent)
    : BlocController(*services.bloc, parent),
      services_(std::move(services)),
      message_(services_.clock, kMessageMs, [this] { emit messageChanged(); }, kGeneralControllerClass) {
  fillOptions();
  // The choices are words of the interface language: a switch of language,
  // made on this very page, names them anew.
  connect(&AppLocalizations::instance(), &AppLocalizations::tableChanged, this, [this] {
    fillOptions();
    emit stateChanged();
  });
  // Both subscriptions are members because their handlers use this controller, while the machine
  // they listen to lives on after the page.
  notices_ = services_.bloc->onEffect([this](const GeneralSettingsNotice& notice) { told(notice); });
  failures_ = services_.bloc->onState([this](const GeneralSettingsState& s) {
    // One snack bar for a failure; the state carries no text of its own.
    if (s.status == GeneralSettingsBlocStatus::failure) message_.show(generalTr("unknownError"));
  });
}

GeneralSettingsController::~GeneralSettingsController() = default;

// Rows keep their place, so that a drop-down keeps its choice while its
// labels change.
void GeneralSettingsController::fillOptions() {
  dates_.updateRecords(optionRows(GeneralSettingsRules::dateFormats()));
  times_.updateRecords(optionRows(GeneralSettingsRules::timeFormats()));
  editions_.updateRecords(optionRows(GeneralSettingsRules::editions(services_.country)));
  brightnesses_.updateRecords(optionRows(GeneralSettingsRules::brightnesses()));
  languages_.updateRecords(optionRows(GeneralSettingsRules::languages()));
}

GeneralSettingsController::Status GeneralSettingsController::status() const {
  switch (state().status) {
    case GeneralSettingsBlocStatus::completed: return Status::Completed;
    case GeneralSettingsBlocStatus::failure: return Status::Failure;
    // Covers both the state before the first load and a running load or write.
    default: return Status::Loading;
  }
}

int GeneralSettingsController::dateIndex() const {
  return GeneralSettingsRules::selected(GeneralSettingsRules::dateFormats(), state().dateFormatConfig,
                                        GeneralSettingsRules::kDateInForce);
}

int GeneralSettingsController::timeIndex() const {
  return GeneralSettingsRules::selected(GeneralSettingsRules::timeFormats(), state().timeFormatConfig,
                                        GeneralSettingsRules::kTimeInForce);
}

int GeneralSettingsController::editionIndex() const {
  // Matches by the edition number held as the row's value, since the list depends on the country
  // and a row's place need not equal its edition.
  return rowIndexOf(editions_.records(), QString::number(GeneralSettingsRules::editionIndex(state().modeInterfaceConfig)));
}

// -1 while the brightness is not known yet, otherwise 0 for light and 1 for dark.
// chooseBrightness() relies on the same numbering.
int GeneralSettingsController::brightnessIndex() const {
  if (!state().appBrightness) return -1;
  return *state().appBrightness == AppBrightness::dark ? 1 : 0;
}

// The stored row comes first, then the language the interface runs in, then "en". A code that is
// not in the list gives -1.
int GeneralSettingsController::languageIndex() const {
  const QString code = state().localeConfig ? state().localeConfig->keyValue
                       : services_.interfaceLanguage ? services_.interfaceLanguage()
                                                     : QStringLiteral("en");
  return rowIndexOf(languages_.records(), code);
}

QString GeneralSettingsController::patchText() const {
  // This check also guarantees that patchInfo holds a value for the line below. Track "beta" with
  // patch 7 reads "Track: beta Patch: 7".
  if (!patchAvailable()) return QString();
  return QStringLiteral("Track: %1 Patch: %2").arg(state().patchInfo->track).arg(state().patchInfo->patch);
}

void GeneralSettingsController::start() {
  services_.bloc->add(GeneralSettingsLoadEvent{});
}

QCoro::Task<bool> GeneralSettingsController::writeFlow(GeneralSettingsEvent event, std::function<void()> after) {
  // Taken before the wait, so that nothing after the PIN prompt reads a member: the page may be
  // gone by the time it is answered.
  std::shared_ptr<GeneralSettingsBloc> bloc = services_.bloc;
  // A refusal ends here with neither the follow-up nor the event, so the setting and the interface
  // both stay as they were.
  if (!co_await settingsWriteGranted(services_.accessPin, services_.fromLogin)) co_return false;
  // Runs before the event is queued, so the interface switches at once and does not wait for the
  // back-office write.
  if (after) after();
  bloc->add(std::move(event));
  co_return true;
}

// Starts writeFlow() without waiting for it. The task moves its captures out, so it can run only
// once.
void GeneralSettingsController::write(GeneralSettingsEvent event, std::function<void()> after) {
  spawnGuarded(
      [this, event = std::move(event), after = std::move(after)]() mutable -> QCoro::Task<> {
        co_await writeFlow(std::move(event), std::move(after));
      },
      lcDisplaySettings(), kGeneralControllerClass, QStringLiteral("write"));
}

void GeneralSettingsController::chooseDate(int position) {
  const auto& rows = dates_.records();
  if (position < 0 || position >= static_cast<int>(rows.size())) return;
  // The current row is copied into the event at the moment of the choice, before the PIN is asked.
  write(GeneralSettingsUpdateSetting{state().dateFormatConfig, QStringLiteral("dateFormat"),
                                     rows[static_cast<std::size_t>(position)].value});
}

void GeneralSettingsController::chooseTime(int position) {
  const auto& rows = times_.records();
  if (position < 0 || position >= static_cast<int>(rows.size())) return;
  write(GeneralSettingsUpdateSetting{state().timeFormatConfig, QStringLiteral("timeFormat"),
                                     rows[static_cast<std::size_t>(position)].value});
}

void GeneralSettingsController::chooseEdition(int position) {
  const auto& rows = editions_.records();
  if (position < 0 || position >= static_cast<int>(rows.size())) return;
  // The edition comes from the row's value, not its position: choosing position 1 when that row
  // holds "3" sends edition 3.
  const int index = rows[static_cast<std::size_t>(position)].value.toInt();
  // Both callbacks are captured by value, so the follow-up does not need this controller to be
  // alive when the PIN is granted.
  const auto interfaceState = services_.interfaceState;
  const auto restart = services_.restartViews;
  write(GeneralSettingsThemeSettingsUpdate{static_cast<AppInterface>(index)}, [interfaceState, restart, index] {
    if (interfaceState) interfaceState(UIEventLoaded{QString::number(index), std::nullopt, false});
    if (restart) restart();
  });
}

void GeneralSettingsController::chooseBrightness(int position) {
  if (position < 0 || position > 1) return;
  write(GeneralSettingsChangeAppBrightness{position == 1 ? AppBrightness::dark : AppBrightness::light});
}

void GeneralSettingsController::chooseLanguage(int position) {
  const auto& rows = languages_.records();
  if (position < 0 || position >= static_cast<int>(rows.size())) return;
  const QString code = rows[static_cast<std::size_t>(position)].value;
  // The event carries the enum, while the interface switch below takes the code itself. A code
  // without an enum value ends the choice before any PIN is asked.
  const std::optional<GeneralSettingsAppLanguage> language = GeneralSettingsBloc::languageOf(code);
  if (!language) return;
  const auto setLanguage = services_.setInterfaceLanguage;
  const auto restart = services_.restartViews;
  write(GeneralSettingsChangeAppLanguage{*language}, [setLanguage, restart, code] {
    if (setLanguage) setLanguage(code);
    if (restart) restart();
  });
}

void GeneralSettingsController::setSymbolAtEnd(bool on) {
  write(GeneralSettingsCurrencySymbolPosition{on ? QStringLiteral("1") : QStringLiteral("0")});
}

void GeneralSettingsController::setExitToPin(bool on) {
  write(GeneralSettingsExitToPin{on ? QStringLiteral("1") : QStringLiteral("0")});
}

void GeneralSettingsController::setAutoUpdate(bool on) {
  write(GeneralSettingsCodePush{on ? QStringLiteral("1") : QStringLiteral("0")});
}

// Without a host the dialog is dropped silently and its callback never runs.
void GeneralSettingsController::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (host) host->raise(std::move(dialog));
}

// A too-small value shows its message and writes nothing, even if an event came along. An answer
// with neither an event nor the flag leaves everything unchanged.
void GeneralSettingsController::answered(GeneralSettingsValueDialog::Answer answer, std::function<void()> after) {
  if (answer.tooSmall) {
    message_.show(generalTr("settingsGeneralSettingsValueMoreThanZero"));
    return;
  }
  if (answer.event) write(std::move(*answer.event), std::move(after));
}

void GeneralSettingsController::openPhoneFormat() {
  using Kind = GeneralSettingsValueDialog::Kind;
  raise(std::make_shared<GeneralSettingsValueDialog>(
      Kind::Phone, generalTr("settingsGeneralSettingsPhoneFormat"), phoneText(), QString(), true,
      GeneralSettingsRules::phoneFormats(), [this](GeneralSettingsValueDialog::Answer a) { answered(std::move(a)); }));
}

void GeneralSettingsController::openSymbol() {
  using Kind = GeneralSettingsValueDialog::Kind;
  raise(std::make_shared<GeneralSettingsValueDialog>(
      Kind::Symbol, generalTr("settingsGeneralSettingsCurrencySymbol"),
      GeneralSettingsRules::symbolField(state().currencySymbolConfig), QString(), true,
      GeneralSettingsRules::currencies(services_.country),
      [this](GeneralSettingsValueDialog::Answer a) { answered(std::move(a)); }));
}

void GeneralSettingsController::openSecondCurrency() {
  using Kind = GeneralSettingsValueDialog::Kind;
  const GeneralSettingsRules::SecondCurrency second =
      GeneralSettingsRules::secondCurrency(state().currencySymbolSecondConfig);
  raise(std::make_shared<GeneralSettingsValueDialog>(
      Kind::SecondCurrency, generalTr("settingsGeneralSettingsSecondCurrencyTitle"),
      second.symbol.isEmpty() ? GeneralSettingsRules::kNoSymbol : second.symbol, second.ratio, true,
      GeneralSettingsRules::currencies(services_.country),
      [this](GeneralSettingsValueDialog::Answer a) { answered(std::move(a)); }));
}

void GeneralSettingsController::openPing() {
  using Kind = GeneralSettingsValueDialog::Kind;
  // With no stored row the field opens with the threshold in force, so confirming at once does not
  // start from an empty text.
  const QString stored = state().serverPingConfig ? state().serverPingConfig->keyValue
                                                  : QString::number(GeneralSettingsRules::kPingInForce);
  const auto restart = services_.restartViews;
  raise(std::make_shared<GeneralSettingsValueDialog>(
      Kind::Ping, generalTr("settingsGeneralSettingsServerPing"), stored, QString(), true,
      std::vector<GeneralSettingsRules::Option>{},
      [this, restart](GeneralSettingsValueDialog::Answer a) {
        // The views are rebuilt only once the PIN is granted; cancelling the dialog or refusing
        // the PIN leaves them alone.
        answered(std::move(a), [restart] {
          if (restart) restart();
        });
      }));
}

void GeneralSettingsController::openInactivity() {
  using Kind = GeneralSettingsValueDialog::Kind;
  const std::optional<CBaseConfig>& row = state().inactivityTimer;
  raise(std::make_shared<GeneralSettingsValueDialog>(
      Kind::Inactivity, generalTr("settingsGeneralSettingsInactivityTimer"),
      GeneralSettingsRules::inactivityField(row), QString(), !(row && row->keyValue == QLatin1String("0")),
      std::vector<GeneralSettingsRules::Option>{},
      [this](GeneralSettingsValueDialog::Answer a) { answered(std::move(a)); }));
}

QCoro::Task<> GeneralSettingsController::openTaxesAndFeesFlow() {
  // The page may go while the taxes are read: what the sheet needs is taken first.
  const std::shared_ptr<GeneralSettingsBloc> bloc = services_.bloc;
  // A local copy keeps the callable alive for the whole wait, even if the page and its services
  // go.
  const auto readTaxes = services_.taxes;
  TaxesAndFeesServices sheet;
  sheet.writes = services_.settingRows;
  sheet.granted = [pin = services_.accessPin, fromLogin = services_.fromLogin] {
    return settingsWriteGranted(pin, fromLogin);
  };
  sheet.dialogs = services_.dialogHost;
  // The machine outlives this page: it holds the stored row for the next opening.
  sheet.stored = [bloc](const CBaseConfig& row) { bloc->add(GeneralSettingsTaxesAndFeesStored{row}); };
  if (readTaxes) sheet.taxes = co_await readTaxes();
  // Read after the wait, so that a row stored while the taxes were loading is the one the sheet
  // opens with. The sales point and workplace are read at the same moment and match it.
  sheet.row = bloc->state().checkoutTaxesAndFeesConfig;
  sheet.apId = bloc->shownSalesPoint(bloc->state());
  sheet.wpId = bloc->shownWorkplace(bloc->state());
  // The host is looked up before the sheet is moved into the dialog, since the lookup itself is
  // part of the sheet.
  KitDialogHost* host = sheet.dialogs ? sheet.dialogs() : nullptr;
  if (host) host->raise(std::make_shared<TaxesAndFeesDialog>(std::move(sheet)));
}

void GeneralSettingsController::openTaxesAndFees() {
  spawnGuarded([this]() { return openTaxesAndFeesFlow(); }, lcDisplaySettings(), kGeneralControllerClass,
               QStringLiteral("openTaxesAndFees"));
}

// Any other track is ignored before the PIN is asked. The outcome does not return here but arrives
// later as a notice in told().
void GeneralSettingsController::checkUpdate(const QString& track) {
  if (track != QLatin1String("stable") && track != QLatin1String("beta")) return;
  write(GeneralSettingsCodePushManualUpdate{track});
}

void GeneralSettingsController::told(GeneralSettingsNotice notice) {
  if (notice == GeneralSettingsNotice::latestVersion) {
    message_.show(generalTr("settingsGeneralSettingsLatestVersionHotpatch"));
    return;
  }
  // Clears the snack bar first, so an earlier "latest version" message does not stand beside the
  // dialog saying an update was installed.
  message_.show(QString());
  raise(std::make_shared<UpdateInstalledDialog>(services_.exitProcess));
}

void GeneralSettingsController::openLogs() {
  // The callback is optional; without it the button does nothing. No setting is written, so no PIN
  // is asked here.
  if (services_.openLogs) services_.openLogs();
}

void GeneralSettingsController::openDiagnostics() {
  if (services_.openDiagnostics) services_.openDiagnostics();
}
