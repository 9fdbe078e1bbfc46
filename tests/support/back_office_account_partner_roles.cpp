/*
 * Stores a partner's access types in the account's fixture and answers the calls that list,
 * create, rename and delete them or set their permissions. Fixed call names are handled first;
 * what remains must consist of "role", an id and an action, and the id is looked up once, within
 * the partner, before the action is chosen. A role stores just the keys it allows, so its
 * permission tree is built on request by marking the shared catalogue against that list.
 */
#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

// The access types of a partner ("/partner/subaccess/..."), over the
// "partnerPortal" fixture's "permissions" (the catalogue of groups) and
// "roles" (each with its partner and the permission keys it allows).
// Refusals carry "error", successful writes {"data": {"message": "success"}}.

namespace {

Json roleRefusal(const char* message) {
  Json reply = Json::object();
  reply["error"] = message;
  return reply;
}

Json roleSuccess() {
  Json reply = Json::object();
  reply["data"] = Json::object();
  reply["data"]["message"] = "success";
  return reply;
}

// Reads "allow" of a const role, so the role must have that array; a new one gets it empty on
// creation.
bool allows(const Json& role, const Json& key) {
  for (const Json& allowed : role["allow"]) {
    if (allowed == key) return true;
  }
  return false;
}

}  // namespace

std::optional<ScriptedReply> BackOfficeAccount::handlePartnerRoles(const QString& call, qint64 partnerId,
                                                                   const QString& method, const Json& body) {
  Json& portal = account_["partnerPortal"];
  if (!portal.contains("roles")) portal["roles"] = Json::array();
  Json& roles = portal["roles"];
  if (call == QLatin1String("roles") && method == QLatin1String("GET")) {
    Json list = Json::array();
    for (const Json& role : roles) {
      if (role["partner_id"] != partnerId) continue;
      Json entry = Json::object();
      entry["id"] = role["id"];
      entry["name"] = role["name"];
      list.push_back(entry);
    }
    Json reply = Json::object();
    reply["data"] = list;
    return ScriptedReply::ofJson(reply);
  }
  if (call == QLatin1String("permissions") && method == QLatin1String("GET")) {
    return ScriptedReply::ofJson(portal.value("permissions", Json::array()));
  }
  if (call == QLatin1String("role/create") && method == QLatin1String("POST")) {
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
      return ScriptedReply::ofJson(roleRefusal("The name is required"));
    }
    // One past the highest id in use, over the roles of other partners too: 3 and 7 give 8, and an
    // empty list gives 1.
    qint64 next = 1;
    for (const Json& role : roles) next = std::max(next, role["id"].get<qint64>() + 1);
    Json role = Json::object();
    role["id"] = next;
    role["partner_id"] = partnerId;
    role["name"] = body["name"];
    role["allow"] = Json::array();
    roles.push_back(role);
    Json reply = roleSuccess();
    reply["meta"] = Json::object();
    reply["meta"]["id"] = next;
    return ScriptedReply::ofJson(reply);
  }
  // For "role/7/permissions/update" the parts give id 7 and the action "permissions/update": the
  // tail is joined again because an action may hold a slash.
  const QStringList parts = call.split(QLatin1Char('/'));
  if (parts.size() < 3 || parts[0] != QLatin1String("role")) return std::nullopt;
  const qint64 id = parts[1].toLongLong();
  const QString what = parts.mid(2).join(QLatin1Char('/'));
  Json* role = nullptr;
  for (Json& existing : roles) {
    if (existing["id"] == id && existing["partner_id"] == partnerId) role = &existing;
  }
  // Checked before the action, so an unknown action on a missing role is refused rather than left
  // unanswered.
  if (!role) return ScriptedReply::ofJson(roleRefusal("Access type not found"));
  if (what == QLatin1String("permissions") && method == QLatin1String("GET")) {
    Json tree = Json::array();
    for (const Json& group : portal.value("permissions", Json::array())) {
      Json entry = Json::object();
      entry["id"] = group["id"];
      entry["name"] = group["name"];
      entry["children"] = Json::array();
      for (const Json& access : group["children"]) {
        Json value = access;
        // The mark is worked out for this role at the time of the request: a key missing from its
        // list comes out as false.
        value["allow"] = allows(*role, access["permission_key"]);
        entry["children"].push_back(value);
      }
      tree.push_back(entry);
    }
    return ScriptedReply::ofJson(tree);
  }
  if (what == QLatin1String("update") && method == QLatin1String("PUT")) {
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
      return ScriptedReply::ofJson(roleRefusal("The name is required"));
    }
    (*role)["name"] = body["name"];
    return ScriptedReply::ofJson(roleSuccess());
  }
  if (what == QLatin1String("permissions/update") && method == QLatin1String("PUT")) {
    if (!body.is_array()) return ScriptedReply::ofJson(roleRefusal("The permissions are required"));
    // The new list replaces the old one: a permission left out of the body, or sent without
    // "allow", is withdrawn.
    Json allowed = Json::array();
    for (const Json& group : body) {
      for (const Json& access : group.value("children", Json::array())) {
        if (access.value("allow", false)) allowed.push_back(access["permission_key"]);
      }
    }
    (*role)["allow"] = allowed;
    return ScriptedReply::ofJson(roleSuccess());
  }
  if (what == QLatin1String("delete") && method == QLatin1String("DELETE")) {
    Json kept = Json::array();
    for (const Json& existing : roles) {
      // New ids are given out across partners, so the id alone picks the role found above.
      // Employees who hold it are left as they are.
      if (existing["id"] != id) kept.push_back(existing);
    }
    roles = kept;
    return ScriptedReply::ofJson(roleSuccess());
  }
  return std::nullopt;
}
