#include "display/app_store/app_store_controller.h"

#include "core/l10n/app_localizations.h"
#include "display/app_store/app_store_repository.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/side_drawer.h"
#include "domain/navigation/work_routes.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString appStoreFailureText(const AppStoreFailure& failure) {
  return failure.key.isEmpty() ? failure.text : AppLocalizations::instance().text(failure.key);
}

AppStoreScreenController::Status appStoreStatusOf(int status) {
  switch (status) {
    case 2: return AppStoreScreenController::Status::Loaded;
    case 3: return AppStoreScreenController::Status::Error;
    default: return AppStoreScreenController::Status::Loading;
  }
}

std::shared_ptr<AppStoreBloc> startedAppStore(std::shared_ptr<AppStoreRemoteRepository> repository) {
  auto bloc = std::make_shared<AppStoreBloc>(std::move(repository));
  bloc->add(AppStoreLoad{});
  return bloc;
}

}  // namespace

AppStoreScreenController::AppStoreScreenController(AppStoreScreenServices services, QObject* parent)
    : AppStoreScreenController(services, services.repository(), nullptr, parent) {}

AppStoreScreenController::AppStoreScreenController(AppStoreScreenServices services,
                                                   std::shared_ptr<AppStoreRemoteRepository> repository,
                                                   std::shared_ptr<AppStoreBloc> bloc, QObject* parent)
    : BlocController(*(bloc = bloc ? bloc : startedAppStore(repository)), parent),
      services_(std::move(services)),
      repository_(std::move(repository)),
      bloc_(std::move(bloc)) {
  refresh();
}

AppStoreScreenController::~AppStoreScreenController() = default;

AppStoreScreenController::Status AppStoreScreenController::status() const {
  return appStoreStatusOf(static_cast<int>(bloc_->state().status));
}

QString AppStoreScreenController::errorText() const { return appStoreFailureText(bloc_->state().failure); }

AppStoreScreenController::Status AppStoreScreenController::detailsStatus() const {
  return details_ ? appStoreStatusOf(static_cast<int>(details_->state().status)) : Status::Loading;
}

QString AppStoreScreenController::detailsError() const {
  return details_ ? appStoreFailureText(details_->state().failure) : QString();
}

std::optional<ApplicationModelExtended> AppStoreScreenController::shownApplication() const {
  if (!details_ || details_->state().status != AppStoreDetailsState::Status::loaded) return std::nullopt;
  return details_->state().application;
}

QString AppStoreScreenController::detailsName() const {
  const auto app = shownApplication();
  return app ? app->name : QString();
}

QString AppStoreScreenController::detailsDeveloper() const {
  const auto app = shownApplication();
  return app ? app->developerName : QString();
}

QString AppStoreScreenController::detailsDescription() const {
  const auto app = shownApplication();
  return app ? app->description : QString();
}

bool AppStoreScreenController::detailsInstalled() const {
  const auto app = shownApplication();
  return app && app->isInstalled;
}

void AppStoreScreenController::refresh() {
  std::vector<AppStoreRow> rows;
  for (const ApplicationListRow& app : bloc_->state().apps) {
    rows.push_back({app.name, app.description, app.isInstalled, selected_ && *selected_ == app.id});
  }
  apps_.updateRecords(std::move(rows));
}

void AppStoreScreenController::openSearch() {
  searching_ = true;
  emit searchingChanged();
}

void AppStoreScreenController::closeSearch() {
  searching_ = false;
  emit searchingChanged();
}

void AppStoreScreenController::search(const QString& text) { bloc_->add(AppStoreSearch{text}); }

void AppStoreScreenController::tapTile(int row) {
  const std::vector<ApplicationListRow>& apps = bloc_->state().apps;
  if (row < 0 || row >= static_cast<int>(apps.size())) return;
  const QString id = apps[static_cast<std::size_t>(row)].id;
  if (selected_ && *selected_ == id) {
    closeDetails();
    return;
  }
  selected_ = id;
  QObject::disconnect(detailsWatch_);
  details_ = std::make_shared<AppStoreDetailsBloc>(repository_);
  detailsWatch_ = connect(details_.get(), &BlocBase::stateChanged, this, &AppStoreScreenController::detailsChanged);
  details_->add(AppStoreDetailsLoad{id, true});
  refresh();
  emit stateChanged();
  emit detailsChanged();
}

void AppStoreScreenController::closeDetails() {
  selected_.reset();
  QObject::disconnect(detailsWatch_);
  details_.reset();
  refresh();
  emit stateChanged();
  emit detailsChanged();
}

void AppStoreScreenController::install() {
  if (details_ && selected_) details_->add(AppStoreDetailsInstall{*selected_});
}

void AppStoreScreenController::openApp() {
  const auto app = shownApplication();
  if (!app || !services_.navigator) return;
  MiniAppRouteArgs args;
  args.title = app->name;
  args.url = app->domain;
  services_.navigator->push(std::move(args));
}

void AppStoreScreenController::askDelete() {
  if (!details_ || !selected_) return;
  KitDialogHost* host = services_.dialogHost ? services_.dialogHost() : nullptr;
  if (!host) return;
  const AppLocalizations& texts = AppLocalizations::instance();
  std::weak_ptr<AppStoreDetailsBloc> machine = details_;
  const QString id = *selected_;
  host->raise(std::make_shared<KitConfirmDialog>(
      texts.text(u"appStoreDelete"), texts.text(u"appStoreDeleteQuestion"), texts.text(u"appStoreDelete"),
      texts.text(u"kitCancel"), [machine, id] {
        if (auto details = machine.lock()) details->add(AppStoreDetailsUninstall{id});
      }));
}

void AppStoreScreenController::openDrawer() {
  if (SideDrawer* drawer = services_.drawer ? services_.drawer() : nullptr) drawer->open();
}
