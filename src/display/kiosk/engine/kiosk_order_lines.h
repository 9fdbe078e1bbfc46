#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_menu.h"
#include "data/models/s_modifier.h"
#include "data/models/s_nds_type.h"
#include "display/kiosk/engine/kiosk_menu_selected_events.h"

// How the kiosk builds its order lines, tax rows and menu rows. Lines are
// priced only by the totals calculation; the amounts here are its starting
// values.
namespace KioskBlocUtils {

// Where a line's tax and fee types came from decides its amounts.
enum class TaxRule {
  itemOwn,         // an item line, from the item's own types
  defaults,        // an item or recommended-item line, from the default types
  recommendedOwn,  // a recommended-item line, from the item's own types
  modifier,        // a modifier line: amount = modifier price x value / 100
};

// Each row takes a fresh id of `newId`.
std::vector<TOrderTax> taxRows(const std::vector<SNDSType>& types, TaxRule rule, const QString& lineId,
                               const QString& orderId, const std::function<QString()>& newId,
                               double modifierPrice = 0);

struct ItemLineArgs {
  QString id;
  QString orderId;
  double quantity = 1;
  QString note;
  std::vector<TOrderTax> taxes;
  std::optional<QString> modifierId;
  std::vector<TOrder> modifiers;
};
TOrder itemLine(const SItem& item, ItemLineArgs args);

// A modifier line of the card: its price is the modifier's plus its group's.
TOrder modifierLine(const SModifier& modifier, const QString& id, std::vector<TOrderTax> taxes);

// Each chosen line's item id and its quantity as a decimal ("1.0"), in order.
QString modifierSignature(const std::vector<TOrder>& modifierLines);

// A menu as a top-level category row.
SItem menuCategory(const SMenu& menu);

// A live stop-list row with stock below 1.
bool isSoldOut(const SItem& item);

// A whole number, 0 for "null", absent or anything else.
int sortIndex(const QString& text);
// A number, none when absent or not a number.
std::optional<double> number(const QString& text);
// A whole number as the card's required-choice rule reads it: "1.0" is not one.
int wholeNumber(const QString& text);

// Groups by `groupname` in order of first appearance, leaving out the
// modifiers without one.
GroupedModifiers groupByName(const std::vector<SModifier>& modifiers);

// Required groups first, then by the sort index of the group row of the same
// name; equal indices keep that order. The lists inside are sorted by their
// modifiers' sort index.
GroupedModifiers sortModifiers(GroupedModifiers grouped, const std::vector<SModifier>& groupRows);

// The modifiers the card starts with chosen, in posting order (a modifier may
// come twice). Throws std::invalid_argument for a default modifier whose
// group maximum is not a number.
std::vector<SModifier> preselectedModifiers(const GroupedModifiers& grouped);

}  // namespace KioskBlocUtils
