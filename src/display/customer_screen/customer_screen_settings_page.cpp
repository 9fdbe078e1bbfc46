#include "display/customer_screen/customer_screen_settings_page.h"

#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/customer_screen/customer_screen_logging.h"
#include "display/customer_screen/customer_screen_screens.h"
#include "display/customer_screen/customer_screen_unlink_dialog.h"
#include "domain/settings/appearance_settings_bloc.h"

namespace {

QString customerScreenSettingsText(const char* key, const QVariantMap& args = {}) {
  return AppLocalizations::instance().format(QString::fromLatin1(key), args);
}

}  // namespace

CustomerScreenSettingsController::CustomerScreenSettingsController(Services services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  if (s_.appearance) {
    appearanceState_ = s_.appearance->onState([this](const AppearanceSettingsState&) { emit drawerChanged(); });
  }
}

CustomerScreenSettingsController::~CustomerScreenSettingsController() {
  *alive_ = false;
  appearanceState_.cancel();
}

bool CustomerScreenSettingsController::showInDrawer() const {
  if (!s_.appearance) return false;
  const std::optional<CBaseConfig>& row = s_.appearance->state().config;
  if (!row || row->keyName != appearanceSettingsRowKey(AppearanceSettings::customer_screen)) return false;
  const Json object = s_.appearance->sectionObject();
  return object.contains("show_in_drawer") && json::textForm(object["show_in_drawer"]) == QLatin1String("1");
}

void CustomerScreenSettingsController::setShowInDrawer(bool on) {
  if (!s_.appearance || on == showInDrawer()) return;
  const std::optional<CBaseConfig>& row = s_.appearance->state().config;
  if (!row || row->keyName != appearanceSettingsRowKey(AppearanceSettings::customer_screen)) return;
  s_.appearance->changeSetting(QStringLiteral("show_in_drawer"), on ? QStringLiteral("1") : QStringLiteral("0"),
                               {.isCustomerScreenSettings = true});
}

void CustomerScreenSettingsController::openConnectedDisplay() {
  spawnGuarded(
      [this, alive = alive_]() -> QCoro::Task<> {
        if (*alive) co_await openConnectedDisplayNow();
      },
      lcDisplayCustomerScreen(), QStringLiteral("SettingsAppearanceCustomerScreenConnectionFrom"),
      QStringLiteral("onPressed"));
}

QCoro::Task<bool> CustomerScreenSettingsController::openConnectedDisplayNow() {
  std::shared_ptr<bool> alive = alive_;
  const QString display = s_.pairedDisplay ? s_.pairedDisplay() : QString();
  std::optional<QString> name;
  std::optional<CBaseConfig> row;
  if (!display.isEmpty()) {
    if (s_.workplaceName) name = co_await s_.workplaceName(display);
    if (!*alive) co_return false;
    if (s_.displayRow) row = co_await s_.displayRow(display);
    if (!*alive) co_return false;
  }
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host) co_return false;
  std::shared_ptr<AppearanceSettingsBloc> appearance = s_.appearance;
  co_return host->raise(std::make_shared<CustomerScreenUnlinkDialog>(
      name.value_or(QString()), row, [appearance](CBaseConfig displayRow) {
        if (!appearance) return;
        Json object = json::parseOrNull(displayRow.keyValue);
        if (!object.is_object()) object = Json::object();
        object["connections"] = "";
        // Only the display's row changes; this workplace's row stays.
        appearance->saveSetting(json::dump(object), displayRow, {.isCustomerScreenSettings = true});
      }));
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
