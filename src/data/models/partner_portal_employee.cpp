/*
 * Converts a partner's employees between JSON and records, and renders them as text. Decoding
 * passes each member through a presence check and a type check, and the first failure throws, so
 * no half-filled employee gets out. Encoding writes the same keys that decoding reads, with the
 * access type nested under "role".
 */
#include "data/models/partner_portal_employee.h"

#include <stdexcept>

namespace {

[[noreturn]] void employeeFormatFailure(const Json& input) {
  throw std::invalid_argument(json::utf8(QStringLiteral("Invalid json format: ") + json::textForm(input)));
}

// A null, a number with a fraction or a missing key fails the whole object.
const Json& employeeMember(const Json& object, const char* key, const Json& whole) {
  // `object` is where the key is looked up and `whole` is what the message prints; they differ for
  // the members of "role", whose failures still show the entire employee.
  if (!object.is_object()) employeeFormatFailure(whole);
  const auto it = object.find(key);
  if (it == object.end()) employeeFormatFailure(whole);
  return *it;
}

qint64 employeeInteger(const Json& object, const char* key, const Json& whole) {
  const Json& value = employeeMember(object, key, whole);
  // A value such as 7.0 is stored as a float and fails, even though it has no fractional part.
  if (!value.is_number_integer()) employeeFormatFailure(whole);
  return value.get<qint64>();
}

QString employeeText(const Json& object, const char* key, const Json& whole) {
  const Json& value = employeeMember(object, key, whole);
  if (!value.is_string()) employeeFormatFailure(whole);
  return json::qs(value.get<std::string>());
}

}  // namespace

// All four texts go into a single arg() call, so a "%3" inside an e-mail stays as it is instead of
// being replaced by the phone.
QString PartnerEmployee::toString() const {
  return QStringLiteral("PartnerEmployee(id: %1, email: %2, phone: %3, accessType: %4)")
      .arg(QString::number(id), email, phone, accessType.toString());
}

QString InvitePartnerEmployeeFormData::toString() const {
  return QStringLiteral("InvitePartnerEmployeeFormData(email: %1, phone: %2, accessType: %3)")
      .arg(email, phone, accessType.toString());
}

PartnerEmployee PartnerEmployeeCodec::decode(const Json& input) const {
  PartnerEmployee employee;
  employee.id = employeeInteger(input, "user_id", input);
  employee.email = employeeText(input, "email", input);
  employee.phone = employeeText(input, "phone", input);
  // Only the presence of "role" is checked here. If it is a text or null, the next read fails,
  // because employeeMember() wants an object.
  const Json& role = employeeMember(input, "role", input);
  employee.accessType.id = employeeInteger(role, "id", input);
  employee.accessType.name = employeeText(role, "name", input);
  return employee;
}

Json PartnerEmployeeCodec::encode(const PartnerEmployee& employee) const {
  Json out = Json::object();
  out["user_id"] = employee.id;
  out["email"] = json::utf8(employee.email);
  out["phone"] = json::utf8(employee.phone);
  Json role = Json::object();
  role["id"] = employee.accessType.id;
  role["name"] = json::utf8(employee.accessType.name);
  out["role"] = std::move(role);
  return out;
}

// Keeps the order of the employees; an empty list gives "[]".
QString partnerEmployeeListText(const std::vector<PartnerEmployee>& employees) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(employees.size()));
  for (const PartnerEmployee& employee : employees) parts << employee.toString();
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}
