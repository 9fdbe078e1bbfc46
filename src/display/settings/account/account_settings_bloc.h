#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_device_data.h"

class AddRemoteDump;
class ScopedSettingWrite;
class GetLocalSettings;
class GetRemoteDump;
class GetRemoteDumpList;
class LocalDB;
class SyncTable;
class SettingRowChange;

// What the account page's body shows: a spinner while `loading`.
enum class AccountSettingsBuilder { initial, loading, loaded };
// The one-shot effect of a state for the page.
enum class AccountSettingsListener { showSuccess, showFailure, showSuccessfulImport, showDumps };

// One backup on the back office: the rows made at one moment, earliest
// first, under the label the import sheet shows.
struct AccountBackup {
  QString label;
  std::vector<SDeviceData> rows;
  bool operator==(const AccountBackup&) const = default;
};

struct AccountSettingsState {
  AccountSettingsBuilder builder = AccountSettingsBuilder::initial;
  std::optional<AccountSettingsListener> listener;
  std::optional<QString> message;
  bool sentryEnabled = false;
  // Newest first.
  std::optional<std::vector<AccountBackup>> dumps;
  bool operator==(const AccountSettingsState&) const = default;
};

struct AccountSettingsInitializeSentry {};
struct AccountSettingsUpdateSentryConfig {
  bool enabled = false;
};
struct AccountSettingsExportData {};
struct AccountSettingsGetData {};
struct AccountSettingsImportData {
  std::vector<SDeviceData> rows;
};
using AccountSettingsEvent = std::variant<AccountSettingsInitializeSentry, AccountSettingsUpdateSentryConfig,
                                          AccountSettingsExportData, AccountSettingsGetData, AccountSettingsImportData>;

// The preference text of a "SharedDB" backup row: "{" + "key: value"
// entries joined by ", " + "}", keys and values as they stand.
namespace AccountBackupText {

// The entries in the order given.
QString write(const std::vector<std::pair<QString, QString>>& entries);
// Each entry is split at its first ": ", so a value holding ":" (a time, an
// address) comes back whole; a piece without ": " is the tail of the value
// before it, which held ",". Throws when the text is not braced or starts
// with such a piece. "{}" is an empty list.
std::vector<std::pair<QString, QString>> read(const QString& text);

}  // namespace AccountBackupText

// The account section's crash-report switch and the device backups on the
// back office: the preferences as text and the local database in Base64,
// two rows of one moment. One instance lives as long as the application.
//
//   initial ──open──> loading ──> loaded (switch)
//   export | list | import ──> loading ──> loaded + effect (success, failure,
//                                           backups, import done)
//
// A backup never carries the device's secrets, and an import keeps this
// device's own: its connection ("host", "port") and its tokens.
class AccountSettingsBloc : public Bloc<AccountSettingsEvent, AccountSettingsState> {
 public:
  struct Services {
    std::shared_ptr<GetLocalSettings> settings;
    std::shared_ptr<SettingRowChange> update;
    std::shared_ptr<ScopedSettingWrite> create;
    std::shared_ptr<SyncTable> sync;
    std::shared_ptr<AddRemoteDump> addDump;
    std::shared_ptr<GetRemoteDumpList> dumpList;
    std::shared_ptr<GetRemoteDump> getDump;
    // The sign-in machine verifies the stored sign-in again (AuthVerified).
    std::function<void()> verifySignIn;
    // The device's database: the crash-report switch's table, the export's
    // file and the import's target.
    LocalDB* database = nullptr;
  };

  // The row key of the crash-report switch.
  static constexpr const char* kSentryKey = "log.sentry.enabled";
  // Preferences that never leave the device in a backup.
  static const QStringList& secretKeys();
  // Preferences an import leaves with this device's values: the secrets and
  // the connection.
  static const QStringList& keptKeys();

  explicit AccountSettingsBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("AccountSettingsBloc"); }

  // The back office's rows as backups: grouped by equal moments, newest
  // first, the rows of one earliest first; each labelled with the third
  // "-"-part of its first row's reference, " at " and the moment in local
  // time. Throws on a moment that cannot be read.
  static std::vector<AccountBackup> group(const std::vector<SDeviceData>& rows);

 private:
  // Throws without one: the handlers report it as their failure.
  LocalDB& localDb() const;
  QCoro::Task<> initializeSentry(const AccountSettingsInitializeSentry& event, Emit& emitter);
  QCoro::Task<> updateSentryConfig(const AccountSettingsUpdateSentryConfig& event, Emit& emitter);
  QCoro::Task<> exportData(const AccountSettingsExportData& event, Emit& emitter);
  QCoro::Task<> getData(const AccountSettingsGetData& event, Emit& emitter);
  QCoro::Task<> importData(const AccountSettingsImportData& event, Emit& emitter);

  QCoro::Task<> exportNow();
  QCoro::Task<> importNow(std::vector<SDeviceData> rows, Emit& emitter);
  static void emitBuilder(Emit& emitter, AccountSettingsBuilder builder);
  static void emitLoaded(Emit& emitter, AccountSettingsListener listener, QString message);
  QCoro::Task<> failed(Emit& emitter, std::exception_ptr error, QString method);

  Services services_;
};
