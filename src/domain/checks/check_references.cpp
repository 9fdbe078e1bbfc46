#include "domain/checks/check_references.h"

#include "core/errors/exception_utils.h"
#include "data/repositories/catalogue_repository.h"

CheckReferences::CheckReferences(std::shared_ptr<CatalogueRepository> catalogue)
    : catalogue_(std::move(catalogue)) {}

QCoro::Task<> CheckReferences::checkModifiers() {
  std::exception_ptr error;
  size_t found = 0;
  try {
    found = (co_await catalogue_->getModifiersWithoutItem()).size();
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("CheckReferences"),
                                        QStringLiteral("check modifiers"));
    co_return;
  }
  if (found == 0) co_return;
  co_await ExceptionUtils::logRuntime(QStringLiteral("Local database has ") + QString::number(found) +
                                          QStringLiteral(" modifiers without linked item"),
                                      QString(), QStringLiteral("CheckReferences"),
                                      QStringLiteral("check modifiers"));
}
