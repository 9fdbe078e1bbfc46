#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "core/json/json.h"

// The records of a partner's access types (the roles of its own employees)
// and of their permission trees, with the readers and writers of the
// back office's JSON.

// An access-type id, apart from the other ids of the portal.
struct PartnerAccessTypeId {
  qint64 value = 0;
  bool operator==(const PartnerAccessTypeId&) const = default;
};

// One access type as the catalogue lists it.
struct PartnerAccessType {
  qint64 id = 0;
  QString name;
  QString toString() const;
};

// One permission of a group: whether the access type allows it.
struct PartnerAccessValue {
  qint64 id = 0;
  QString name;
  QString key;  // "permission_key"
  bool value = false;  // "allow"

  PartnerAccessValue updatedValue(bool allowed) const { return {id, name, key, allowed}; }
  QString toString() const;
};

// One group of the permission tree ("children" holds its accesses). The
// lists are shared, never changed: an edit makes a new group.
struct PartnerAccessGroup {
  qint64 id = 0;
  QString name;
  std::shared_ptr<const std::vector<PartnerAccessValue>> accesses =
      std::make_shared<const std::vector<PartnerAccessValue>>();

  PartnerAccessGroup updatedAccesses(std::vector<PartnerAccessValue> values) const {
    return {id, name, std::make_shared<const std::vector<PartnerAccessValue>>(std::move(values))};
  }
  // The header switch: true when every access is allowed (at least one),
  // false when none is or there are none, none when mixed.
  std::optional<bool> generalValue() const;
  QString toString() const;
};

using PartnerAccessGroups = std::vector<PartnerAccessGroup>;

// An access type with its whole permission tree.
struct PartnerAccessTypeProfile {
  PartnerAccessType type;
  PartnerAccessGroups groups;

  qint64 id() const { return type.id; }
  QString toString() const;
};

// What a copy starts from: the source's switches and its name with " copy".
struct PartnerAccessTypeCopy {
  PartnerAccessGroups groups;
  QString name;
};

// The permission catalogue: every permission there is, without a switch.
// Ids are read from any JSON number and truncated. A missing key or another
// JSON type throws std::runtime_error.
struct PartnerAccessDto {
  qint64 id = 0;
  QString name;
  QString permissionKey;

  static PartnerAccessDto fromJson(const Json& json);
  Json toJson() const;
};

struct PartnerAccessGroupDto {
  qint64 id = 0;
  QString name;
  std::vector<PartnerAccessDto> children;

  static PartnerAccessGroupDto fromJson(const Json& json);
  Json toJson() const;
};

// The codecs of a role's tree and of its catalogue entry are stricter: ids
// must be JSON integers and "allow" a boolean. A broken object throws
// std::invalid_argument "Invalid json format: " with the whole object; an
// element of "children" that is no object throws std::runtime_error.
class PartnerAccessValueCodec {
 public:
  PartnerAccessValue decode(const Json& input) const;
  Json encode(const PartnerAccessValue& value) const;
};

class PartnerAccessGroupCodec {
 public:
  explicit PartnerAccessGroupCodec(PartnerAccessValueCodec values = {}) : values_(values) {}
  PartnerAccessGroup decode(const Json& input) const;
  Json encode(const PartnerAccessGroup& group) const;

 private:
  PartnerAccessValueCodec values_;
};

// Reads {"id", "name"} and ignores any other key.
class PartnerAccessTypeConverter {
 public:
  PartnerAccessType decode(const Json& input) const;
};

QString partnerAccessListText(const PartnerAccessGroups& groups);
QString partnerAccessListText(const std::vector<PartnerAccessType>& types);
