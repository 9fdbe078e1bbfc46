#include "data/repositories/app_store_repository.h"

#include <QPointer>

#include <algorithm>

#include "core/json/json.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"

namespace {

QCoro::Task<std::optional<DioResponse>> postAppStore(QString path, Json body) {
  const RemoteTarget target = co_await RemoteTarget::select();
  co_return co_await RemoteDB::instance().post(path, std::move(body), target.options());
}

Json appIdBody(const QString& applicationId) {
  Json body = Json::object();
  body["app_id"] = json::utf8(applicationId);
  return body;
}

bool carriesError(const Json& data) {
  if (!data.is_object()) return false;
  const auto error = data.find("error");
  return error != data.end() && !error->is_null();
}

[[noreturn]] void throwApiError(const Json& data) {
  throw AppStoreException(AppStoreException::Kind::apiError, json::textForm(data.value("message", Json())));
}

std::vector<ApplicationModel> applicationsOf(const Json& data) {
  std::vector<ApplicationModel> apps;
  for (const Json& element : data) apps.push_back(ApplicationModel::fromJson(element));
  return apps;
}

QCoro::Task<> changeApplication(QString path, QString applicationId, AppStoreException::Kind failure) {
  const auto reply = co_await postAppStore(path, appIdBody(applicationId));
  if (!reply || !reply->data.is_object()) throw AppStoreException(failure);
  if (reply->data.value("message", Json()) == "success") co_return;
  if (carriesError(reply->data)) throwApiError(reply->data);
  throw AppStoreException(failure);
}

}  // namespace

QCoro::Task<std::vector<ApplicationModel>> AppStoreRemoteDataSourceImpl::getApplications() {
  const auto reply = co_await postAppStore(QStringLiteral("/appList"), Json());
  if (!reply || !reply->data.is_array()) throw AppStoreException(AppStoreException::Kind::loadError);
  co_return applicationsOf(reply->data);
}

QCoro::Task<std::vector<ApplicationModel>> AppStoreRemoteDataSourceImpl::getInstalledApplications() {
  const auto reply = co_await postAppStore(QStringLiteral("/account/apps"), Json());
  if (reply && carriesError(reply->data)) throwApiError(reply->data);
  if (!reply || !reply->data.is_array()) throw AppStoreException(AppStoreException::Kind::loadError);
  co_return applicationsOf(reply->data);
}

QCoro::Task<ApplicationModelExtended> AppStoreRemoteDataSourceImpl::getApplication(QString applicationId) {
  const auto reply = co_await postAppStore(QStringLiteral("/getApp"), appIdBody(applicationId));
  if (!reply || !reply->data.is_object()) throw AppStoreException(AppStoreException::Kind::notFound);
  if (carriesError(reply->data)) throwApiError(reply->data);
  co_return ApplicationModelExtended::fromJson(reply->data);
}

QCoro::Task<> AppStoreRemoteDataSourceImpl::installApplication(QString applicationId) {
  co_await changeApplication(QStringLiteral("/account/apps/install"), std::move(applicationId),
                             AppStoreException::Kind::installError);
}

QCoro::Task<> AppStoreRemoteDataSourceImpl::deleteApplication(QString applicationId) {
  co_await changeApplication(QStringLiteral("/account/apps/delete"), std::move(applicationId),
                             AppStoreException::Kind::removeError);
}

AppStoreRemoteRepository::AppStoreRemoteRepository(std::shared_ptr<AppStoreRemoteDataSource> source,
                                                   std::function<void()> pullApps, QObject* parent)
    : QObject(parent), source_(std::move(source)), pullApps_(std::move(pullApps)) {}

QCoro::Task<std::vector<ApplicationListRow>> AppStoreRemoteRepository::getRemoteApplications() {
  QPointer<AppStoreRemoteRepository> self(this);
  std::shared_ptr<AppStoreRemoteDataSource> source = source_;
  const std::vector<ApplicationModel> offer = co_await source->getApplications();
  const std::vector<ApplicationModel> installed = co_await source->getInstalledApplications();
  std::vector<ApplicationListRow> rows;
  rows.reserve(offer.size());
  for (const ApplicationModel& app : offer) {
    const bool isInstalled = std::any_of(installed.begin(), installed.end(),
                                         [&app](const ApplicationModel& mine) { return mine.id == app.id; });
    rows.push_back({app.id, app.name, app.developerName, app.description, isInstalled});
  }
  if (self) self->cache_ = rows;
  co_return rows;
}

std::vector<ApplicationListRow> AppStoreRemoteRepository::filtered(const std::vector<ApplicationListRow>& rows,
                                                                   const QString& query) {
  if (query.isEmpty()) return rows;
  std::vector<ApplicationListRow> kept;
  const QString wanted = query.toLower();
  for (const ApplicationListRow& row : rows) {
    if (row.name.toLower().contains(wanted)) kept.push_back(row);
  }
  return kept;
}

QCoro::Task<std::vector<ApplicationListRow>> AppStoreRemoteRepository::getRemoteAppsBySearch(QString query) {
  std::vector<ApplicationListRow> rows = cache_;
  if (rows.empty()) rows = co_await getRemoteApplications();
  co_return filtered(rows, query);
}

QCoro::Task<ApplicationModelExtended> AppStoreRemoteRepository::getRemoteApplication(QString applicationId) {
  std::shared_ptr<AppStoreRemoteDataSource> source = source_;
  co_return co_await source->getApplication(std::move(applicationId));
}

QCoro::Task<> AppStoreRemoteRepository::installApplication(QString applicationId) {
  QPointer<AppStoreRemoteRepository> self(this);
  std::shared_ptr<AppStoreRemoteDataSource> source = source_;
  co_await source->installApplication(std::move(applicationId));
  if (!self) co_return;
  if (self->pullApps_) self->pullApps_();
  emit self->changed();
}

QCoro::Task<> AppStoreRemoteRepository::deleteApplication(QString applicationId) {
  QPointer<AppStoreRemoteRepository> self(this);
  std::shared_ptr<AppStoreRemoteDataSource> source = source_;
  co_await source->deleteApplication(std::move(applicationId));
  if (!self) co_return;
  if (self->pullApps_) self->pullApps_();
  emit self->changed();
}
