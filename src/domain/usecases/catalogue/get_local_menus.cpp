#include "domain/usecases/catalogue/get_local_menus.h"

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/catalogue_repository.h"

namespace {

QDateTime readDateTime(const QString& text) {
  QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!value.isValid()) throw std::invalid_argument("menu date is not yyyy-MM-dd HH:mm:ss: " + text.toStdString());
  return value;
}

QTime readTime(const QString& text) {
  QTime value = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
  if (!value.isValid()) throw std::invalid_argument("menu time is not HH:mm:ss: " + text.toStdString());
  return value;
}

bool datesSatisfied(const SMenu& menu, const QDateTime& now) {
  const QString noLimit = QStringLiteral("1970-01-01");
  if (menu.datebegin.contains(noLimit) || menu.dateend.contains(noLimit)) return true;
  return readDateTime(menu.datebegin) < now && now < readDateTime(menu.dateend);
}

bool timesSatisfied(const SMenu& menu, const QDateTime& now) {
  const QTime time = QTime::fromString(now.time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("HH:mm:ss"));
  const QTime start = readTime(menu.timestart);
  const QTime end = readTime(menu.timeend);
  if (start <= end) return start < time && time < end;
  return (start < time && time < QTime(23, 59, 59)) || (QTime(0, 0, 1) < time && time < end);
}

}  // namespace

GetLocalMenus::GetLocalMenus(std::shared_ptr<CatalogueRepository> repository) : repository_(std::move(repository)) {}

bool GetLocalMenus::isInForce(const SMenu& menu, const QDateTime& now) {
  const bool times = timesSatisfied(menu, now);
  return datesSatisfied(menu, now) && times;
}

namespace {

// Kept out of the coroutine: g++ 12 miscompiles a loop with a try block
// inside a coroutine body.
SMenus inForceOnly(const SMenus& menus, const QDateTime& now) {
  SMenus inForce;
  for (const SMenu& menu : menus.list) {
    try {
      if (GetLocalMenus::isInForce(menu, now)) inForce.list.push_back(menu);
    } catch (...) {
      ExceptionUtils::logRuntime(std::current_exception(), QString(), QStringLiteral("GetLocalMenus"),
                                 QStringLiteral("handle"));
    }
  }
  return inForce;
}

}  // namespace

QCoro::Task<SMenus> GetLocalMenus::handle() {
  const QString apid = SharedDB::instance().read(QStringLiteral("apid")).value_or(QString());
  const SMenus menus = co_await repository_->getMenus(apid);
  co_return inForceOnly(menus, Clock::instance().now());
}

QCoro::Task<SMenus> GetLocalMenus::getAllMenus() { return repository_->getAllMenus(); }
