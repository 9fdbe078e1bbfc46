#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/bloc/reset_events.h"
#include "data/repositories/auth_repository.h"

class Auth;

// The terminal's sign-in to its back-office account and the device identity
// it keeps in the preferences.
//
//            AuthVerified                       stored sign-in reachable
//   Initial ──────────────> InProgress ─────────────────────────> Success
//      ^                     │   │  └─ server does not answer ──> VerifiedFailure
//      │  nothing stored     │   └─ login without workplace ────> SuccessChooseWorkplace
//      └─────────────────────┘      e-mail user, several entries ─> AccessList
//   every failure of a step ──> Failure
//
// One instance lives as long as the application; the shell turns its states
// into routes. All six events go through one queue: each runs after the one
// before it has finished, and an event a handler adds runs after that handler.

struct LoginWithVelmarUser {
  VelmarUser user;
  // The user's text form, its access hash masked.
  QString toString() const;
};
struct AuthInit {};
// AuthReset (reset_events.h) signs the device out.
struct AuthSubmitted {
  QString login;
  QString password;
};
struct AuthVerified {
  bool firstLaunch = false;
};
// Leaves a start-up that could not reach the server for the sign-in form.
struct AuthCancelled {};
using AuthEvent = std::variant<LoginWithVelmarUser, AuthInit, AuthReset, AuthSubmitted, AuthVerified, AuthCancelled>;

struct AuthState {
  enum class Status {
    initial,
    inProgress,
    failure,
    verifiedFailure,
    success,
    successChooseWorkplace,
    accessList
  };

  Status status = Status::initial;
  // The progress caption, or the failure's text.
  QString message;
  bool isPartner = false;
  // While the status is accessList: the entries the e-mail user may open.
  std::vector<VelmarUserAccount> accounts;
  std::vector<VelmarUserPartner> partners;
  // Counts the failures, so that a failure with the same text as the one
  // before is a new state and is shown again.
  int failureCount = 0;

  bool operator==(const AuthState&) const = default;
};

class AuthBloc : public Bloc<AuthEvent, AuthState> {
 public:
  // What the machine reads and changes outside itself.
  struct Services {
    std::shared_ptr<Auth> auth;
    std::shared_ptr<AuthRepository> repository;
    // The preference store: a missing key reads as none; writing none
    // writes nothing.
    std::function<std::optional<QString>(const QString&)> read;
    std::function<QCoro::Task<>(QString, std::optional<QString>)> write;
    std::function<QCoro::Task<>(QString)> remove;
    std::function<QCoro::Task<>()> clearAll;
    // Points the shared HTTP client at the stored server; answers its base address.
    std::function<QCoro::Task<QString>()> setEndpoint;
    std::function<QCoro::Task<bool>()> checkConnection;
    // Later back-office calls carry the account and workplace.
    std::function<void(QString accid, QString wpid)> addQueryParams;
    // Drops the account's query parameters and cancels the requests in flight.
    std::function<void()> dropRequests;
    std::function<QCoro::Task<>(QString login)> openDatabase;
    // The employee the device holds (a login that names one), if any.
    std::function<std::optional<QString>()> employeeId;
    std::function<void(QString login)> setSignedInLogin;
    // The workplace language, when one is set.
    std::function<QCoro::Task<>()> applyWorkplaceLanguage;
    // No right and no current employee; may throw.
    std::function<void()> clearRights;
    std::function<QCoro::Task<>()> disconnectSocket;
    // After a sign-out: the drawer's values, the main edition, the employee's session.
    std::function<void()> signedOut;
    // The published patches of a release track: whether one newer than the
    // one running is there, and its download and install (false when
    // nothing was installed). Without them no update is looked for.
    std::function<QCoro::Task<bool>(QString track)> isOutdated;
    std::function<QCoro::Task<bool>(QString track)> downloadUpdate;
    // Asks whether to update now: true accepted, false or none declined.
    std::function<QCoro::Task<std::optional<bool>>()> askToUpdate;
    // Tells that the update is installed and takes effect on restart.
    std::function<void()> updated;

    // The two calls above on the update service `updater`.
    template <typename Updater>
    void updatesFrom(std::shared_ptr<Updater> updater) {
      if (!updater) return;
      isOutdated = [updater](QString track) { return updater->isOutdated(std::move(track)); };
      downloadUpdate = [updater](QString track) { return updater->downloadUpdate(std::move(track)); };
    }
  };

  explicit AuthBloc(Services services, QObject* parent = nullptr);

  // Whether `login` takes the e-mail user's road.
  static bool isEmail(const QString& login);

 private:
  using Status = AuthState::Status;

  QCoro::Task<> enqueue(AuthEvent event, Emit& emitter);
  QCoro::Task<> run(AuthEvent event, Emit& emitter);
  QCoro::Task<> onLoginWithVelmarUser(LoginWithVelmarUser event, Emit& emitter);
  QCoro::Task<> onAuthInit(Emit& emitter);
  QCoro::Task<> onAuthReset(Emit& emitter);
  QCoro::Task<> onAuthSubmitted(AuthSubmitted event, Emit& emitter);
  QCoro::Task<> onAuthVerified(AuthVerified event, Emit& emitter);
  QCoro::Task<> terminalLogin(QString login, QString password, Emit& emitter);
  QCoro::Task<> userLogin(QString login, QString password, Emit& emitter);
  void startUpdateCheck();
  void progress(Emit& emitter, const QString& message);
  void fail(Emit& emitter, Status status, const QString& message);
  std::optional<QString> read(const char* key) const;
  QString readText(const char* key) const { return read(key).value_or(QString()); }

  Services services_;
  std::deque<AuthEvent> queue_;
  bool running_ = false;
};

// Where the terminal goes after a sign-in state: the shell owns the stack.
enum class AuthDestination { signIn, pin, partnerPortal, chooseWorkplace };

// Where a state leads, when it leads anywhere.
std::optional<AuthDestination> authDestinationOf(const AuthState& state);
