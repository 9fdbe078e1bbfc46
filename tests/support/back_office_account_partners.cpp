/*
 * Answers partner calls over a tree of partners and their merchant accounts in the account's
 * fixture. handlePartners first takes the partner's id from the bearer token, passes access-type
 * and employee calls on to their own handlers, then resolves the partner and merchant a body names
 * and drops those outside the signed-in partner's subtree. simOwns is the test behind that limit.
 * Pointers from simPartner and simMerchant lead into the fixture's arrays, so they must not be
 * used after an array has grown or been replaced.
 */
#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

// The partner endpoints ("/partner/..."), over the account's "partnerPortal"
// fixture: partners with their owners by "parent_partner_id" and merchant
// accounts by "partnerid". A partner token names the partner it signs in;
// every call is answered for that partner and the partners below it.

namespace {

Json partnerError(const QString& message) {
  Json reply = Json::object();
  reply["message"] = message.toStdString();
  return reply;
}

// A refused change: the answer's status says so, not only its message.
ScriptedReply partnerRefusal(const QString& message) { return ScriptedReply::ofJson(partnerError(message), 400); }

Json partnerSuccess() {
  Json reply = Json::object();
  reply["message"] = "success";
  return reply;
}

// Takes fractions too and cuts them off, so 7.9 reads as 7. A quoted "7" counts as absent, and
// where the caller has a default, that default then applies.
std::optional<qint64> idIn(const Json& body, const char* key) {
  if (!body.is_object() || !body.contains(key) || !body[key].is_number()) return std::nullopt;
  return body[key].get<qint64>();
}

// Used for both registration and simPartnerInfo, so a key added here is stored and returned
// together; the update call has its own shorter list.
const char* const kInfoKeys[] = {"fio", "dba", "username", "phone", "email", "timezone", "city_id",
                                 "region_id", "country_id", "valute_id", "zipcode", "details"};

}  // namespace

Json* BackOfficeAccount::simPartner(qint64 id) {
  for (Json& partner : account_["partnerPortal"]["partners"]) {
    if (partner["id"] == id) return &partner;
  }
  return nullptr;
}

Json* BackOfficeAccount::simMerchant(qint64 id) {
  for (Json& account : account_["partnerPortal"]["accounts"]) {
    if (account["id"] == id) return &account;
  }
  return nullptr;
}

// Walks up from id through the parents until it meets signedIn. With 3 under 2 and 2 under 1,
// simOwns(1, 3) is true after two steps and simOwns(3, 1) is false. A partner owns itself, and
// equal ids pass before the partner is looked up, so true is no proof that it exists.
bool BackOfficeAccount::simOwns(qint64 signedIn, qint64 id) {
  // The bound ends the walk if the fixture's parent links form a loop; a partner 64 or more levels
  // below therefore counts as not owned.
  for (int hops = 0; hops < 64; ++hops) {
    if (id == signedIn) return true;
    const Json* partner = simPartner(id);
    if (!partner || !(*partner)["parent_partner_id"].is_number()) return false;
    id = (*partner)["parent_partner_id"].get<qint64>();
  }
  return false;
}

Json BackOfficeAccount::simPartnerInfo(const Json& partner) const {
  Json info = Json::object();
  info["id"] = partner["id"];
  // A null parent is answered as 0, so the field is a number for a top partner too.
  info["parent_partner_id"] = partner["parent_partner_id"].is_null() ? Json(0) : partner["parent_partner_id"];
  for (const char* key : kInfoKeys) info[key] = partner.value(key, Json(""));
  return info;
}

// Builds the tree below id, without id itself, one level per recursion. A partner without children
// gets an empty array, which ends the branch, so the parent links must not form a loop.
Json BackOfficeAccount::simSubpartners(qint64 id) const {
  Json list = Json::array();
  for (const Json& partner : account_["partnerPortal"]["partners"]) {
    if (partner["parent_partner_id"] != id) continue;
    Json entry = Json::object();
    entry["id"] = partner["id"];
    entry["username"] = partner["username"];
    entry["parent_partner_id"] = partner["parent_partner_id"];
    entry["children"] = simSubpartners(partner["id"].get<qint64>());
    list.push_back(entry);
  }
  return list;
}

