/*
 * Turns a partner's ownership tree into flat merchant rows, filters and sorts those rows for the
 * catalogue, and renders the merchant types as text. The walk pairs each account with the partner
 * whose node lists it, so a row carries its owner without a link back to the tree. Filtering and
 * sorting work on such a list and depend on the order the walk gives it. Nothing here keeps state
 * between calls.
 */
#include "data/models/partner_portal_merchant.h"

#include <algorithm>

namespace {

QString merchantOptionalText(const std::optional<QString>& text) { return text ? *text : QStringLiteral("null"); }

QString addressText(const Address& address) {
  return QStringLiteral("Address(countryId: %1, regionId: %2, cityId: %3)")
      .arg(address.countryId)
      .arg(address.regionId)
      .arg(address.cityId);
}

// Returns a reference into `entry`, so a comparison copies no string; the entry must outlive the
// result.
const QString& sortKeyOf(const OwnedMerchant& entry, MerchantCatalogSort::Kind kind) {
  switch (kind) {
    case MerchantCatalogSort::Kind::account:
      return entry.merchant.user.username;
    case MerchantCatalogSort::Kind::name:
      return entry.merchant.user.name;
    case MerchantCatalogSort::Kind::partner:
      return entry.owner.username;
  }
  // Reached only by a value outside the listed kinds, which then sorts by login.
  return entry.merchant.user.username;
}

// Appends without clearing `out`, which lets the recursive walk gather many nodes into one vector.
void collectMerchants(const PartnerNode& node, std::vector<OwnedMerchant>& out) {
  const PartnerOwner owner = node.owner();
  for (const AllPartnerAccountDto& account : node.accounts) {
    // The account id serves as both the merchant's id and its user's id. The user takes the full
    // name before the login; both are strings, so swapping them would still compile.
    out.push_back(OwnedMerchant{
        Merchant{account.id, MerchantAccountUser{account.id, account.fio, account.username}, account.accountInfo},
        owner});
  }
}

// Own accounts go in before those of the children. A root with accounts 1 and 2, whose first child
// holds 3 and whose second holds 4, gives 1, 2, 3, 4.
void collectAllMerchants(const PartnerNode& node, std::vector<OwnedMerchant>& out) {
  collectMerchants(node, out);
  for (const PartnerNode& child : node.children) collectAllMerchants(child, out);
}

}  // namespace

QString MerchantAccountUser::toString() const {
  return QStringLiteral("VelmarUser$Merchant(id: ") + QString::number(id) + QStringLiteral(", name: ") + name +
         QStringLiteral(", username: ") + username + QLatin1Char(')');
}

QString Merchant::toString() const {
  return QStringLiteral("Merchant(id: ") + QString::number(id) + QStringLiteral(", user: ") + user.toString() +
         QStringLiteral(", accountInfo: ") + accountInfo + QLatin1Char(')');
}

// The owner is spelled out field by field because PartnerOwner has no toString; the last literal
// closes both brackets.
QString OwnedMerchant::toString() const {
  return QStringLiteral("OwnedMerchant(merchant: ") + merchant.toString() +
         QStringLiteral(", owner: PartnerOwner(id: ") + QString::number(owner.id) + QStringLiteral(", username: ") +
         owner.username + QStringLiteral(", fio: ") + owner.fio + QStringLiteral(", dba: ") + owner.dba +
         QStringLiteral("))");
}

QString MerchantInfo::toString() const {
  return QStringLiteral("MerchantInfo(id: ") + QString::number(id) + QStringLiteral(", fio: ") + fio +
         QStringLiteral(", username: ") + username + QStringLiteral(", phone: ") + phone + QStringLiteral(", email: ") +
         email + QStringLiteral(", timezone: ") + timezone + QStringLiteral(", valuteId: ") +
         QString::number(valuteId) + QStringLiteral(", address: ") + addressText(address) +
         QStringLiteral(", details: ") + details + QStringLiteral(", languageCode: ") + languageCode +
         QLatin1Char(')');
}

// The timezone is always set in the result, even when its text is empty. The account id is not
// carried over, so the caller must keep it to know what is being saved.
UpdateMerchantFormData UpdateMerchantFormData::of(const MerchantInfo& info) {
  return UpdateMerchantFormData{info.fio, info.timezone, info.address, info.details};
}

QString UpdateMerchantFormData::toString() const {
  return QStringLiteral("UpdateMerchantFormData(fio: ") + fio + QStringLiteral(", timezone: ") +
         merchantOptionalText(timezone) + QStringLiteral(", address: ") + addressText(address) +
         QStringLiteral(", details: ") + details + QLatin1Char(')');
}

QString MerchantCatalogFilter::toString() const {
  return QStringLiteral("MerchantCatalogFilter(query: ") + query + QStringLiteral(", directOnly: ") +
         (directOnly ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(')');
}

QString MerchantCatalogSort::toString() const {
  // Indexed by the numeric value of Kind, so the names must stay in the order of the enumerators.
  static const char* const kinds[] = {"Account", "Name", "Partner"};
  return QStringLiteral("MerchantCatalogSort$") + QLatin1String(kinds[static_cast<int>(kind)]) +
         QStringLiteral("(direction: SortDirection.") +
         (direction == MerchantCatalogSort::Direction::ascending ? QStringLiteral("ascending") : QStringLiteral("descending")) +
         QLatin1Char(')');
}

std::vector<OwnedMerchant> directMerchants(const PartnerNode& node) {
  std::vector<OwnedMerchant> out;
  out.reserve(node.accounts.size());
  collectMerchants(node, out);
  return out;
}

std::vector<OwnedMerchant> allMerchants(const PartnerNode& node) {
  std::vector<OwnedMerchant> out;
  collectAllMerchants(node, out);
  return out;
}

std::vector<OwnedMerchant> filterAndSortMerchants(std::vector<OwnedMerchant> merchants,
                                                   const MerchantCatalogFilter& filter,
                                                   const std::optional<MerchantCatalogSort>& sort) {
  // A query of blanks becomes empty and keeps every row. "  Shop " becomes "shop" and finds
  // "WORKSHOP".
  const QString needle = filter.query.trimmed().toLower();
  if (!needle.isEmpty()) {
    std::erase_if(merchants, [&needle](const OwnedMerchant& entry) {
      const Merchant& m = entry.merchant;
      return !(m.user.username.toLower().contains(needle) || m.user.name.toLower().contains(needle) ||
               m.accountInfo.toLower().contains(needle));
    });
  }
  if (!sort) return merchants;
  const MerchantCatalogSort::Kind kind = sort->kind;
  const bool ascending = sort->direction == MerchantCatalogSort::Direction::ascending;
  // Stable, so equal keys keep the tree order and rows do not jump between reloads.
  std::stable_sort(merchants.begin(), merchants.end(), [kind, ascending](const OwnedMerchant& a, const OwnedMerchant& b) {
    // Upper case sorts before lower case here: "Zed" comes before "adam".
    const int order = QString::compare(sortKeyOf(a, kind), sortKeyOf(b, kind), Qt::CaseSensitive);
    // Descending swaps the test instead of negating it. A negated "less" would be true for equal
    // keys, which breaks the strict ordering std::stable_sort requires.
    return ascending ? order < 0 : order > 0;
  });
  return merchants;
}
