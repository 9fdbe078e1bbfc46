#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/async/bounded_work.h"
#include "core/bloc/bloc.h"
#include "core/layout/edition/edition.h"
#include "data/models/c_base_config.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_employee.h"
#include "data/models/t_workplace.h"
#include "domain/auth_pin/auth_pin_events.h"
#include "domain/auth_pin/auth_pin_state.h"

class ClockStatusSource;
class CreateDChanges;
class EmployeePinLookup;
class GetDChanges;
class GetLocalEmployees;
class GetLocalSAutomatedPoint;
class GetLocalSettings;
class GetLocalWorkplace;
class TablesPort;

// The employee PIN sign-in of a terminal that knows its account, sales
// point and workplace.
//
//   initial ── PIN ──> showStatusMessage ─┬─> closeStatusMessage ─> login | loginByClock
//      ^                                  ├─> closeStatusMessage ─> loginWithDialog
//      │                                  │     (the confirmation submits the PIN again
//      │                                  │      with openShift)
//      │                                  └─> [initial] ─> closeStatusMessage ─> failure
//      └── reset, logout
//
// The synchronisation (EventSynced, EventFullSynced) brings the local data
// up to date and (re)starts the periodic work of the terminal; nothing starts
// it but its senders, except the first opening of the PIN screen of a
// terminal that has not synchronised in this run.
//
// One instance lives as long as the application. PINs are handled one at a
// time in arrival order, and so are the quick-access checks, the ordinary
// synchronisations and the full ones (each kind in its own queue); every other
// event runs as soon as it arrives. A state equal to the current one is not
// delivered again, so two identical failures in a row show one message.
class AuthPinBloc : public Bloc<AuthPinEvent, AuthPinState> {
 public:
  // What the machine reads and changes outside itself.
  // What the synchronisation runs, handed in by the composition root.
  struct Sync {
    std::function<QCoro::Task<bool>()> isOnline;
    std::function<QCoro::Task<>()> migrateSchema;
    std::function<QCoro::Task<>(bool clearFirst)> pullTables;
    std::function<QCoro::Task<>()> pushLocalRows;
    std::function<QCoro::Task<>()> checkReferences;
    std::function<QCoro::Task<>(QString accountId)> openSocket;
    // This application runs as the customer display.
    std::function<bool()> isCustomerDisplay;
    // The utility settings, each in turn (logging preferences included).
    std::function<QCoro::Task<>()> loadUtilities;
    std::function<QCoro::Task<>()> reloadRights;
    // Empty, or the warning that the device clock is off.
    std::function<QCoro::Task<QString>()> serverTimeDifference;
    // Fails when the last full pull is too old.
    std::function<QCoro::Task<>()> checkSyncDate;
    // The three periodic runs start afresh; a logout stops two of them.
    std::function<void()> restartTimers;
    std::function<void()> stopTimers;
    // The system-bar choice of the PIN screen options is read again.
    std::function<void()> tapBarChanged;
    // A red message on the bottom status bar.
    std::function<void(QString text)> warn;
    std::function<QCoro::Task<>(QString address, std::function<void(QString)> onFailed)> saveLogo;
    // The current workplace and sales point the drawers show.
    std::function<void(const TWorkplace&)> showWorkplace;
    std::function<void(const std::optional<SAutomatedPoint>&)> showSalesPoint;
    // The path of the route on top.
    std::function<QString()> currentRoutePath;
    // A newer build is required.
    std::function<void()> needUpdate;
    // This workplace's setting created (and pulled again), or one row updated.
    std::function<QCoro::Task<>(QString key, QString value)> createSetting;
    std::function<QCoro::Task<>(CBaseConfig row)> updateSetting;
  };

