#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class AuthRepository;

// The terminal's sign-in operations, as the sign-in and PIN screens call them.
class Auth {
 public:
  explicit Auth(std::shared_ptr<AuthRepository> repository);

  // Terminal login: the token; throws SignInRefused with the server's message.
  QCoro::Task<QString> handle(QString login, QString password);
  // The new token, or a text containing "error" when refused.
  QCoro::Task<QString> authWorkplace(QString workplaceId);
  QCoro::Task<QString> getSyncToken();
  QCoro::Task<bool> checkUser(QString username);
  // Empty, or the warning about the device clock.
  QCoro::Task<QString> serverDifferenceTime();

 private:
  std::shared_ptr<AuthRepository> repository_;
};
