#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class AuthRepository;

// The terminal's sign-in operations, as the sign-in and PIN screens call them.
class Auth {
 public:
  // Opens the local database of the account a login names.
  using OpenAccountDatabase = std::function<QCoro::Task<>(QString login)>;

  explicit Auth(std::shared_ptr<AuthRepository> repository, OpenAccountDatabase openDatabase = nullptr);

  // Terminal login: the token; throws SignInRefused with the server's message.
  // A sign-in that succeeds opens the account's database, so that whatever
  // follows it (the schema, the pull, the local server) finds its data.
  QCoro::Task<QString> handle(QString login, QString password);
  // The new token, or a text containing "error" when refused.
  QCoro::Task<QString> authWorkplace(QString workplaceId);
  QCoro::Task<QString> getSyncToken();
  QCoro::Task<bool> checkUser(QString username);
  // Empty, or the warning about the device clock.
  QCoro::Task<QString> serverDifferenceTime();

 private:
  std::shared_ptr<AuthRepository> repository_;
  OpenAccountDatabase openDatabase_;
};