// Takes in the accounts held directly by this partner, not those of partners below it; simAllSubs
// covers the subtree.
Json BackOfficeAccount::simAccountsOf(qint64 id) const {
  Json list = Json::array();
  for (const Json& account : account_["partnerPortal"]["accounts"]) {
    if (account["partnerid"] != id) continue;
    Json entry = Json::object();
    for (const char* key : {"id", "username", "fio", "account_info"}) entry[key] = account.value(key, Json(""));
    for (const Json& partner : account_["partnerPortal"]["partners"]) {
      if (partner["id"] != id) continue;
      Json owner = Json::object();
      for (const char* key : {"id", "fio", "dba", "username"}) owner[key] = partner[key];
      entry["partner"] = owner;
    }
    list.push_back(entry);
  }
  return list;
}

// Flattens the subtree of root, root included, into two lists. With 2 under 1 and 3 under 2, root
// 1 gives three partner rows, and the row of 2 has 3 as its one subpartner.
Json BackOfficeAccount::simAllSubs(qint64 root) {
  Json partners = Json::array();
  Json accounts = Json::array();
  for (const Json& partner : account_["partnerPortal"]["partners"]) {
    const qint64 id = partner["id"].get<qint64>();
    if (!simOwns(root, id)) continue;
    Json entry = Json::object();
    entry["id"] = id;
    if (id != root) entry["parent_partner_id"] = partner["parent_partner_id"];
    for (const char* key : {"username", "fio", "dba", "phone", "details"}) entry[key] = partner.value(key, Json(""));
    entry["subpartners"] = Json::array();
    for (const Json& child : account_["partnerPortal"]["partners"]) {
      if (child["parent_partner_id"] == id) entry["subpartners"].push_back(child["id"]);
    }
    entry["accounts"] = Json::array();
    for (const Json& account : account_["partnerPortal"]["accounts"]) {
      if (account["partnerid"] != id) continue;
      entry["accounts"].push_back(account["id"]);
      Json row = Json::object();
      for (const char* key : {"id", "username", "fio", "account_info", "partnerid"}) {
        row[key] = account.value(key, Json(""));
      }
      accounts.push_back(row);
    }
    partners.push_back(entry);
  }
  Json reply = Json::object();
  reply["partners"] = partners;
  reply["accounts"] = accounts;
  return reply;
}

Json BackOfficeAccount::simMerchantInfo(const Json& account) const {
  Json info = Json::object();
  info["fio"] = account.value("fio", Json(""));
  info["username"] = account.value("username", Json(""));
  info["phone"] = account.value("phone", Json("+15550100"));
  info["email"] = account.value("email", Json(account.value("username", std::string()) + "@demo.velmar.test"));
  info["timezone"] = account.value("timezone", Json("America/New_York"));
  // These defaults belong together: city 100 lies in region 1 of country 5681 in the location
  // tables, so change them as a set.
  info["city_id"] = account.value("city_id", Json(100));
  info["region_id"] = account.value("region_id", Json(1));
  info["country_id"] = account.value("country_id", Json(5681));
  info["valute_id"] = account.value("valute_id", Json(1));
  info["account_info"] = account.value("account_info", Json(""));
  info["lang"] = account.value("lang", Json("en"));
  return info;
}

