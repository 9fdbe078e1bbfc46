#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class Auth;
class DBRepository;
class TableServiceRepositoryImpl;

// Empty, or the warning that the device clock is 30 minutes or more off
// the back office's clock.
class GetWorkplaceInfo {
 public:
  explicit GetWorkplaceInfo(std::shared_ptr<Auth> auth) : auth_(std::move(auth)) {}
  QCoro::Task<QString> serverDifferenceTime();

 private:
  std::shared_ptr<Auth> auth_;
};

// The server's current time; failures reach the caller.
class GetDBDateTime {
 public:
  explicit GetDBDateTime(std::shared_ptr<DBRepository> repository) : repository_(std::move(repository)) {}
  QCoro::Task<QDateTime> handle();

 private:
  std::shared_ptr<DBRepository> repository_;
};

// Whole seconds since an order was last touched, by the server's clock;
// none when unknown (the order then opens).
class GetLastActionDifference {
 public:
  explicit GetLastActionDifference(std::shared_ptr<TableServiceRepositoryImpl> repository)
      : repository_(std::move(repository)) {}
  QCoro::Task<std::optional<qint64>> handle(QString orderId);

 private:
  std::shared_ptr<TableServiceRepositoryImpl> repository_;
};
