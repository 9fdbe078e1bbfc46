#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

#include "core/json/json.h"

// The reply of the account-token calls.
struct AuthSessionDto {
  QString token;
  std::optional<QString> accid;
  std::optional<QString> wpid;
  std::optional<QString> apid;
  std::optional<QString> employeeid;

  // "token" must be a text; the others a text or absent. Any other value
  // type throws std::runtime_error.
  static AuthSessionDto fromJson(const Json& json);
  Json toJson() const;
};

// What opening an entry of a user's access list gives. The three account
// kinds rank above the partner kind.
struct AuthSession {
  enum class Kind { workplace, employee, temporary, partner };
  Kind kind = Kind::temporary;

  bool isAccount() const { return kind != Kind::partner; }
  int order() const { return isAccount() ? 1 : 0; }
  int compareTo(const AuthSession& other) const { return order() - other.order(); }
  bool operator==(const AuthSession&) const = default;
};

// The entries of an access list as the sign-in offers them.
struct VelmarUserAccount {
  QString name;
  QString username;
  QString hash;
  bool operator==(const VelmarUserAccount&) const = default;
};
struct VelmarUserPartner {
  QString name;
  QString username;
  QString hash;
  bool operator==(const VelmarUserPartner&) const = default;
};
struct VelmarUserMerchant {
  int accountId = 0;
  QString name;
  QString username;
  bool operator==(const VelmarUserMerchant&) const = default;
};
using VelmarUser = std::variant<VelmarUserAccount, VelmarUserPartner, VelmarUserMerchant>;

// "VelmarUser$Partner(name: ..., username: ..., hash: ***)": the access hash
// opens the entry without a password, so no text form or log line shows it.
QString toString(const VelmarUser& user);

// The reply of "/getUserAccessList": lists "account" and "partner" of
// entries with the required texts "hash", "name" and "username".
struct UserAccessListDto {
  struct Entry {
    QString hash;
    QString name;
    QString username;
  };
  std::vector<Entry> account;
  std::vector<Entry> partner;

  // Throws std::runtime_error for a missing or non-text member.
  static UserAccessListDto fromJson(const Json& json);
};

struct UserAccessList {
  std::vector<VelmarUserAccount> accounts;
  std::vector<VelmarUserPartner> partners;
};
