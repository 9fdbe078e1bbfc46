#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/errors/exceptions.h"
#include "data/models/partner_portal_records.h"

// A partner's id as every record and route parameter gives it.
using PartnerId = qint64;

// One partner of the catalogue tree: the sub-partner lists of the back
// office, shown by username.
struct PartnerMeta {
  PartnerId id = 0;
  std::optional<PartnerId> parentId;
  QString username;

  bool operator==(const PartnerMeta&) const = default;
  QString toString() const;
};

struct Partner {
  PartnerMeta meta;
  std::vector<Partner> subPartners;

  bool hasSubpartners() const { return !subPartners.empty(); }
  bool operator==(const Partner&) const = default;
  QString toString() const;
};

// A search hit and the owners above it, from the top-level partner down to
// its direct owner (empty for a top-level partner).
struct PartnerHierarchy {
  PartnerMeta partner;
  std::vector<PartnerMeta> hierarchy;

  bool operator==(const PartnerHierarchy&) const = default;
  QString toString() const;
};

// What the catalogue shows: the whole tree, or the hits of a query.
struct PartnerCatalogData {
  enum class Kind { graph, searchResult };
  Kind kind = Kind::graph;
  std::vector<Partner> graph;
  QString query;
  std::vector<PartnerHierarchy> searchResult;

  static PartnerCatalogData ofGraph(std::vector<Partner> partners);
  static PartnerCatalogData ofSearch(QString query, std::vector<PartnerHierarchy> hits);

  bool isEmpty() const { return kind == Kind::graph ? graph.empty() : searchResult.empty(); }
  bool operator==(const PartnerCatalogData& other) const;
  QString toString() const;
};

// The owner shown beside a merchant.
struct PartnerOwner {
  qint64 id = 0;
  QString username;
  QString fio;
  QString dba;

  bool operator==(const PartnerOwner&) const = default;
};

// One node of the ownership tree: a partner with its own merchant accounts
// and its sub-partners, each in the order of the partner's id lists.
struct PartnerNode {
  AllPartnerDto partner;
  std::vector<AllPartnerAccountDto> accounts;
  std::vector<PartnerNode> children;

  // This node or the first one below it (depth first) with `id`.
  const PartnerNode* findSubtree(PartnerId id) const;
  PartnerOwner owner() const;
  bool operator==(const PartnerNode&) const = default;
};

struct PartnersTree {
  PartnerNode root;  // the signed-in partner
  const PartnerNode* findSubtree(PartnerId id) const { return root.findSubtree(id); }
};

// What the re-assign dialog moves: a partner and its current owner.
struct PartnerOwnership {
  std::optional<PartnerId> ownerId;
  PartnerMeta partner;

  bool operator==(const PartnerOwnership&) const = default;
};

// A partner or account id named in the hierarchy but missing from it.
class PartnerTreeBuildException : public AppException {
 public:
  enum class Kind { partnerNotFound, accountNotFound };
  PartnerTreeBuildException(Kind kind, std::optional<PartnerId> target, qint64 missing)
      : kind_(kind), target_(target), missing_(missing) {}

  Kind kind() const { return kind_; }
  std::optional<PartnerId> targetPartnerId() const { return target_; }
  qint64 missingId() const { return missing_; }
  QString toString() const override;
  QString typeName() const override;

 private:
  Kind kind_;
  std::optional<PartnerId> target_;
  qint64 missing_;
};

// The ownership tree below `rootId` from the flat "all-subs" answer. A
// sub-partner id seen twice on the way (a hierarchy that owns itself) ends
// the build as a missing partner rather than recursing without end.
PartnersTree buildPartnersTree(PartnerId rootId, const AllPartnerPortalDataDto& data);
