#include "domain/usecases/auth/auth.h"

#include "data/repositories/auth_repository.h"

Auth::Auth(std::shared_ptr<AuthRepository> repository, OpenAccountDatabase openDatabase)
    : repository_(std::move(repository)), openDatabase_(std::move(openDatabase)) {}

QCoro::Task<QString> Auth::handle(QString login, QString password) {
  const QString token = co_await repository_->login(login, std::move(password));
  if (openDatabase_) co_await openDatabase_(login);
  co_return token;
}

QCoro::Task<QString> Auth::authWorkplace(QString workplaceId) {
  co_return co_await repository_->loginWorkplace(std::move(workplaceId));
}

QCoro::Task<QString> Auth::getSyncToken() { co_return co_await repository_->getSyncToken(); }

QCoro::Task<bool> Auth::checkUser(QString username) { co_return co_await repository_->checkUser(std::move(username)); }

QCoro::Task<QString> Auth::serverDifferenceTime() { co_return co_await repository_->serverDifferenceTime(); }
