// The partner portal's ownership tree of 2,000 partners and 20,000 merchant
// accounts: reading the "/partner/all-subs" answer and building the tree,
// and one catalogue search over the sub-partner tree of the same partners,
// each beside the bare limit (parsing the same JSON text alone; one
// case-blind pass over the same usernames). Goals: under 100 ms each; the
// program prints both sides and fails when a goal is missed.
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <vector>

#include "data/models/partner_portal_records.h"
#include "data/models/partner_portal_tree.h"
#include "data/repositories/partner_repository.h"

namespace {

constexpr int kPartners = 2'000;
constexpr int kAccounts = 20'000;
constexpr double kGoalMs = 100;

// Partner n > 1 belongs to (n - 2) / 4 + 1: a tree four wide at every level.
qint64 ownerOfBenchPartner(qint64 n) { return (n - 2) / 4 + 1; }

std::string allSubsText() {
  Json partners = Json::array();
  for (qint64 n = 1; n <= kPartners; ++n) {
    Json partner = Json::object();
    partner["id"] = n;
    if (n > 1) partner["parent_partner_id"] = ownerOfBenchPartner(n);
    partner["username"] = "partner." + std::to_string(n);
    partner["fio"] = "Partner Person " + std::to_string(n);
    partner["dba"] = "Partner Trade " + std::to_string(n);
    partner["phone"] = "+1555" + std::to_string(n);
    partner["details"] = "";
    Json subs = Json::array();
    for (qint64 child = 4 * (n - 1) + 2; child <= 4 * n + 1 && child <= kPartners; ++child) subs.push_back(child);
    partner["subpartners"] = subs;
    Json accounts = Json::array();
    for (qint64 a = (n - 1) * (kAccounts / kPartners) + 1; a <= n * (kAccounts / kPartners); ++a) accounts.push_back(a);
    partner["accounts"] = accounts;
    partners.push_back(partner);
  }
  Json accounts = Json::array();
  for (qint64 a = 1; a <= kAccounts; ++a) {
    Json account = Json::object();
    account["id"] = a;
    account["username"] = "merchant." + std::to_string(a);
    account["fio"] = "Merchant Owner " + std::to_string(a);
    account["account_info"] = "";
    account["partnerid"] = (a - 1) / (kAccounts / kPartners) + 1;
    accounts.push_back(account);
  }
  Json all = Json::object();
  all["partners"] = partners;
  all["accounts"] = accounts;
  return all.dump();
}

// The sub-partner list of partner 1 as "/partner/subpartners" nests it.
PartnerDto subtreeOfBench(qint64 n) {
  PartnerDto dto;
  dto.id = n;
  dto.username = QStringLiteral("partner.%1").arg(n);
  dto.parentPartnerId = ownerOfBenchPartner(n);
  for (qint64 child = 4 * (n - 1) + 2; child <= 4 * n + 1 && child <= kPartners; ++child) {
    dto.children.push_back(subtreeOfBench(child));
  }
  return dto;
}

double msSince(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

}  // namespace

int main() {
  const std::string text = allSubsText();

  QElapsedTimer timer;
  timer.start();
  const Json bare = Json::parse(text);
  const double parseMs = msSince(timer);

  timer.restart();
  const AllPartnerPortalDataDto data = AllPartnerPortalDataDto::fromJson(Json::parse(text));
  const PartnersTree tree = buildPartnersTree(1, data);
  const double treeMs = msSince(timer);

  std::vector<PartnerDto> records;
  for (qint64 child = 2; child <= 5; ++child) records.push_back(subtreeOfBench(child));
  const std::vector<Partner> catalogue = PartnerRepositoryImpl::catalogueTree(records, std::nullopt);
  std::vector<QString> names;
  names.reserve(kPartners);
  for (qint64 n = 2; n <= kPartners; ++n) names.push_back(QStringLiteral("partner.%1").arg(n));

  const QString query = QStringLiteral("PARTNER.1");
  timer.restart();
  size_t bareHits = 0;
  const QString needle = query.toLower();
  for (const QString& name : names) bareHits += name.toLower().contains(needle);
  const double bareSearchMs = msSince(timer);

  timer.restart();
  const std::vector<PartnerHierarchy> hits = PartnerRepositoryImpl::search(catalogue, query);
  const double searchMs = msSince(timer);

  std::printf("all-subs of %d partners, %d accounts: parse alone %.2f ms, tree %.2f ms (goal %.0f ms)\n", kPartners,
              kAccounts, parseMs, treeMs, kGoalMs);
  std::printf("search \"%s\": one pass over the names %.2f ms (%zu hits), catalogue %.2f ms (%zu hits, goal %.0f ms)\n",
              qPrintable(query), bareSearchMs, bareHits, searchMs, hits.size(), kGoalMs);
  const bool built = tree.root.children.size() == 4 && bare.size() == 2 && hits.size() == bareHits;
  if (!built) std::puts("the tree or the search is wrong");
  return built && treeMs < kGoalMs && searchMs < kGoalMs ? 0 : 1;
}
