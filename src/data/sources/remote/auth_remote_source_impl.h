#pragma once

#include "data/sources/remote/auth_remote_source.h"

class AuthRemoteSourceImpl : public AuthRemoteSource {
 public:
  QCoro::Task<QString> login(QString login, QString password) override;
  QCoro::Task<QString> loginWorkplace(QString workplaceId) override;
  QCoro::Task<QString> getSyncToken() override;
  QCoro::Task<> getInfo() override;
  QCoro::Task<QString> serverDifferenceTime() override;
  QCoro::Task<QString> fetchUserToken(QString login, QString password) override;
  QCoro::Task<UserAccessListDto> fetchUserAccessList(QString userToken) override;
  QCoro::Task<AuthSessionDto> fetchAccountToken(QString hash) override;
  QCoro::Task<QString> fetchPartnerToken(QString hash) override;
  QCoro::Task<AuthSessionDto> fetchMerchantToken(int accountId) override;
  QCoro::Task<bool> checkUser(QString username) override;

 private:
  // "/getWorkplaceToken" and "/getSyncToken" share their reply rules.
  QCoro::Task<QString> tokenCall(QString path, Json body, QString method, bool syncToken);
};
