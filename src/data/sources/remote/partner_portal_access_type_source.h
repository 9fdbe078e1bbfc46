#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/db/dio_client.h"
#include "data/db/partner_token_entry.h"
#include "data/models/partner_portal_access_type.h"

// The back office's access-type endpoints under "/partner/subaccess/",
// authorised by the partner token read afresh at every call. Failures are
// PartnerPortalException ("Failed to ...: " and the reply's "error", "null"
// without one; "Authorization failed" after a rejected token; "Partner token
// is not available" without a stored token, nothing sent then). Replies are
// read whole or not at all; nothing is retried or kept.
class PartnerAccessTypesDataSource {
 public:
  virtual ~PartnerAccessTypesDataSource() = default;

  virtual QCoro::Task<std::vector<PartnerAccessType>> fetchAllTypes() = 0;
  virtual QCoro::Task<std::vector<PartnerAccessGroupDto>> fetchPermissions() = 0;
  virtual QCoro::Task<PartnerAccessGroups> fetchAccessTypePermissions(PartnerAccessTypeId id) = 0;
  // The new access type's id.
  virtual QCoro::Task<PartnerAccessTypeId> createAccessType(QString name) = 0;
  virtual QCoro::Task<> updateAccessType(PartnerAccessTypeId id, QString name) = 0;
  // The whole tree replaces the access type's permissions.
  virtual QCoro::Task<> updateAccessTypePermissions(PartnerAccessTypeId id, PartnerAccessGroups groups) = 0;
  virtual QCoro::Task<> deleteAccessType(PartnerAccessTypeId id) = 0;
};

class PartnerAccessTypesRemoteSource : public PartnerAccessTypesDataSource {
 public:
  // `backOffice` answers the shared back-office client at each request.
  explicit PartnerAccessTypesRemoteSource(std::function<std::shared_ptr<DioClient>()> backOffice,
                                          PartnerTokenEntry token = {})
      : backOffice_(std::move(backOffice)), token_(token) {}

  QCoro::Task<std::vector<PartnerAccessType>> fetchAllTypes() override;
  QCoro::Task<std::vector<PartnerAccessGroupDto>> fetchPermissions() override;
  QCoro::Task<PartnerAccessGroups> fetchAccessTypePermissions(PartnerAccessTypeId id) override;
  QCoro::Task<PartnerAccessTypeId> createAccessType(QString name) override;
  QCoro::Task<> updateAccessType(PartnerAccessTypeId id, QString name) override;
  QCoro::Task<> updateAccessTypePermissions(PartnerAccessTypeId id, PartnerAccessGroups groups) override;
  QCoro::Task<> deleteAccessType(PartnerAccessTypeId id) override;

 private:
  enum class Method { get, post, put, remove };
  // The reply's body; fails without a token or after a rejected one.
  QCoro::Task<Json> send(Method method, QString path, Json body = Json());
  QCoro::Task<> write(Method method, QString path, Json body, QString prefix);

  std::function<std::shared_ptr<DioClient>()> backOffice_;
  PartnerTokenEntry token_;
  PartnerAccessGroupCodec groups_;
  PartnerAccessTypeConverter types_;
};
