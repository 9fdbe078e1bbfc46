/*
 * Converts the back office's partner and merchant JSON to typed records and back. Each fromJson
 * wraps its input in a PartnerRecordReader, which checks presence and type member by member and
 * throws at the first mismatch, so a caller gets a complete record or an exception. Nested records
 * are read through their own fromJson and written through their own toJson. The update and
 * registration forms are only written. Optional members differ in how they are written: some
 * become null, others are left out.
 */
#include "data/models/partner_portal_records.h"

#include <cmath>
#include <stdexcept>

namespace {

// Reads the members of one record, naming the record in every failure.
class PartnerRecordReader {
 public:
  // Keeps a reference to `json` and the bare `record` pointer, so both must outlive the reader.
  // The object check comes first because the lookups below expect an object.
  PartnerRecordReader(const Json& json, const char* record) : json_(json), record_(record) {
    if (!json.is_object()) fail(nullptr, "an object");
  }

  // Absence and null are reported by `member` as "a value"; a wrong type, such as the text "5", is
  // reported here as "a number".
  qint64 integer(const char* key) const {
    const Json& value = member(key);
    if (!value.is_number()) fail(key, "a number");
    return toInteger(value, key);
  }
  // Absent and null both give none, but a value of the wrong type still throws: optional does not
  // mean lenient.
  std::optional<qint64> optionalInteger(const char* key) const {
    const auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) return std::nullopt;
    if (!it->is_number()) fail(key, "a number");
    return toInteger(*it, key);
  }
  QString text(const char* key) const {
    const Json& value = member(key);
    if (!value.is_string()) fail(key, "a text");
    return json::qs(value.get<std::string>());
  }
  std::optional<QString> optionalText(const char* key) const {
    const auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) fail(key, "a text");
    return json::qs(it->get<std::string>());
  }
  // The reference points into the JSON being read and is valid only as long as that is.
  const Json& array(const char* key) const {
    const Json& value = member(key);
    if (!value.is_array()) fail(key, "a list");
    return value;
  }
  // One bad element fails the whole list, and the message names the list's key, not the element's
  // position.
  std::vector<qint64> integers(const char* key) const {
    std::vector<qint64> out;
    for (const Json& value : array(key)) {
      if (!value.is_number()) fail(key, "a list of numbers");
      out.push_back(toInteger(value, key));
    }
    return out;
  }
  // Each element goes through Record::fromJson, so a failure inside it names the inner record and
  // not the list that held it. This is also what makes PartnerDto recursive.
  template <typename Record>
  std::vector<Record> records(const char* key) const {
    std::vector<Record> out;
    const Json& list = array(key);
    out.reserve(list.size());
    for (const Json& value : list) out.push_back(Record::fromJson(value));
    return out;
  }
  // Treats null like a missing member, so the required readers need no null check of their own.
  const Json& member(const char* key) const {
    const auto it = json_.find(key);
    if (it == json_.end() || it->is_null()) fail(key, "a value");
    return *it;
  }
  // Uses the same test as `member`, so a key for which this is true can be fetched without a
  // throw.
  bool has(const char* key) const {
    const auto it = json_.find(key);
    return it != json_.end() && !it->is_null();
  }

 private:
  qint64 toInteger(const Json& value, const char* key) const {
    // Integers skip the double below, which is exact only up to 2^53: 9007199254740993 would come
    // back as 9007199254740992.
    if (value.is_number_integer()) return value.get<qint64>();
    const double real = value.get<double>();
    // Must precede the cast, since converting an infinity or NaN to an integer is undefined.
    if (!std::isfinite(real)) fail(key, "a finite number");
    // Rounds toward zero: 12.9 gives 12 and -12.9 gives -12.
    return static_cast<qint64>(std::trunc(real));
  }
  // A null `key` means the record itself is wrong: "Invalid PartnerDto must be an object". With a
  // key it reads: Invalid PartnerDto: "id" must be a number. Being noreturn, it lets callers go on
  // without a fallback value.
  [[noreturn]] void fail(const char* key, const char* expected) const {
    std::string message = std::string("Invalid ") + record_;
    if (key) message += std::string(": \"") + key + "\"";
    throw std::runtime_error(message + " must be " + expected);
  }

  const Json& json_;
  const char* record_;
};

