/*
 * Keeps a partner's employees in the account's fixture and answers list, invite, set-role and
 * revoke on them. Listing is a GET; the changes are POSTs that check the body, then the role or
 * the employee, and write after those checks pass. Roles are read from the same fixture, and a
 * lookup matches on partner as well as id, so the calls act on the given partner's own employees
 * and roles.
 */
#include "support/back_office_account.h"
#include "support/simulated_back_office.h"

// The employees of a partner ("/partner/subaccess/list", "invite", "revoke",
// "set-role") over the "partnerPortal" fixture's "employees": each with its
// partner, "user_id", "email", "phone" and "role_id". An employee whose role
// is not among the partner's access types answers with its "role_name".

namespace {

Json employeeRefusal(const char* message) {
  Json reply = Json::object();
  reply["error"] = message;
  return reply;
}

Json employeeSuccess() {
  Json reply = Json::object();
  reply["data"] = Json::object();
  reply["data"]["message"] = "success";
  return reply;
}

// Needs both id and partner to match. The pointer leads into the given roles, so that array must
// outlive it.
const Json* roleOf(const Json& roles, const Json& id, qint64 partnerId) {
  for (const Json& role : roles) {
    if (role["id"] == id && role["partner_id"] == partnerId) return &role;
  }
  return nullptr;
}

// The order of the tests matters: reading an absent key of a const object is undefined. A quoted
// "3" and 3.0 both fail, as neither is stored as an integer.
bool integerIn(const Json& body, const char* key) {
  return body.is_object() && body.contains(key) && body[key].is_number_integer();
}

}  // namespace

std::optional<ScriptedReply> BackOfficeAccount::handlePartnerEmployees(const QString& call, qint64 partnerId,
                                                                       const QString& method, const Json& body) {
  Json& portal = account_["partnerPortal"];
  if (!portal.contains("employees")) portal["employees"] = Json::array();
  Json& employees = portal["employees"];
  const Json roles = portal.value("roles", Json::array());
  if (call == QLatin1String("list") && method == QLatin1String("GET")) {
    Json list = Json::array();
    for (const Json& employee : employees) {
      if (employee["partner_id"] != partnerId) continue;
      Json entry = Json::object();
      entry["user_id"] = employee["user_id"];
      entry["email"] = employee["email"];
      entry["phone"] = employee["phone"];
      Json role = Json::object();
      role["id"] = employee["role_id"];
      const Json* known = roleOf(roles, employee["role_id"], partnerId);
      // A role deleted after it was given ends here too: the employee keeps its role_id, and the
      // name falls back to role_name or an empty text.
      role["name"] = known ? (*known)["name"] : employee.value("role_name", Json(""));
      entry["role"] = role;
      list.push_back(entry);
    }
    Json reply = Json::object();
    reply["data"] = list;
    return ScriptedReply::ofJson(reply);
  }
  if (method != QLatin1String("POST")) return std::nullopt;
  if (call == QLatin1String("invite")) {
    if (!body.is_object() || !body.value("email", Json()).is_string() || !body.value("phone", Json()).is_string() ||
        !integerIn(body, "role_id")) {
      return ScriptedReply::ofJson(employeeRefusal("The e-mail, phone and role are required"));
    }
    if (!roleOf(roles, body["role_id"], partnerId)) return ScriptedReply::ofJson(employeeRefusal("Role not found"));
    for (const Json& employee : employees) {
      // The e-mail must be unique across partners, so this loop does not look at partner_id.
      if (employee["email"] == body["email"]) return ScriptedReply::ofJson(employeeRefusal("The e-mail is taken"));
    }
    // Ids start at 100 and go one past the highest in use, counting other partners' employees: 100
    // and 104 give 105.
    qint64 next = 100;
    for (const Json& employee : employees) next = std::max(next, employee["user_id"].get<qint64>() + 1);
    Json employee = Json::object();
    employee["user_id"] = next;
    employee["partner_id"] = partnerId;
    employee["email"] = body["email"];
    employee["phone"] = body["phone"];
    employee["role_id"] = body["role_id"];
    employees.push_back(employee);
    return ScriptedReply::ofJson(employeeSuccess());
  }
  if (!integerIn(body, "user_id")) return ScriptedReply::ofJson(employeeRefusal("The user is required"));
  Json* employee = nullptr;
  for (Json& existing : employees) {
    if (existing["user_id"] == body["user_id"] && existing["partner_id"] == partnerId) employee = &existing;
  }
  if (!employee) return ScriptedReply::ofJson(employeeRefusal("Employee not found"));
  if (call == QLatin1String("set-role")) {
    if (!integerIn(body, "role_id") || !roleOf(roles, body["role_id"], partnerId)) {
      return ScriptedReply::ofJson(employeeRefusal("Role not found"));
    }
    (*employee)["role_id"] = body["role_id"];
    return ScriptedReply::ofJson(employeeSuccess());
  }
  if (call == QLatin1String("revoke")) {
    Json kept = Json::array();
    for (const Json& existing : employees) {
      // Compares addresses, which works because the loop runs over the very array employee points
      // into. The kept rows are assigned after the loop, when that pointer is no longer needed.
      if (&existing != employee) kept.push_back(existing);
    }
    employees = kept;
    return ScriptedReply::ofJson(employeeSuccess());
  }
  return std::nullopt;
}
