#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

enum class NdsType { tax, fee };

// One tax or fee type of `s_nds_type`.
struct SNDSType {
  QString id;
  QString name;
  double value = 0;
  NdsType type = NdsType::tax;
  QString included;
  QString isDefault;
  std::optional<QString> guid;
  std::optional<QString> idout;
  std::optional<QString> isGroup;
  std::optional<QString> numInFR;
  std::optional<QString> updatedAt;
  std::optional<QString> markDeleted;
  std::optional<QString> dtedit;
  std::optional<QString> extra;

  static constexpr const char* table = "s_nds_type";

  static QString storedCode(NdsType type) { return type == NdsType::tax ? QStringLiteral("0") : QStringLiteral("1"); }
  // Fails when `extra` is present and not text.
  static SNDSType fromJson(const Json& row);
  Json toJson() const;

  bool operator==(const SNDSType&) const = default;
};

// A link of a type to an item or a catalog (`t_tax`).
struct TTax {
  QString id;
  QString itemid;
  QString idtax;

  static TTax fromJson(const Json& row);
};