std::optional<ScriptedReply> BackOfficeAccount::handlePartners(const QString& endpoint, const RecordedRequest& request,
                                                               const Json& body) {
  if (!endpoint.startsWith(QLatin1String("partner/"))) return std::nullopt;
  // A kept partner token names its partner, so that a restarted back office
  // still knows whom it signs in.
  const QString bearer = request.header(QStringLiteral("authorization")).mid(7);
  // A token that starts with "partner-7-" splits into at least three parts with the id second; the
  // length is tested before the parts are read. mid(7) above has removed "Bearer " with its space.
  const QStringList named = bearer.split(QLatin1Char('-'));
  if (!tokens_.contains(bearer) || named.size() < 3 || named[0] != QLatin1String("partner")) {
    Json refused = partnerError(QStringLiteral("Token is not valid"));
    refused["error"] = "103";
    return ScriptedReply::ofJson(refused);
  }
  const qint64 me = named[1].toLongLong();
  const QString call = endpoint.mid(8);
  if (call.startsWith(QLatin1String("subaccess/"))) {
    // By now "partner/subaccess/role/7/delete" has become "subaccess/role/7/delete", and this
    // leaves "role/7/delete". Both handlers get the signed-in partner's id, so a "partner_id" in
    // the body has no effect there.
    const QString sub = call.mid(10);
    static const QStringList employeeCalls = {QStringLiteral("list"), QStringLiteral("invite"),
                                              QStringLiteral("revoke"), QStringLiteral("set-role")};
    if (employeeCalls.contains(sub)) return handlePartnerEmployees(sub, me, request.method, body);
    return handlePartnerRoles(sub, me, request.method, body);
  }
  const qint64 partnerId = idIn(body, "partner_id").value_or(me);
  // The merchant update names its account "id"; the other account calls "account_id".
  const std::optional<qint64> accountId =
      call == QLatin1String("account/update") ? idIn(body, "id") : idIn(body, "account_id");
  // An unknown partner and one outside the subtree both become null, so the reply does not tell
  // which it was.
  Json* partner = simOwns(me, partnerId) ? simPartner(partnerId) : nullptr;
  Json* merchant = accountId ? simMerchant(*accountId) : nullptr;
  if (merchant && !simOwns(me, (*merchant)["partnerid"].get<qint64>())) merchant = nullptr;

  if (call == QLatin1String("info")) {
    if (!partner) return ScriptedReply::ofJson(partnerError(QStringLiteral("Partner not found")));
    return ScriptedReply::ofJson(simPartnerInfo(*partner));
  }
  if (call == QLatin1String("subpartners")) {
    if (!partner) return ScriptedReply::ofJson(partnerError(QStringLiteral("Partner not found")));
    return ScriptedReply::ofJson(simSubpartners(partnerId));
  }
  if (call == QLatin1String("accounts")) {
    if (!partner) return ScriptedReply::ofJson(partnerError(QStringLiteral("Partner not found")));
    return ScriptedReply::ofJson(simAccountsOf(partnerId));
  }
  if (call == QLatin1String("all-subs")) return ScriptedReply::ofJson(simAllSubs(me));
  if (call == QLatin1String("update") || call == QLatin1String("subpartner/update")) {
    const bool own = call == QLatin1String("update");
    const qint64 subId = idIn(body, "id").value_or(me);
    Json* target = own ? simPartner(me) : (simOwns(me, subId) ? simPartner(subId) : nullptr);
    // A sub-partner update must name a partner below: a missing id falls back to the signed-in one
    // and is refused here.
    if (!target || (!own && subId == me)) {
      return ScriptedReply::ofJson(partnerError(QStringLiteral("Partner not found")));
    }
    for (const char* key : {"fio", "dba", "timezone", "details", "valute_id", "city_id", "zipcode"}) {
      if (body.contains(key)) (*target)[key] = body[key];
    }
    Json reply = simPartnerInfo(*target);
    // The password is not stored on the partner; its presence brings a new token in the reply.
    if (own && body.contains("password")) {
      reply["token"] = issuePartnerToken(me).toStdString();
    }
    return ScriptedReply::ofJson(reply);
  }
  if (call == QLatin1String("registration")) {
    const qint64 parent = idIn(body, "parent_partner_id").value_or(me);
    if (!simOwns(me, parent)) return ScriptedReply::ofJson(partnerError(QStringLiteral("Partner not found")));
    qint64 next = 1;
    for (const Json& existing : account_["partnerPortal"]["partners"]) next = std::max(next, existing["id"].get<qint64>() + 1);
    Json created = Json::object();
    created["id"] = next;
    created["parent_partner_id"] = parent;
    for (const char* key : kInfoKeys) {
      if (body.contains(key)) created[key] = body[key];
    }
    account_["partnerPortal"]["partners"].push_back(created);
    return ScriptedReply::ofJson(partnerSuccess());
  }
  if (call == QLatin1String("subpartner/remove")) {
    if (!partner || partnerId == me) return partnerRefusal(QStringLiteral("Partner not found"));
    Json kept = Json::array();
    for (const Json& existing : account_["partnerPortal"]["partners"]) {
      // Drops the partner with its whole subtree. simOwns climbs through the live list, so that
      // list must stay intact until the loop is done; removing rows on the way would cut deeper
      // ones off from their parents.
      if (!simOwns(partnerId, existing["id"].get<qint64>())) kept.push_back(existing);
    }
    account_["partnerPortal"]["partners"] = kept;
    return ScriptedReply::ofJson(partnerSuccess());
  }
  if (call == QLatin1String("subpartner/reassign")) {
    const std::optional<qint64> to = idIn(body, "to_partner_id");
    // The last test keeps this move from making a loop: with 3 under 2, moving 2 under 3 or under
    // itself is refused.
    if (!partner || partnerId == me || !to || !simOwns(me, *to) || simOwns(partnerId, *to)) {
      return partnerRefusal(QStringLiteral("Cannot reassign partner"));
    }
    (*partner)["parent_partner_id"] = *to;
    return ScriptedReply::ofJson(partnerSuccess());
  }
  if (call.startsWith(QLatin1String("account/"))) {
    // Stops the account calls before the action is read, so below here merchant and accountId are
    // both set.
    if (!merchant) return partnerRefusal(QStringLiteral("Account not found"));
    const QString what = call.mid(8);
    if (what == QLatin1String("info")) return ScriptedReply::ofJson(simMerchantInfo(*merchant));
    if (what == QLatin1String("token")) {
      // The account's own terminal login, as its owner would sign in.
      for (const Json& login : account_["logins"]) {
        if (login["login"] == (*merchant)["username"]) return ScriptedReply::ofJson(signedIn(login));
      }
      return partnerRefusal(QStringLiteral("Account has no terminal"));
    }
    if (what == QLatin1String("update")) {
      for (const char* key : {"fio", "timezone", "city_id", "region_id", "country_id", "account_info"}) {
        if (body.contains(key)) (*merchant)[key] = body[key];
      }
      return ScriptedReply::ofJson(simMerchantInfo(*merchant));
    }
    if (what == QLatin1String("remove")) {
      Json kept = Json::array();
      for (const Json& existing : account_["partnerPortal"]["accounts"]) {
        // Filters by id into a new array; once that is assigned, merchant no longer points to a
        // live row, so the reply does not use it.
        if (existing["id"] != *accountId) kept.push_back(existing);
      }
      account_["partnerPortal"]["accounts"] = kept;
      return ScriptedReply::ofJson(partnerSuccess());
    }
    if (what == QLatin1String("reassign")) {
      const std::optional<qint64> to = idIn(body, "to_partner_id");
      if (!to || !simOwns(me, *to)) return partnerRefusal(QStringLiteral("Partner not found"));
      (*merchant)["partnerid"] = *to;
      return ScriptedReply::ofJson(partnerSuccess());
    }
  }
  return std::nullopt;
}

// The prefix is a contract with handlePartners, which reads the id from between the first two
// hyphens. For partner 7 it is "partner-7-".
QString BackOfficeAccount::issuePartnerToken(qint64 partnerId) {
  return issueToken(QStringLiteral("partner-%1-").arg(partnerId));
}
