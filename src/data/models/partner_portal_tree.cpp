/*
 * Builds the nested ownership tree from the flat partner and account lists, and supplies lookup,
 * comparison and text output for the tree and catalogue types. The build indexes both lists by id
 * and then follows the id lists down from the root, copying each record into its node. The
 * finished tree thus owns its data and no longer needs the input. An id that cannot be resolved
 * ends the build with an exception, so no partial tree is returned.
 */
#include "data/models/partner_portal_tree.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QStringLiteral("null"); }

// Needs a toString on T. For Partner this recurses through its sub-partners; an empty list gives
// "[]".
template <typename T>
QString listText(const std::vector<T>& items) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(items.size()));
  for (const T& item : items) parts << item.toString();
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The maps hold pointers into the data given to the constructor, which must stay alive and
// unchanged while nodes are built. If an id occurs twice in a list, the later record wins.
class PartnerTreeBuilder {
 public:
  explicit PartnerTreeBuilder(const AllPartnerPortalDataDto& data) {
    partners_.reserve(static_cast<qsizetype>(data.partners.size()));
    for (const AllPartnerDto& partner : data.partners) partners_.insert(partner.id, &partner);
    accounts_.reserve(static_cast<qsizetype>(data.accounts.size()));
    for (const AllPartnerAccountDto& account : data.accounts) accounts_.insert(account.id, &account);
  }

  PartnerNode node(PartnerId id) {
    const AllPartnerDto* partner = partners_.value(id, nullptr);
    // `visited_` covers the whole build, not just the current path. If 1 lists 2, and 2 lists 1,
    // the second call for 1 throws; so does a partner listed under two different owners.
    if (!partner || visited_.contains(id)) {
      throw PartnerTreeBuildException(PartnerTreeBuildException::Kind::partnerNotFound, std::nullopt, id);
    }
    // Has to happen before the children are built, or a cycle would recurse without end.
    visited_.insert(id);
    PartnerNode built;
    built.partner = *partner;
    built.children.reserve(partner->subpartners.size());
    for (PartnerId child : partner->subpartners) built.children.push_back(node(child));
    built.accounts.reserve(partner->accounts.size());
    for (qint64 accountId : partner->accounts) {
      const AllPartnerAccountDto* account = accounts_.value(accountId, nullptr);
      if (!account) {
        // Here the partner listing the account is known and passed as the target, whereas a
        // missing partner is reported without one.
        throw PartnerTreeBuildException(PartnerTreeBuildException::Kind::accountNotFound, id, accountId);
      }
      built.accounts.push_back(*account);
    }
    return built;
  }

 private:
  QHash<PartnerId, const AllPartnerDto*> partners_;
  QHash<qint64, const AllPartnerAccountDto*> accounts_;
  QSet<PartnerId> visited_;
};

}  // namespace

QString PartnerMeta::toString() const {
  return QStringLiteral("PartnerMeta(id: ") + QString::number(id) + QStringLiteral(", parentId: ") + idText(parentId) +
         QStringLiteral(", username: ") + username + QLatin1Char(')');
}

QString Partner::toString() const {
  return QStringLiteral("Partner(meta: ") + meta.toString() + QStringLiteral(", subPartners: ") +
         listText(subPartners) + QLatin1Char(')');
}

QString PartnerHierarchy::toString() const {
  return QStringLiteral("PartnerHierarchy(partner: ") + partner.toString() + QStringLiteral(", hierarchy: ") +
         listText(hierarchy) + QLatin1Char(')');
}

PartnerCatalogData PartnerCatalogData::ofGraph(std::vector<Partner> partners) {
  PartnerCatalogData data;
  data.kind = Kind::graph;
  data.graph = std::move(partners);
  return data;
}

PartnerCatalogData PartnerCatalogData::ofSearch(QString query, std::vector<PartnerHierarchy> hits) {
  PartnerCatalogData data;
  data.kind = Kind::searchResult;
  data.query = std::move(query);
  data.searchResult = std::move(hits);
  return data;
}

// Only the fields that belong to the kind count, so leftovers in the other kind's fields do not
// make two values differ.
bool PartnerCatalogData::operator==(const PartnerCatalogData& other) const {
  if (kind != other.kind) return false;
  if (kind == Kind::graph) return graph == other.graph;
  return query == other.query && searchResult == other.searchResult;
}

QString PartnerCatalogData::toString() const {
  if (kind == Kind::graph) return QStringLiteral("PartnerCatalogData$Graph(graph: ") + listText(graph) + QLatin1Char(')');
  return QStringLiteral("PartnerCatalogData$SearchResult(query: ") + query + QStringLiteral(", searchResult: ") +
         listText(searchResult) + QLatin1Char(')');
}

// The pointer leads into this tree and is valid only while the tree lives unchanged; null means
// the id is not in this subtree.
const PartnerNode* PartnerNode::findSubtree(PartnerId id) const {
  if (partner.id == id) return this;
  for (const PartnerNode& child : children) {
    if (const PartnerNode* found = child.findSubtree(id)) return found;
  }
  return nullptr;
}

// Copies the texts, so the owner stays valid without the node. The order must follow
// PartnerOwner's fields, three of which are strings.
PartnerOwner PartnerNode::owner() const { return PartnerOwner{partner.id, partner.username, partner.fio, partner.dba}; }

QString PartnerTreeBuildException::toString() const {
  if (kind_ == Kind::partnerNotFound) {
    return QStringLiteral("MerchantException$BuildTree$PartnerNotFount(targetPartnerId: ") + idText(target_) +
           QStringLiteral(", missingPartnerId: ") + QString::number(missing_) + QLatin1Char(')');
  }
  return QStringLiteral("MerchantException$BuildTree$AccountNotFount(targetPartnerId: ") + idText(target_) +
         QStringLiteral(", missingAccountId: ") + QString::number(missing_) + QLatin1Char(')');
}

// These names also open the texts built in toString, so the two must be changed together.
QString PartnerTreeBuildException::typeName() const {
  return kind_ == Kind::partnerNotFound ? QStringLiteral("MerchantException$BuildTree$PartnerNotFount")
                                        : QStringLiteral("MerchantException$BuildTree$AccountNotFount");
}

// Throws PartnerTreeBuildException when `rootId` itself is not among the partners. Records not
// reachable from the root are ignored.
PartnersTree buildPartnersTree(PartnerId rootId, const AllPartnerPortalDataDto& data) {
  PartnerTreeBuilder builder(data);
  return PartnersTree{builder.node(rootId)};
}
