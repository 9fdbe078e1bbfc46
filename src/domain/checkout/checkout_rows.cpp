/*
 * Finds, merges and converts the order rows that the checkout handlers pass around. The functions
 * keep no state: the merging ones change the caller's stored rows in place, the others build new
 * values. Matching goes by key name, tax id or line id, so the results depend on those ids being
 * consistent within one order.
 */
#include "domain/checkout/checkout_rows.h"

#include <QSet>

#include <algorithm>

#include "domain/order/line_list_operations.h"
#include "domain/order/order_rows.h"

std::optional<RTableDetail> CheckoutRows::live(const std::vector<RTableDetail>& details,
                                               const QString& keyName) {
  for (const RTableDetail& detail : details) {
    if (detail.key_name == keyName && detail.mark_deleted == QStringLiteral("0")) return detail;
  }
  return std::nullopt;
}

void CheckoutRows::mergeTaxRows(std::vector<TOrderTax>& stored, const std::vector<TOrderTax>& calculated) {
  OrderRows::mergeCalculatedRows(stored, calculated);
}

void CheckoutRows::keepGratuityRow(std::vector<TOrderTax>& stored, const TOrderTax& calculated,
                                   const QString& taxId) {
  const auto held =
      std::find_if(stored.begin(), stored.end(), [&](const TOrderTax& row) { return row.tax_id == taxId; });
  if (held == stored.end()) {
    stored.push_back(calculated);
    return;
  }
  // An equal amount other than 0 leaves the stored row untouched, its percent included: 5.00
  // stored at 18% stays at 18% when 5.00 is calculated at 20%. A calculated 0 still brings its
  // percent along.
  if (held->fee_amount != calculated.fee_amount || calculated.fee_amount == 0) {
    held->fee_amount = calculated.fee_amount;
    held->fee_percent = calculated.fee_percent;
  }
}

Json CheckoutRows::detailMap(const RTableDetail& detail) {
  return Json{{"id", json::utf8(detail.id)},
              {"table_name", json::utf8(detail.table_name)},
              {"table_row_id", json::utf8(detail.table_row_id)},
              {"key_name", json::utf8(detail.key_name)},
              {"key_value", json::utf8(detail.key_value)},
              {"dtedit", json::utf8(detail.dtedit)},
              {"mark_deleted", json::utf8(detail.mark_deleted)}};
}

std::vector<Json> CheckoutRows::taxMaps(const std::vector<TOrderTax>& taxes) {
  std::vector<Json> maps;
  maps.reserve(taxes.size());
  for (const TOrderTax& tax : taxes) maps.push_back(tax.toJsonWithID());
  return maps;
}

std::vector<TOrder> CheckoutRows::selectedAsShown(const std::vector<TOrder>& flat,
                                                  const std::vector<TOrder>& shown) {
  QSet<QString> selected;
  for (const TOrder& line : shown) {
    if (line.isSelected) selected.insert(line.id);
  }
  std::vector<TOrder> lines;
  for (const TOrder& entry : flat) {
    // Only rows with parent "0" become lines of the result; modifier rows reach it solely through
    // their line.
    if (entry.parentid != QStringLiteral("0")) continue;
    TOrder line = entry;
    // Overwrites whatever selection the flat row held; a line that is not among the shown ones
    // ends up unselected.
    line.isSelected = selected.contains(line.id);
    // Modifiers already attached are kept as they are, since collecting them again from the flat
    // rows would double them.
    if (line.modifiers.empty()) {
      for (const TOrder& modifier : flat) {
        if (modifier.parentid == line.id && modifier.id != line.id) line.modifiers.push_back(modifier);
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
