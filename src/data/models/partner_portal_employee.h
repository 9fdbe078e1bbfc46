#pragma once

#include <QString>

#include <vector>

#include "core/json/json.h"
#include "data/models/partner_portal_access_type.h"

// A person of the partner's own staff with access to the portal: the back
// office's user id, the e-mail and phone as it keeps them, and the one
// access type the person holds.
struct PartnerEmployee {
  qint64 id = 0;  // "user_id"
  QString email;
  QString phone;
  PartnerAccessType accessType;  // "role"

  QString toString() const;
};

// What an invitation sends: the person's e-mail and phone (as masked) and
// the access type chosen for them.
struct InvitePartnerEmployeeFormData {
  QString email;
  QString phone;
  PartnerAccessType accessType;

  QString toString() const;
};

// Reads an employee only when "user_id" is a JSON integer, "email" and
// "phone" texts and "role" an object with an integer "id" and a text
// "name"; other keys are ignored. Anything else throws
// std::invalid_argument "Invalid json format: " with the whole object.
class PartnerEmployeeCodec {
 public:
  PartnerEmployee decode(const Json& input) const;
  Json encode(const PartnerEmployee& employee) const;
};

QString partnerEmployeeListText(const std::vector<PartnerEmployee>& employees);
