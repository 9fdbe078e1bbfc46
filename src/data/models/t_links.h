#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"

// A link of a catalogue item to a printer (`t_items_printers`); `is_active`
// "0" switches the link off without removing it.
struct TItemPrinter {
  std::optional<QString> id;
  std::optional<QString> guid;
  std::optional<QString> idout;
  std::optional<QString> idlink;
  std::optional<QString> parentid;
  std::optional<QString> isgroup;
  std::optional<QString> name;
  std::optional<QString> sItemsId;
  std::optional<QString> sPrintersId;
  std::optional<QString> dtedit;
  std::optional<QString> markDeleted;
  std::optional<QString> isActive;

  static constexpr const char* table = "t_items_printers";

  static TItemPrinter fromJson(const Json& row);
  Json toJson() const;
};

struct TItemPrinters {
  std::vector<TItemPrinter> list;
};

// A tax charged on a fee (`t_tax_relations`).
struct TTaxRelations {
  QString id;
  QString srcTaxFeeId;
  QString appliedTaxId;
  QString dtedit;
  std::optional<QString> markDeleted;

  static constexpr const char* table = "t_tax_relations";

  static TTaxRelations fromJson(const Json& row);
  // `dtedit` is always written as "now()".
  Json toJson() const;
};
