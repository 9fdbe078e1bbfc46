#pragma once

#include <QString>

#include <memory>

#include "data/repositories/partner_access_types_repository.h"
#include "data/repositories/partner_portal_employees_repository.h"
#include "data/repositories/partner_portal_merchant_repository.h"
#include "data/repositories/partner_repository.h"

// What every page of the partner portal shares, made once at start-up and
// kept for the run: the repositories over the one partner API client, and
// the address of the maker's knowledge base (the setting
// "partner_portal.knowledge_url"; none is built in).
struct PartnerPortalContainer {
  std::shared_ptr<PartnerDataSource> api;
  std::shared_ptr<PartnerRepository> partners;
  std::shared_ptr<PartnerAccessTypesRepository> accessTypes;
  std::shared_ptr<PartnerEmployeesRepository> employees;
  std::shared_ptr<MerchantRepository> merchants;
  QString knowledgeAddress;
};

class PartnerPortalContainerFactory {
 public:
  static const QString& knowledgeSetting();
  // Reads the knowledge base's address from the preferences.
  static std::shared_ptr<PartnerPortalContainer> create();
};