  struct Services {
    std::shared_ptr<GetLocalEmployees> employees;
    std::shared_ptr<GetLocalWorkplace> workplace;
    std::shared_ptr<GetLocalSAutomatedPoint> salesPoint;
    std::shared_ptr<GetLocalSettings> settings;
    std::shared_ptr<CreateDChanges> createShift;
    std::shared_ptr<GetDChanges> shifts;
    // The one PIN lookup every PIN check of the terminal shares.
    EmployeePinLookup* pinLookup = nullptr;
    std::shared_ptr<ClockStatusSource> clock;
    std::shared_ptr<TablesPort> tables;
    // The preference store: a missing key reads as none.
    std::function<std::optional<QString>(const QString&)> read;
    std::function<QCoro::Task<>(QString, QString)> write;
    // The employee the terminal holds, if any.
    std::function<std::optional<QString>()> currentEmployeeId;
    // The PIN's employee becomes the signed-in one: record and rights load.
    std::function<QCoro::Task<>(QString employeeId)> pinAccepted;
    // The employee the drawer and the other screens show.
    std::function<void(const SEmployee&)> showEmployee;
    // Tells the venue's other terminals; does not wait.
    std::function<void(QStringList data, QString kind)> sendSocketMessage;
    // The settings screens learn the workplace and the employee.
    std::function<void(const TWorkplace&, const SEmployee&)> defineEmployee;
    EditionLookup edition;
    // The PIN screen is the top of the navigation stack.
    std::function<bool()> onPinRoute;
    // Applies the workplace language when one is set.
    std::function<QCoro::Task<>()> applyWorkplaceLanguage;
    // No right is granted; may throw.
    std::function<void()> clearRights;
    // The terminal holds no employee.
    std::function<void()> forgetEmployee;
    Sync sync;
  };

  explicit AuthPinBloc(Services services, QObject* parent = nullptr);

  // The "apid" and "wpid" the last synchronisation started with; none
  // before the first one or after a log-out.
  std::optional<QString> salesPointId() const { return salesPointId_; }
  std::optional<QString> workplaceId() const { return workplaceId_; }
  // A synchronisation starts: the ids it works for are read.
  void synchronisationStarted();
  // The next synchronisation only applies the theme again.
  bool themeOnlyOnNextSync = false;
  // The PIN screen opened: the first time in this run or since a log-out, a
  // terminal that still owes a synchronisation (none yet in this run or
  // since the log-out, no sales point id, or "first_launch" "true") asks for
  // it, with its errors shown.
  void pinScreenOpened();
  // The server answers again after an outage: a run whose synchronisations
  // all went offline (a terminal started during the outage) has read
  // nothing of the venue yet and started no periodic work, so it takes the
  // synchronisation it owes now.
  void serverAnswersAgain();

  // The expected values of the version settings this workplace records.
  static std::vector<std::pair<QString, QString>> versionRecord();
  // "min_version_date" as "yyyy-MM-dd HH:mm"; none when it does not parse.
  static std::optional<QDateTime> minimumVersionDate(const QString& value);

  // The shift condition's value for an id: a number as it stands, anything
  // else as one quoted SQL literal, so no id can change the condition.
  static QString conditionValue(const QString& id);

 private:
  QCoro::Task<> onPinSubmitted(const EventPinSubmitted& event, Emit& emitter);
  QCoro::Task<> submit(EventPinSubmitted event, Emit& emitter);
  QCoro::Task<> withoutSalesPoint(QString pin, Emit& emitter);
  QCoro::Task<> clockDecision(EventPinSubmitted event, SEmployee employee, Emit& emitter);
  QCoro::Task<QString> shiftCondition(QString apid, QString wpid);
  QCoro::Task<> onSynced(const EventSynced& event, Emit& emitter);
  QCoro::Task<> synchronise(EventSynced event, Emit& emitter);
  QCoro::Task<> syncOnline(bool firstLaunch, bool kiosk, Emit& emitter);
  QCoro::Task<> syncOffline(Emit& emitter);
  QCoro::Task<> showPlace(Emit& emitter);
  QCoro::Task<> checkCBaseVersion();
  QCoro::Task<> checkForMinVersion();
  QCoro::Task<> onFullSynced(const EventFullSynced& event, Emit& emitter);
  QCoro::Task<> onInit(const AuthPinInit& event, Emit& emitter);
  QCoro::Task<> onReset(const AuthPinReset& event, Emit& emitter);
  QCoro::Task<> onLogout(const AuthPinLogout& event, Emit& emitter);
  QCoro::Task<> onCheckPin(const EventCheckPin& event, Emit& emitter);
  QCoro::Task<> onApplyTheme(const AuthPinApplyAppThemeEvent& event, Emit& emitter);
  QCoro::Task<> onGetInitialState(const AuthPinGetInitialState& event, Emit& emitter);

  QString readText(const char* key) const;
  Services services_;
  std::optional<QString> salesPointId_;
  std::optional<QString> workplaceId_;
  bool firstSyncAsked_ = false;
  // A synchronisation reached the server in this run (since the log-out).
  bool syncedOnline_ = false;
  // The last loading of the setting holders, which a synchronisation waits
  // for only so long (they create missing settings on the back office) and
  // a later one waits for before its own.
  std::shared_ptr<BoundedWork> utilitiesWork_;
};