// None becomes JSON null, which `optionalText` reads back as none.
Json textOrNull(const std::optional<QString>& value) { return value ? Json(json::utf8(*value)) : Json(); }

Json integerList(const std::vector<qint64>& values) {
  // Starting from an explicit array makes an empty vector come out as [] and not null, which the
  // list readers would reject.
  Json list = Json::array();
  for (qint64 value : values) list.push_back(value);
  return list;
}

// Works for any record with a toJson; an empty vector gives [] here too.
template <typename Record>
Json recordList(const std::vector<Record>& records) {
  Json list = Json::array();
  for (const Record& record : records) list.push_back(record.toJson());
  return list;
}

}  // namespace

PartnerDto PartnerDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "PartnerDto");
  PartnerDto dto;
  dto.id = r.integer("id");
  dto.username = r.text("username");
  dto.parentPartnerId = r.integer("parent_partner_id");
  // Recurses through the whole subtree. A partner without sub-partners must still send an empty
  // list, since a missing "children" throws.
  dto.children = r.records<PartnerDto>("children");
  return dto;
}

Json PartnerDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["username"] = json::utf8(username);
  json["parent_partner_id"] = parentPartnerId;
  json["children"] = recordList(children);
  return json;
}

PartnerInfoDto PartnerInfoDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "PartnerInfoDto");
  PartnerInfoDto dto;
  dto.id = r.integer("id");
  dto.parentPartnerId = r.integer("parent_partner_id");
  dto.fio = r.text("fio");
  // The only optional text of this record; the other partner records that have a "dba" require it.
  dto.dba = r.optionalText("dba");
  dto.username = r.text("username");
  dto.phone = r.text("phone");
  dto.email = r.text("email");
  dto.timezone = r.text("timezone");
  dto.cityId = r.integer("city_id");
  dto.regionId = r.integer("region_id");
  dto.countryId = r.integer("country_id");
  dto.valuteId = r.integer("valute_id");
  dto.zipcode = r.text("zipcode");
  dto.details = r.text("details");
  return dto;
}

Json PartnerInfoDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["parent_partner_id"] = parentPartnerId;
  json["fio"] = json::utf8(fio);
  // The key is written even without a value, as null, so the record survives a round trip.
  json["dba"] = textOrNull(dba);
  json["username"] = json::utf8(username);
  json["phone"] = json::utf8(phone);
  json["email"] = json::utf8(email);
  json["timezone"] = json::utf8(timezone);
  json["city_id"] = cityId;
  json["region_id"] = regionId;
  json["country_id"] = countryId;
  json["valute_id"] = valuteId;
  json["zipcode"] = json::utf8(zipcode);
  json["details"] = json::utf8(details);
  return json;
}

PartnerAccountOwnerDto PartnerAccountOwnerDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "PartnerAccountOwnerDto");
  // The values follow the order in which the struct declares its fields. Three of them are
  // strings, so a changed order would compile and mix them up. Braces also fix the reading order,
  // so the first bad key in this list is the one reported.
  return PartnerAccountOwnerDto{r.integer("id"), r.text("fio"), r.text("dba"), r.text("username")};
}

Json PartnerAccountOwnerDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["fio"] = json::utf8(fio);
  json["dba"] = json::utf8(dba);
  json["username"] = json::utf8(username);
  return json;
}

PartnerAccountDto PartnerAccountDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "PartnerAccountDto");
  PartnerAccountDto dto;
  dto.id = r.integer("id");
  dto.username = r.text("username");
  dto.fio = r.text("fio");
  dto.accountInfo = r.text("account_info");
  // An absent or null owner leaves `partner` unset. One that is present must be complete, or the
  // whole account fails.
  if (r.has("partner")) dto.partner = PartnerAccountOwnerDto::fromJson(r.member("partner"));
  return dto;
}

