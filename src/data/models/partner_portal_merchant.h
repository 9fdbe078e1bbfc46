#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/errors/exceptions.h"
#include "data/models/location_units.h"
#include "data/models/partner_portal_tree.h"

// The identity under which a partner signs in to one of its merchant
// accounts: the account id, its holder's full name and its login.
struct MerchantAccountUser {
  qint64 id = 0;
  QString name;
  QString username;

  bool operator==(const MerchantAccountUser&) const = default;
  QString toString() const;
};

struct Merchant {
  qint64 id = 0;
  MerchantAccountUser user;
  QString accountInfo;  // the account's free notes

  bool operator==(const Merchant&) const = default;
  QString toString() const;
};

struct OwnedMerchant {
  Merchant merchant;
  PartnerOwner owner;

  bool operator==(const OwnedMerchant&) const = default;
  QString toString() const;
};

// What the re-assign dialog moves for a merchant account: the account and
// its current owner.
struct MerchantOwnership {
  PartnerId ownerId = 0;
  Merchant merchant;
  bool operator==(const MerchantOwnership&) const = default;
};

// The editable profile of one merchant account.
struct MerchantInfo {
  qint64 id = 0;
  QString fio;
  QString username;
  QString phone;
  QString email;
  QString timezone;
  qint64 valuteId = 0;
  Address address;
  QString details;
  QString languageCode;

  bool operator==(const MerchantInfo&) const = default;
  QString toString() const;
};

// What the merchant editor saves.
struct UpdateMerchantFormData {
  QString fio;
  std::optional<QString> timezone;
  Address address;
  QString details;

  static UpdateMerchantFormData of(const MerchantInfo& info);
  bool operator==(const UpdateMerchantFormData&) const = default;
  QString toString() const;
};

struct MerchantCatalogFilter {
  QString query;  // as typed
  bool directOnly = false;

  bool operator==(const MerchantCatalogFilter&) const = default;
  QString toString() const;
};

struct MerchantCatalogSort {
  enum class Kind { account, name, partner };
  enum class Direction { ascending, descending };
  Kind kind = Kind::account;
  Direction direction = Direction::ascending;

  bool operator==(const MerchantCatalogSort&) const = default;
  QString toString() const;
};

// The merchant lists of an ownership-tree node: its own accounts (owned by
// the node that lists them), and those of its whole subtree depth first.
std::vector<OwnedMerchant> directMerchants(const PartnerNode& node);
std::vector<OwnedMerchant> allMerchants(const PartnerNode& node);

// The catalogue's filter and sort over a subtree's merchants: the trimmed
// query, case ignored, in login, name or notes; keys compared by code units;
// equal keys keep the tree order.
std::vector<OwnedMerchant> filterAndSortMerchants(std::vector<OwnedMerchant> merchants,
                                                   const MerchantCatalogFilter& filter,
                                                   const std::optional<MerchantCatalogSort>& sort);

// A partner id that is not in the signed-in partner's ownership tree.
class MerchantPartnerNotFoundException : public AppException {
 public:
  explicit MerchantPartnerNotFoundException(PartnerId id) : id_(id) {}
  PartnerId id() const { return id_; }
  QString toString() const override {
    return QStringLiteral("MerchantException$PartnerNotFound(id: ") + QString::number(id_) + QLatin1Char(')');
  }
  QString typeName() const override { return QStringLiteral("MerchantException$PartnerNotFound"); }

 private:
  PartnerId id_;
};
