#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "server/local_server_request.h"

struct LocalServerServices;

// The sign-in of a client terminal to the local server: the login "name.account"
// and the password of an employee who may sign in or of a live workplace.
// The name is compared with full Unicode upper-casing on both sides; the
// password through the shared PIN encoding, as the back office stores it.
// An employee wins over a workplace of the same name and password. The new
// token replaces the row's old one.
class AuthHandler {
 public:
  static QCoro::Task<LocalServerReply> login(const LocalServerServices& services, LocalServerRequest request);
  // The reply text, or none when nothing matched. The row whose token is
  // issued makes `address` its home for the brake.
  static QCoro::Task<std::optional<QString>> getResponse(const LocalServerServices& services, QString name,
                                                         QString password, QString address = QString());
};