Json PartnerAccountDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["username"] = json::utf8(username);
  json["fio"] = json::utf8(fio);
  json["account_info"] = json::utf8(accountInfo);
  json["partner"] = partner ? partner->toJson() : Json();
  return json;
}

// Sub-partners and accounts arrive as ids only. Whether those ids exist is not checked here;
// buildPartnersTree resolves them later.
AllPartnerDto AllPartnerDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "AllPartnerDto");
  AllPartnerDto dto;
  dto.id = r.integer("id");
  dto.parentPartnerId = r.optionalInteger("parent_partner_id");
  dto.username = r.text("username");
  dto.fio = r.text("fio");
  dto.dba = r.text("dba");
  dto.phone = r.text("phone");
  dto.details = r.text("details");
  dto.subpartners = r.integers("subpartners");
  dto.accounts = r.integers("accounts");
  return dto;
}

Json AllPartnerDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  // A partner without a parent is written with an explicit null, not with 0, which would read back
  // as a real id.
  json["parent_partner_id"] = parentPartnerId ? Json(*parentPartnerId) : Json();
  json["username"] = json::utf8(username);
  json["fio"] = json::utf8(fio);
  json["dba"] = json::utf8(dba);
  json["phone"] = json::utf8(phone);
  json["details"] = json::utf8(details);
  json["subpartners"] = integerList(subpartners);
  json["accounts"] = integerList(accounts);
  return json;
}

AllPartnerAccountDto AllPartnerAccountDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "AllPartnerAccountDto");
  // Login comes before full name here, the reverse of PartnerAccountOwnerDto, to match this
  // struct's fields.
  return AllPartnerAccountDto{r.integer("id"), r.text("username"), r.text("fio"), r.text("account_info"),
                              r.integer("partnerid")};
}

Json AllPartnerAccountDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["username"] = json::utf8(username);
  json["fio"] = json::utf8(fio);
  json["account_info"] = json::utf8(accountInfo);
  json["partnerid"] = partnerId;
  return json;
}

AllPartnerPortalDataDto AllPartnerPortalDataDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "AllPartnerPortalDataDto");
  // Partners are read before accounts, so when both lists are bad the error concerns the partners.
  // Either list may be empty, but neither may be missing.
  return AllPartnerPortalDataDto{r.records<AllPartnerDto>("partners"), r.records<AllPartnerAccountDto>("accounts")};
}

Json AllPartnerPortalDataDto::toJson() const {
  Json json = Json::object();
  json["partners"] = recordList(partners);
  json["accounts"] = recordList(accounts);
  return json;
}

// The record holds no id of the merchant; code that needs one must take it from elsewhere, such as
// the request it made.
MerchantInfoDto MerchantInfoDto::fromJson(const Json& json) {
  const PartnerRecordReader r(json, "MerchantInfoDto");
  MerchantInfoDto dto;
  dto.fio = r.text("fio");
  dto.username = r.text("username");
  dto.phone = r.text("phone");
  dto.email = r.text("email");
  dto.timezone = r.text("timezone");
  dto.cityId = r.integer("city_id");
  dto.regionId = r.integer("region_id");
  dto.countryId = r.integer("country_id");
  dto.valuteId = r.integer("valute_id");
  dto.accountInfo = r.text("account_info");
  dto.lang = r.text("lang");
  return dto;
}

Json MerchantInfoDto::toJson() const {
  Json json = Json::object();
  json["fio"] = json::utf8(fio);
  json["username"] = json::utf8(username);
  json["phone"] = json::utf8(phone);
  json["email"] = json::utf8(email);
  json["timezone"] = json::utf8(timezone);
  json["city_id"] = cityId;
  json["region_id"] = regionId;
  json["country_id"] = countryId;
  json["valute_id"] = valuteId;
  json["account_info"] = json::utf8(accountInfo);
  json["lang"] = json::utf8(lang);
  return json;
}

