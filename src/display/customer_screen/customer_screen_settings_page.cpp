#include "display/customer_screen/customer_screen_settings_page.h"

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/customer_screen/customer_screen_logging.h"
#include "display/customer_screen/customer_screen_screens.h"

namespace {

QString customerScreenSettingsText(const char* key, const QVariantMap& args = {}) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), args);
}

}  // namespace

CustomerScreenSettingsController::CustomerScreenSettingsController(Services services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {}

CustomerScreenSettingsController::~CustomerScreenSettingsController() {
  *alive_ = false;
}

QString CustomerScreenSettingsController::pairedText() const {
  if (pairedPos_.isEmpty()) return customerScreenSettingsText("customerScreenSelectHint");
  for (const CustomerScreenWorkplaceModel& w : workplaces_) {
    if (w.workplaceId == pairedPos_) return w.workplaceName;
  }
  return pairedPos_;
}

void CustomerScreenSettingsController::setStatus(Status status, QString failure) {
  if (status == status_ && failure == failure_) return;
  status_ = status;
  failure_ = std::move(failure);
  emit statusChanged();
}

void CustomerScreenSettingsController::readPairing() {
  pairedPos_ = s_.pairedPos ? s_.pairedPos() : QString();
  emit pairingChanged();
}

void CustomerScreenSettingsController::load() {
  spawnGuarded(
      [this, alive = alive_]() -> QCoro::Task<> {
        if (*alive) co_await loadNow();
      },
      lcDisplayCustomerScreen(), QStringLiteral("CustomerScreenSettingsController"), QStringLiteral("load"));
}

QCoro::Task<> CustomerScreenSettingsController::loadNow() {
  std::shared_ptr<bool> alive = alive_;
  setStatus(Loading);
  std::vector<CustomerScreenWorkplaceModel> found;
  QString failure;
  try {
    if (s_.workplaces) found = co_await s_.workplaces();
  } catch (...) {
    failure = ExceptionUtils::describe(std::current_exception());
  }
  if (!*alive) co_return;
  workplaces_ = std::move(found);
  readPairing();
  if (failure.isEmpty()) {
    setStatus(Ready);
  } else {
    qCWarning(lcDisplayCustomerScreen) << "the workplaces to pair with could not be read:" << failure;
    setStatus(Failure, customerScreenSettingsText("customerScreenSettingsLoadFailed", {{"error", failure}}));
  }
}

bool CustomerScreenSettingsController::openConnection() {
  if (status_ == Loading || status_ == Saving) return false;
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  std::weak_ptr<bool> alive = alive_;
  const bool shown =
      showCustomerScreenChangeConnectionDialog(host, pairedPos_, workplaces_, [this, alive](QString wpid) {
        if (alive.expired()) return;
        spawnGuarded(
            [this, alive, wpid]() -> QCoro::Task<> {
              const auto held = alive.lock();
              if (held && *held) co_await save(wpid);
            },
            lcDisplayCustomerScreen(), QStringLiteral("CustomerScreenSettingsController"),
            QStringLiteral("save"));
      });
  if (!shown) qCWarning(lcDisplayCustomerScreen) << "no window for the customer display's connection";
  return shown;
}

QCoro::Task<> CustomerScreenSettingsController::save(QString wpid) {
  std::shared_ptr<bool> alive = alive_;
  setStatus(Saving);
  QString failure;
  try {
    if (!s_.connect) throw std::runtime_error("Customer screen config not found");
    co_await s_.connect(std::move(wpid));
  } catch (...) {
    failure = ExceptionUtils::describe(std::current_exception());
  }
  if (!*alive) co_return;
  readPairing();
  if (failure.isEmpty()) {
    setStatus(Ready);
  } else {
    qCWarning(lcDisplayCustomerScreen) << "the customer display's pairing was not saved:" << failure;
    setStatus(Failure, customerScreenSettingsText("customerScreenSettingsSaveFailed", {{"error", failure}}));
  }
}
