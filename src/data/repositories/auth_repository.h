#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "data/sources/remote/auth_session.h"

// The sign-in roads: terminal login, workplace choice, sync token, user
// login with its access list, and the sessions opened from that list.
class AuthRepository {
 public:
  virtual ~AuthRepository() = default;

  virtual QCoro::Task<QString> login(QString login, QString password) = 0;
  virtual QCoro::Task<QString> loginWorkplace(QString workplaceId) = 0;
  virtual QCoro::Task<QString> getSyncToken() = 0;
  virtual QCoro::Task<QString> serverDifferenceTime() = 0;
  virtual QCoro::Task<QString> fetchUserToken(QString login, QString password) = 0;
  // Every hash with its backslashes doubled.
  virtual QCoro::Task<UserAccessList> fetchUserAccessList(QString userToken) = 0;
  // Opens one entry: stores its token and ids, reads the account
  // information (not for a partner), and tells which kind of session it is.
  virtual QCoro::Task<AuthSession> fetchSession(VelmarUser user) = 0;
  virtual QCoro::Task<bool> checkUser(QString username) = 0;
};
