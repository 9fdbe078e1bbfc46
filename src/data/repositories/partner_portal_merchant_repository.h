#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/partner_portal_merchant.h"

class PartnerDataSource;

// The merchant accounts of the signed-in partner's organisation. Keeps
// nothing: every call reads the back office afresh; API failures and the
// tree's build errors pass through unchanged.
class MerchantRepository {
 public:
  virtual ~MerchantRepository() = default;
  // `partnerId` none: the signed-in partner's whole tree.
  virtual QCoro::Task<std::vector<OwnedMerchant>> fetchForPartner(std::optional<PartnerId> partnerId,
                                                                  MerchantCatalogFilter filter,
                                                                  std::optional<MerchantCatalogSort> sort) = 0;
  virtual QCoro::Task<MerchantInfo> fetchInfo(qint64 merchantId) = 0;
  virtual QCoro::Task<MerchantInfo> updateMerchant(qint64 merchantId, UpdateMerchantFormData form) = 0;
  virtual QCoro::Task<> deleteMerchant(qint64 merchantId) = 0;
  // The new owner's id; none moves the account to the signed-in partner.
  // Always sent, even to the current owner.
  virtual QCoro::Task<PartnerId> reassign(Merchant merchant, std::optional<PartnerId> target) = 0;
};

class MerchantRepositoryImpl : public MerchantRepository {
 public:
  explicit MerchantRepositoryImpl(std::shared_ptr<PartnerDataSource> api) : api_(std::move(api)) {}

  QCoro::Task<std::vector<OwnedMerchant>> fetchForPartner(std::optional<PartnerId> partnerId,
                                                          MerchantCatalogFilter filter,
                                                          std::optional<MerchantCatalogSort> sort) override;
  QCoro::Task<MerchantInfo> fetchInfo(qint64 merchantId) override;
  QCoro::Task<MerchantInfo> updateMerchant(qint64 merchantId, UpdateMerchantFormData form) override;
  QCoro::Task<> deleteMerchant(qint64 merchantId) override;
  QCoro::Task<PartnerId> reassign(Merchant merchant, std::optional<PartnerId> target) override;

  // The catalogue of `partnerId`'s subtree (none: the root) of a read tree.
  static std::vector<OwnedMerchant> catalogue(const PartnersTree& tree, std::optional<PartnerId> partnerId,
                                              const MerchantCatalogFilter& filter,
                                              const std::optional<MerchantCatalogSort>& sort);

 private:
  std::shared_ptr<PartnerDataSource> api_;
};
