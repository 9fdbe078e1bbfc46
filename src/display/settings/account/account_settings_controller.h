#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/settings/account/account_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

class AccessPinPort;
class Clock;

struct AccountBackupRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString text;
};

// The sheet "import data": one action per backup, newest first. A choice
// closes it and hands on that backup's rows; a tap beside it only closes.
// Lives while it is raised.
class AccountBackupsSheet : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the account settings page")
  Q_PROPERTY(QAbstractItemModel* actions READ actions CONSTANT)

 public:
  // Each action reads "Backup from " + `login` + ": " + the backup's label.
  AccountBackupsSheet(std::vector<AccountBackup> backups, const QString& login,
                      std::function<void(std::vector<SDeviceData>)> chosen, QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* actions() { return &rows_; }
  const std::vector<AccountBackupRow>& actionRows() const { return rows_.records(); }

  Q_INVOKABLE void choose(int position);

 private:
  std::vector<AccountBackup> backups_;
  RecordListModel<AccountBackupRow> rows_;
  std::function<void(std::vector<SDeviceData>)> chosen_;
};

struct AccountSettingsScreenServices {
  std::shared_ptr<AccountSettingsBloc> bloc;
  std::shared_ptr<AccessPinPort> accessPin;
  // Opened from the sign-in screens, before an employee signed in.
  bool fromLogin = false;
  KitDialogHostLookup dialogHost;
  std::shared_ptr<Clock> clock;
  // The login remembered at the last sign-in verification.
  std::function<QString()> signedInLogin;
  // The signed-in employee may see the local-server settings.
  std::function<bool()> viewsLocalServer;
  // The device holds its account's employees: someone's PIN can be asked.
  std::function<QCoro::Task<bool>()> holdsEmployees;
  // Opens the client screen (true) or the server screen.
  std::function<void(bool client)> openLocalServer;
  // Builds every view again once a backup is restored.
  std::function<void()> restartViews;
};

// The account section of the settings screen over the application-wide
// account machine: the crash-report switch, export and import of a backup
// and the way to the local-server screens.
//
// Lives per page: the settings frame makes one each time the account page
// is shown; the machine outlives it.
class AccountSettingsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame with the account settings machine")
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(bool sentryEnabled READ sentryEnabled NOTIFY stateChanged)
  Q_PROPERTY(bool showLocalServer READ showLocalServer CONSTANT)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY messageChanged)

 public:
  static constexpr qint64 kMessageMs = 4000;

  explicit AccountSettingsController(AccountSettingsScreenServices services, QObject* parent = nullptr);
  ~AccountSettingsController() override;

  bool loading() const { return state().builder == AccountSettingsBuilder::loading; }
  bool sentryEnabled() const { return state().sentryEnabled; }
  bool showLocalServer() const;
  QString message() const { return message_.text(); }
  bool messageIsError() const { return messageIsError_; }

  // Reads the switch.
  Q_INVOKABLE void start();
  // The switch was toggled: the opposite of the value shown.
  Q_INVOKABLE void toggleSentry();
  Q_INVOKABLE void exportData();
  Q_INVOKABLE void importData();
  Q_INVOKABLE void openLocalServer();
  Q_INVOKABLE void dismissMessage() { message_.show(QString()); }

  // The local-server button's road, awaitable for tests: true when a screen
  // was opened.
  QCoro::Task<bool> openLocalServerFlow();

 signals:
  void messageChanged();

 private:
  const AccountSettingsState& state() const { return services_.bloc->state(); }
  void effect(const AccountSettingsState& state);
  void show(const QString& text, bool error);

  AccountSettingsScreenServices services_;
  TimedMessage message_;
  bool messageIsError_ = false;
  Subscription effects_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
