#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/app_store_models.h"

// The store's calls on the back office, each a POST with the bearer token.
class AppStoreRemoteDataSource {
 public:
  virtual ~AppStoreRemoteDataSource() = default;
  virtual QCoro::Task<std::vector<ApplicationModel>> getApplications() = 0;
  virtual QCoro::Task<std::vector<ApplicationModel>> getInstalledApplications() = 0;
  virtual QCoro::Task<ApplicationModelExtended> getApplication(QString applicationId) = 0;
  virtual QCoro::Task<> installApplication(QString applicationId) = 0;
  virtual QCoro::Task<> deleteApplication(QString applicationId) = 0;
};

class AppStoreRemoteDataSourceImpl : public AppStoreRemoteDataSource {
 public:
  QCoro::Task<std::vector<ApplicationModel>> getApplications() override;
  QCoro::Task<std::vector<ApplicationModel>> getInstalledApplications() override;
  QCoro::Task<ApplicationModelExtended> getApplication(QString applicationId) override;
  // Done only on "message" "success"; an answer with neither that nor an
  // "error" is a failure too.
  QCoro::Task<> installApplication(QString applicationId) override;
  QCoro::Task<> deleteApplication(QString applicationId) override;
};

// The offer with the install marks, kept for the searches of the whole run,
// and the notice that tells every living store list to reload. Lives as
// long as the application.
class AppStoreRemoteRepository : public QObject {
  Q_OBJECT

 public:
  // `pullApps` starts the pull of the local table "apps"; it is not awaited.
  AppStoreRemoteRepository(std::shared_ptr<AppStoreRemoteDataSource> source, std::function<void()> pullApps,
                           QObject* parent = nullptr);

  // Both lists afresh, in the offer's order; replaces the cache.
  QCoro::Task<std::vector<ApplicationListRow>> getRemoteApplications();
  // The cache (fetched when empty), filtered by name, case-insensitively.
  QCoro::Task<std::vector<ApplicationListRow>> getRemoteAppsBySearch(QString query);
  QCoro::Task<ApplicationModelExtended> getRemoteApplication(QString applicationId);
  QCoro::Task<> installApplication(QString applicationId);
  QCoro::Task<> deleteApplication(QString applicationId);

  static std::vector<ApplicationListRow> filtered(const std::vector<ApplicationListRow>& rows, const QString& query);

 signals:
  void changed();

 private:
  std::shared_ptr<AppStoreRemoteDataSource> source_;
  std::function<void()> pullApps_;
  std::vector<ApplicationListRow> cache_;
};
