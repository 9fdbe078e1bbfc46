#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/sources/remote/partner_portal_access_type_source.h"

// What the access-type pages ask of the back office. Every operation goes to
// the server; each request waits for the one before it, and every failure
// passes through as the source gave it. Creating and updating are separate
// requests, not one transaction.
class PartnerAccessTypesRepository {
 public:
  virtual ~PartnerAccessTypesRepository() = default;

  virtual QCoro::Task<std::vector<PartnerAccessType>> fetchAllTypes() = 0;
  // The list, then the tree; an id the list does not hold fails ("No
  // element") before the tree is asked.
  virtual QCoro::Task<PartnerAccessTypeProfile> fetchProfile(PartnerAccessTypeId id) = 0;
  // The catalogue as a tree with every permission off, in its order.
  virtual QCoro::Task<PartnerAccessGroups> fetchDefaultAccesses() = 0;
  // Create, write the permissions, read back. `created` hears the new id
  // as soon as the back office gives it, so a caller can finish a failed
  // creation with `completeCreate` instead of making a second one.
  virtual QCoro::Task<PartnerAccessTypeProfile> create(QString name, PartnerAccessGroups groups,
                                                       std::function<void(PartnerAccessTypeId)> created = {}) = 0;
  // The steps after an already created access type: permissions, read-back.
  virtual QCoro::Task<PartnerAccessTypeProfile> completeCreate(PartnerAccessTypeId id, PartnerAccessGroups groups) = 0;
  // Rename, write the permissions, read back.
  virtual QCoro::Task<PartnerAccessTypeProfile> update(PartnerAccessTypeId id, PartnerAccessGroups groups,
                                                       QString name) = 0;
  virtual QCoro::Task<> remove(PartnerAccessTypeId id) = 0;

  // No request: the profile's own groups and its name with " copy".
  static PartnerAccessTypeCopy prepareForCopy(const PartnerAccessTypeProfile& profile);
};

class PartnerAccessTypesRepositoryImpl : public PartnerAccessTypesRepository {
 public:
  explicit PartnerAccessTypesRepositoryImpl(std::shared_ptr<PartnerAccessTypesDataSource> source)
      : source_(std::move(source)) {}

  QCoro::Task<std::vector<PartnerAccessType>> fetchAllTypes() override;
  QCoro::Task<PartnerAccessTypeProfile> fetchProfile(PartnerAccessTypeId id) override;
  QCoro::Task<PartnerAccessGroups> fetchDefaultAccesses() override;
  QCoro::Task<PartnerAccessTypeProfile> create(QString name, PartnerAccessGroups groups,
                                               std::function<void(PartnerAccessTypeId)> created = {}) override;
  QCoro::Task<PartnerAccessTypeProfile> completeCreate(PartnerAccessTypeId id, PartnerAccessGroups groups) override;
  QCoro::Task<PartnerAccessTypeProfile> update(PartnerAccessTypeId id, PartnerAccessGroups groups,
                                               QString name) override;
  QCoro::Task<> remove(PartnerAccessTypeId id) override;

 private:
  std::shared_ptr<PartnerAccessTypesDataSource> source_;
};
