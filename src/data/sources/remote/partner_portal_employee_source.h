#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/dio_client.h"
#include "data/db/partner_token_entry.h"
#include "data/models/partner_portal_employee.h"

// The back office's partner-employee endpoints under "/partner/subaccess/",
// authorised by the partner token read afresh at every call. Failures are
// PartnerPortalException ("Failed to ...: " and the reply's "error", "null"
// without one; "Authorization failed" after a rejected token; "Partner token
// is not available" without a stored token, nothing sent then). A list is
// read whole or not at all; nothing is retried or kept.
class PartnerEmployeesDataSource {
 public:
  virtual ~PartnerEmployeesDataSource() = default;

  virtual QCoro::Task<std::vector<PartnerEmployee>> fetchAll() = 0;
  virtual QCoro::Task<> invite(InvitePartnerEmployeeFormData form) = 0;
  virtual QCoro::Task<> revoke(qint64 userId) = 0;
  virtual QCoro::Task<> setRole(qint64 userId, qint64 accessTypeId) = 0;
};

class PartnerEmployeesRemoteSource : public PartnerEmployeesDataSource {
 public:
  // `backOffice` answers the shared back-office client at each request.
  explicit PartnerEmployeesRemoteSource(std::function<std::shared_ptr<DioClient>()> backOffice,
                                        PartnerTokenEntry token = {})
      : backOffice_(std::move(backOffice)), token_(token) {}

  QCoro::Task<std::vector<PartnerEmployee>> fetchAll() override;
  QCoro::Task<> invite(InvitePartnerEmployeeFormData form) override;
  QCoro::Task<> revoke(qint64 userId) override;
  QCoro::Task<> setRole(qint64 userId, qint64 accessTypeId) override;

 private:
  // The reply's body; fails without a token or after a rejected one.
  QCoro::Task<Json> send(QString path, std::optional<Json> body);
  QCoro::Task<> write(QString path, Json body, QString prefix);

  std::function<std::shared_ptr<DioClient>()> backOffice_;
  PartnerTokenEntry token_;
  PartnerEmployeeCodec codec_;
};
