#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"

// The records of the back office's partner endpoints. Readers are strict: a
// missing required member or a value of another JSON type throws
// std::runtime_error naming the record and the key, so that a call never
// returns half a reply. Integers are read from any JSON number, truncated.
// Writers emit their keys in the order the back office documents.

struct PartnerDto {
  qint64 id = 0;
  QString username;
  qint64 parentPartnerId = 0;
  std::vector<PartnerDto> children;

  bool operator==(const PartnerDto&) const = default;
  static PartnerDto fromJson(const Json& json);
  Json toJson() const;
};

struct PartnerInfoDto {
  qint64 id = 0;
  qint64 parentPartnerId = 0;
  QString fio;
  std::optional<QString> dba;
  QString username;
  QString phone;
  QString email;
  QString timezone;
  qint64 cityId = 0;
  qint64 regionId = 0;
  qint64 countryId = 0;
  qint64 valuteId = 0;
  QString zipcode;
  QString details;

  bool operator==(const PartnerInfoDto&) const = default;
  static PartnerInfoDto fromJson(const Json& json);
  Json toJson() const;
};

struct PartnerAccountOwnerDto {
  qint64 id = 0;
  QString fio;
  QString dba;
  QString username;

  bool operator==(const PartnerAccountOwnerDto&) const = default;
  static PartnerAccountOwnerDto fromJson(const Json& json);
  Json toJson() const;
};

struct PartnerAccountDto {
  qint64 id = 0;
  QString username;
  QString fio;
  QString accountInfo;
  std::optional<PartnerAccountOwnerDto> partner;

  bool operator==(const PartnerAccountDto&) const = default;
  static PartnerAccountDto fromJson(const Json& json);
  Json toJson() const;
};

// One partner of "/partner/all-subs": its direct sub-partners and its own
// merchant accounts by id.
struct AllPartnerDto {
  qint64 id = 0;
  std::optional<qint64> parentPartnerId;  // none for the top of the hierarchy
  QString username;
  QString fio;
  QString dba;
  QString phone;
  QString details;
  std::vector<qint64> subpartners;
  std::vector<qint64> accounts;

  bool operator==(const AllPartnerDto&) const = default;
  static AllPartnerDto fromJson(const Json& json);
  Json toJson() const;
};

struct AllPartnerAccountDto {
  qint64 id = 0;
  QString username;
  QString fio;
  QString accountInfo;
  qint64 partnerId = 0;  // "partnerid"

  bool operator==(const AllPartnerAccountDto&) const = default;
  static AllPartnerAccountDto fromJson(const Json& json);
  Json toJson() const;
};

struct AllPartnerPortalDataDto {
  std::vector<AllPartnerDto> partners;
  std::vector<AllPartnerAccountDto> accounts;

  static AllPartnerPortalDataDto fromJson(const Json& json);
  Json toJson() const;
};

struct MerchantInfoDto {
  QString fio;
  QString username;
  QString phone;
  QString email;
  QString timezone;
  qint64 cityId = 0;
  qint64 regionId = 0;
  qint64 countryId = 0;
  qint64 valuteId = 0;
  QString accountInfo;
  QString lang;

  bool operator==(const MerchantInfoDto&) const = default;
  static MerchantInfoDto fromJson(const Json& json);
  Json toJson() const;
};

// The answers of "/partner/update" (with an optional replacement partner
// token) and "/partner/subpartner/update"; "dba" is required in both.
struct UpdatedPartnerInfoDto {
  qint64 id = 0;
  qint64 parentPartnerId = 0;
  QString username;
  QString dba;
  QString phone;
  QString email;
  QString fio;
  QString timezone;
  qint64 countryId = 0;
  qint64 regionId = 0;
  qint64 cityId = 0;
  qint64 valuteId = 0;
  QString zipcode;
  QString details;
  std::optional<QString> token;

  bool operator==(const UpdatedPartnerInfoDto&) const = default;
  // `withToken` false reads the sub-partner answer, which has none.
  static UpdatedPartnerInfoDto fromJson(const Json& json, bool withToken = true);
  Json toJson() const;
};

struct UpdateMerchantInfoDto {
  qint64 id = 0;
  QString fio;
  QString timezone;
  qint64 cityId = 0;
  qint64 regionId = 0;
  qint64 countryId = 0;
  QString accountInfo;

  Json toJson() const;
};

// The signed-in partner's own profile (`id` none) or a sub-partner's.
// "password" is written only when one is given.
struct UpdatePartnerFormDto {
  std::optional<qint64> id;
  QString fio;
  QString dba;
  QString timezone;
  QString details;
  qint64 valuteId = 0;
  qint64 cityId = 0;
  QString zipcode;
  std::optional<QString> password;

  Json toJson() const;
};

struct PartnerRegistrationFormDto {
  QString username;
  QString password;
  QString phone;
  QString email;
  QString fio;
  QString dba;
  QString timezone;
  qint64 cityId = 0;
  qint64 valuteId = 0;
  QString zipcode;
  qint64 parentPartnerId = 0;
  QString details;

  Json toJson() const;
};
