/*
 * Connects the account page to its state machine: taps become events, and the one-shot effects of
 * new states become messages, a restart of the views or the sheet of backups. Importing takes two
 * rounds, since the button only asks for the list and the backup chosen in the sheet sends the
 * import itself. The local server page is opened apart from the machine, behind an access PIN
 * where one is needed. That flow suspends, so it checks a shared flag for whether the controller
 * still exists.
 */
#include "display/settings/account/account_settings_controller.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "display/settings/settings_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

namespace {

const QString kAccountControllerClass = QStringLiteral("AccountSettingsScreen");

}  // namespace

AccountBackupsSheet::AccountBackupsSheet(std::vector<AccountBackup> backups, const QString& login,
                                         std::function<void(std::vector<SDeviceData>)> chosen, QObject* parent)
    : KitOverlayDialog(parent), backups_(std::move(backups)), chosen_(std::move(chosen)) {
  // One shown row per backup, in the same order, so the position the panel sends back is also the
  // index into backups_.
  std::vector<AccountBackupRow> rows;
  for (const AccountBackup& backup : backups_) {
    rows.push_back({AppLocalizations::instance().format(
        u"accountSettingsBackupFrom", {{QStringLiteral("login"), login}, {QStringLiteral("label"), backup.label}})});
  }
  rows_.setRecords(std::move(rows));
}

QUrl AccountBackupsSheet::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Settings/account/AccountBackupsPanel.qml"));
}

void AccountBackupsSheet::choose(int position) {
  // The open check makes a second tap, arriving after the sheet has closed, do nothing.
  if (position < 0 || position >= static_cast<int>(backups_.size()) || !isOpen()) return;
  std::vector<SDeviceData> rows = backups_[static_cast<std::size_t>(position)].rows;
  // The callback and the rows are copied out before close(), so the call below needs nothing from
  // a sheet that may be gone by then.
  const auto chosen = chosen_;
  close();
  if (chosen) chosen(std::move(rows));
}

// The base takes the machine from services before the next initializer moves it away, and message_
// reads its clock from services_, which must be set by then.
AccountSettingsController::AccountSettingsController(AccountSettingsScreenServices services, QObject* parent)
    : BlocController(*services.bloc, parent),
      services_(std::move(services)),
      message_(services_.clock, kMessageMs, [this] { emit messageChanged(); }, kAccountControllerClass) {
  effects_ = services_.bloc->onState([this](const AccountSettingsState& s) { effect(s); });
}

// openLocalServerFlow() holds its own copy of this pointer, so it can still read the flag after
// the controller is destroyed.
AccountSettingsController::~AccountSettingsController() { *alive_ = false; }

bool AccountSettingsController::showLocalServer() const {
  if (services_.fromLogin) return true;
  return services_.viewsLocalServer && services_.viewsLocalServer();
}

void AccountSettingsController::start() { services_.bloc->add(AccountSettingsInitializeSentry{}); }

// Flips the switch as last loaded. The state changes only once the machine has stored the value
// and read it back.
void AccountSettingsController::toggleSentry() {
  services_.bloc->add(AccountSettingsUpdateSentryConfig{!state().sentryEnabled});
}

void AccountSettingsController::exportData() { services_.bloc->add(AccountSettingsExportData{}); }

void AccountSettingsController::importData() { services_.bloc->add(AccountSettingsGetData{}); }

void AccountSettingsController::show(const QString& text, bool error) {
  messageIsError_ = error;
  // Emptied first, so that the same text shown twice in a row passes through an empty message in
  // between.
  message_.show(QString());
  message_.show(text);
}

void AccountSettingsController::effect(const AccountSettingsState& s) {
  if (!s.listener) return;
  switch (*s.listener) {
    case AccountSettingsListener::showSuccess: show(s.message.value_or(QString()), false); return;
    case AccountSettingsListener::showFailure: show(s.message.value_or(QString()), true); return;
    case AccountSettingsListener::showSuccessfulImport:
      show(s.message.value_or(QString()), false);
      if (services_.restartViews) services_.restartViews();
      return;
    case AccountSettingsListener::showDumps: {
      KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
      if (!host) return;
      // The sheet's callback holds the machine weakly: an open sheet doesn't keep it alive, and a
      // choice made after it is gone is dropped.
      std::weak_ptr<AccountSettingsBloc> bloc = services_.bloc;
      host->raise(std::make_shared<AccountBackupsSheet>(
          s.dumps.value_or(std::vector<AccountBackup>{}),
          services_.signedInLogin ? services_.signedInLogin() : QString(), [bloc](std::vector<SDeviceData> rows) {
            if (auto held = bloc.lock()) held->add(AccountSettingsImportData{std::move(rows)});
          }));
      return;
    }
  }
}

// True only when the local server page was asked to open; a refused PIN, a missing port or
// callback, or a destroyed controller gives false.
QCoro::Task<bool> AccountSettingsController::openLocalServerFlow() {
  const std::shared_ptr<bool> alive = alive_;
  // From the sign-in nobody is signed in whose rights could let it pass:
  // the PIN is asked whenever there are employees to give one. A device
  // without an account has nothing to protect yet.
  bool ask = true;
  AccessPinOptions options;
  if (services_.fromLogin) {
    ask = services_.holdsEmployees && co_await services_.holdsEmployees();
    // Checked after each wait and before any member is touched again, because the page may have
    // been closed meanwhile.
    if (!*alive) co_return false;
    options.askPassowrd = true;
  }
  if (ask) {
    if (!services_.accessPin) co_return false;
    const bool granted = co_await services_.accessPin->showAccessToFeatureDialog(
        {&ApplicationRights::posInterfaceServerSettings}, options);
    if (!granted || !*alive) co_return false;
  }
  // Read after the PIN, so the page opens with the mode stored at that moment; an absent
  // preference counts as not being a client.
  const bool client = SharedDB::instance().read(QStringLiteral("is_client_on")) == QStringLiteral("true");
  if (!services_.openLocalServer) co_return false;
  services_.openLocalServer(client);
  co_return true;
}

void AccountSettingsController::openLocalServer() {
  spawnGuarded([this]() -> QCoro::Task<> { co_await openLocalServerFlow(); }, lcDisplaySettings(),
               kAccountControllerClass, QStringLiteral("AccountSettingsLocalServerButton"));
}