// One reader for two answers that differ only in the token. The flag also picks the record name
// used in errors, so a failure shows which answer was bad.
UpdatedPartnerInfoDto UpdatedPartnerInfoDto::fromJson(const Json& json, bool withToken) {
  const PartnerRecordReader r(json, withToken ? "UpdatedPartnerInfoDto" : "UpdatedSubpartnerInfoDto");
  UpdatedPartnerInfoDto dto;
  dto.id = r.integer("id");
  dto.parentPartnerId = r.integer("parent_partner_id");
  dto.username = r.text("username");
  dto.dba = r.text("dba");
  dto.phone = r.text("phone");
  dto.email = r.text("email");
  dto.fio = r.text("fio");
  dto.timezone = r.text("timezone");
  dto.countryId = r.integer("country_id");
  dto.regionId = r.integer("region_id");
  dto.cityId = r.integer("city_id");
  dto.valuteId = r.integer("valute_id");
  dto.zipcode = r.text("zipcode");
  dto.details = r.text("details");
  // With `withToken` false the key is not even looked at, so `token` stays none whatever the
  // answer holds.
  if (withToken) dto.token = r.optionalText("token");
  return dto;
}

Json UpdatedPartnerInfoDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["parent_partner_id"] = parentPartnerId;
  json["username"] = json::utf8(username);
  json["dba"] = json::utf8(dba);
  json["phone"] = json::utf8(phone);
  json["email"] = json::utf8(email);
  json["fio"] = json::utf8(fio);
  json["timezone"] = json::utf8(timezone);
  json["country_id"] = countryId;
  json["region_id"] = regionId;
  json["city_id"] = cityId;
  json["valute_id"] = valuteId;
  json["zipcode"] = json::utf8(zipcode);
  json["details"] = json::utf8(details);
  // Left out when there is none, unlike the null that PartnerInfoDto writes for its "dba".
  if (token) json["token"] = json::utf8(*token);
  return json;
}

// Sends only what the merchant editor can change, plus the id that selects the account; login,
// phone, email and currency are not part of it.
Json UpdateMerchantInfoDto::toJson() const {
  Json json = Json::object();
  json["id"] = id;
  json["fio"] = json::utf8(fio);
  json["timezone"] = json::utf8(timezone);
  json["city_id"] = cityId;
  json["region_id"] = regionId;
  json["country_id"] = countryId;
  json["account_info"] = json::utf8(accountInfo);
  return json;
}

Json UpdatePartnerFormDto::toJson() const {
  Json json = Json::object();
  // Without an id the key is absent, not null; that is the form for the signed-in partner's own
  // profile.
  if (id) json["id"] = *id;
  json["fio"] = json::utf8(fio);
  json["dba"] = json::utf8(dba);
  json["timezone"] = json::utf8(timezone);
  json["details"] = json::utf8(details);
  json["valute_id"] = valuteId;
  json["city_id"] = cityId;
  json["zipcode"] = json::utf8(zipcode);
  // Tests whether a password was set, not whether it has text: an empty string that is set would
  // still be sent. To leave the password out, the caller must pass none.
  if (password) json["password"] = json::utf8(*password);
  return json;
}

// Writes every field unconditionally, so one the caller never filled goes out as an empty text or
// 0. That includes the parent partner's id.
Json PartnerRegistrationFormDto::toJson() const {
  Json json = Json::object();
  json["username"] = json::utf8(username);
  json["password"] = json::utf8(password);
  json["phone"] = json::utf8(phone);
  json["email"] = json::utf8(email);
  json["fio"] = json::utf8(fio);
  json["dba"] = json::utf8(dba);
  json["timezone"] = json::utf8(timezone);
  json["city_id"] = cityId;
  json["valute_id"] = valuteId;
  json["zipcode"] = json::utf8(zipcode);
  json["parent_partner_id"] = parentPartnerId;
  json["details"] = json::utf8(details);
  return json;
}
