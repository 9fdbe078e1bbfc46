#include "data/repositories/auth_repository_impl.h"

#include <stdexcept>

#include "data/db/shared_db.h"
#include "data/sources/remote/auth_remote_source.h"
#include "data/sources/remote/employee_loader.h"

namespace {

QString doubledBackslashes(QString hash) { return hash.replace(QLatin1Char('\\'), QStringLiteral("\\\\")); }

// The reply as it may appear in an error: the token masked.
QString printable(const AuthSessionDto& dto) {
  Json json = dto.toJson();
  json["token"] = "***";
  return json::dump(json);
}

QCoro::Task<> write(const char* key, QString value) {
  co_await SharedDB::instance().write(QString::fromLatin1(key), std::move(value));
}

}  // namespace

AuthRepositoryImpl::AuthRepositoryImpl(std::shared_ptr<AuthRemoteSource> remote) : remote_(std::move(remote)) {}

QCoro::Task<QString> AuthRepositoryImpl::login(QString login, QString password) {
  co_return co_await remote_->login(std::move(login), std::move(password));
}

QCoro::Task<QString> AuthRepositoryImpl::loginWorkplace(QString workplaceId) {
  co_return co_await remote_->loginWorkplace(std::move(workplaceId));
}

QCoro::Task<QString> AuthRepositoryImpl::getSyncToken() { co_return co_await remote_->getSyncToken(); }

QCoro::Task<QString> AuthRepositoryImpl::serverDifferenceTime() { co_return co_await remote_->serverDifferenceTime(); }

QCoro::Task<QString> AuthRepositoryImpl::fetchUserToken(QString login, QString password) {
  co_return co_await remote_->fetchUserToken(std::move(login), std::move(password));
}

QCoro::Task<UserAccessList> AuthRepositoryImpl::fetchUserAccessList(QString userToken) {
  const UserAccessListDto dto = co_await remote_->fetchUserAccessList(std::move(userToken));
  UserAccessList list;
  for (const auto& entry : dto.account) {
    list.accounts.push_back(VelmarUserAccount{entry.name, entry.username, doubledBackslashes(entry.hash)});
  }
  for (const auto& entry : dto.partner) {
    list.partners.push_back(VelmarUserPartner{entry.name, entry.username, doubledBackslashes(entry.hash)});
  }
  co_return list;
}

QCoro::Task<AuthSession> AuthRepositoryImpl::fetchSession(VelmarUser user) {
  if (const auto* partner = std::get_if<VelmarUserPartner>(&user)) {
    const QString token = co_await remote_->fetchPartnerToken(partner->hash);
    co_await write("authentication.partner.token", token);
    AuthSession session;
    session.kind = AuthSession::Kind::partner;
    co_return session;
  }
  AuthSessionDto dto;
  QString username;
  if (const auto* merchant = std::get_if<VelmarUserMerchant>(&user)) {
    dto = co_await remote_->fetchMerchantToken(merchant->accountId);
    username = merchant->username;
  } else {
    const auto& account = std::get<VelmarUserAccount>(user);
    dto = co_await remote_->fetchAccountToken(account.hash);
    username = account.username;
  }
  const AuthSession session = co_await applySession(std::move(dto), std::move(username));
  co_await remote_->getInfo();
  co_return session;
}

QCoro::Task<AuthSession> AuthRepositoryImpl::applySession(AuthSessionDto dto, QString username) {
  // Nothing is stored, not even the login, before the reply is known to open a session.
  AuthSession session;
  if (dto.wpid && dto.apid && dto.accid) {
    session.kind = AuthSession::Kind::workplace;
  } else if (dto.employeeid && dto.accid) {
    session.kind = AuthSession::Kind::employee;
  } else if (dto.accid) {
    session.kind = AuthSession::Kind::temporary;
  } else {
    throw std::runtime_error((QStringLiteral("Invalid AuthSessionDto: ") + printable(dto)).toStdString());
  }
  co_await write("login", username);
  co_await write("token", dto.token);
  co_await write("accid", *dto.accid);
  if (session.kind == AuthSession::Kind::workplace) {
    co_await write("apid", *dto.apid);
    co_await write("wpid", *dto.wpid);
  } else if (session.kind == AuthSession::Kind::employee) {
    co_await EmployeeLoader::init(dto.employeeid);
  }
  co_return session;
}

QCoro::Task<bool> AuthRepositoryImpl::checkUser(QString username) {
  co_return co_await remote_->checkUser(std::move(username));
}
