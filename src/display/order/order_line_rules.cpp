/*
 * Works out, from an order line's values and a few flags, which keys the line offers, whether a
 * tap is refused, and the texts its view shows. Nothing here changes the line or keeps state
 * between calls, so a result holds only for the values passed in. Key visibility, refusal and
 * access right are separate answers: a key shown by lineKeys can still be refused by plusRefusal,
 * minusRefusal or removeRefusal, and the caller has to ask each one. Refusals leave as
 * untranslated message keys, while taxChips looks its titles up itself.
 */
#include "display/order/order_line_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/rights/application_rights.h"

namespace {

const QString kLineWarningTitle = QStringLiteral("orderListLabelsVoidItemsTitle");


}  // namespace

namespace OrderLineRules {

// A disabled line, meaning a stored one, loses plus and the modifier editor and keeps its remove
// key only with the removeItems right. The note key depends on printed instead, so it goes once
// the line has been printed. The trash condition has to stay in step with removeKeyRight, which
// picks the right to ask for from the same two facts.
LineKeys lineKeys(const TOrder& line, const LineRights& rights, DOrderType orderKind) {
  LineKeys keys;
  keys.printPriority = rights.cookingPriority && orderKind != DOrderType::quickOrder;
  keys.modifierEditor = !line.isDisabled && line.showModifiers;
  keys.discount = rights.changeDiscount;
  keys.note = line.printed == 0 && rights.note;
  keys.plus = !line.isDisabled;
  keys.remove = !line.isDisabled || rights.removeItems;
  keys.removeIsTrash = line.isDisabled || line.quantity <= 1;
  return keys;
}

// The discount is tested ahead of the stock, so a discounted line that is also sold out reports
// the discount. A line without a stock figure is not limited.
std::optional<QString> plusRefusal(const TOrder& line) {
  if (line.discountamount != 0) return QStringLiteral("tableServiceNoIncrementWithDiscount");
  // A stock below 0 reads as none left.
  if (line.stockQuantity && *line.stockQuantity <= 0) return QStringLiteral("tableServiceNoAddOutOfStock");
  return std::nullopt;
}

std::optional<QString> minusRefusal(const TOrder& line) {
  if (line.discountamount != 0 && line.discountpercent != 0) {
    return QStringLiteral("tableServiceNoDecrementWithDiscount");
  }
  // The quantity test also keeps the division below from dividing by zero. With a worth of 30 for
  // 3 pieces, 20 is left after lowering: a fixed discount of 20 passes and 25 is refused. At
  // quantity 1 nothing is left, so any positive amount is refused.
  if (line.discountamount != 0 && line.quantity > 0) {
    // A fixed amount stays on the line: it may not come to exceed what the
    // line is worth once lowered.
    const double left = line.sumWithModifiers / line.quantity * (line.quantity - 1);
    if (line.discountamount > left) return QStringLiteral("tableServiceNoDecrementWithDiscount");
  }
  return std::nullopt;
}

std::optional<QString> removeRefusal(const TOrder& line) {
  if (line.discountamount != 0) return QStringLiteral("tableServiceApplyDeleteDiscountItem");
  return std::nullopt;
}

const ApplicationRightModel* removeKeyRight(const TOrder& line, bool doubleTap) {
  // Tested first, so a double tap on a stored line still asks for the stored line's right. The
  // pointer refers to a shared ApplicationRights entry that the caller must not delete; null means
  // no right is asked.
  if (line.isDisabled) return &ApplicationRights::posOrderAllowRemoveItems;
  if (doubleTap || line.quantity <= 1) return &ApplicationRights::posOrderAllowCancelItems;
  return nullptr;
}

QString delayText(qint64 printPriority) { return printPriority >= 1 ? QString::number(printPriority) : QString(); }

std::optional<qint64> delayTap(qint64 printPriority) {
  if (printPriority >= 1) return 0;
  return std::nullopt;
}

// Pressing the other key switches directly: from -1, the -2 key gives -2 without passing through
// 0.
qint64 toggledPriority(qint64 current, qint64 key) { return current == key ? 0 : key; }

QuantityEntry quantityEntered(const TOrder& line, double entered) {
  // Without a stock figure the limit is infinite, so both comparisons with it hold for any finite
  // entry.
  const double limit = line.stockQuantity ? *line.stockQuantity : std::numeric_limits<double>::infinity();
  if (entered > line.quantity && entered < limit) {
    return {QuantityEntry::Kind::increment, entered - line.quantity};
  }
  if (entered < line.quantity && limit > 0) {
    // A weighed line lowers by the exact difference; a counted one by whole
    // pieces, and a difference below one piece lowers nothing.
    const double count = line.isWeight ? line.quantity - entered : std::floor(line.quantity - entered);
    // A counted line going from 3 to 2.5 floors 0.5 to 0 and stays as it is; a weighed line is
    // lowered by 0.5.
    if (count <= 0) return {};
    return {QuantityEntry::Kind::decrement, count};
  }
  if (entered == 0) return {QuantityEntry::Kind::askRemove, 0};
  return {};
}

// The first matching refusal wins, so the order of the tests decides which message is seen when
// several apply. The count is asked for only above quantity 1.
VoidStart voidStart(const TOrder& line, bool mayRemove, bool orderChanged, bool hasPayments) {
  if (!mayRemove) return {VoidStart::Kind::refused, QString(), QStringLiteral("tableServiceNoAccess")};
  if (hasPayments) {
    return {VoidStart::Kind::refused, QStringLiteral("orderOrderScreenOrderItemVoid"),
            QStringLiteral("orderOrderScreenActionsVoidAllRefund")};
  }
  if (orderChanged) {
    return {VoidStart::Kind::refused, QStringLiteral("tableServiceSaveChangesInOrder"),
            QStringLiteral("tableServiceOrderIsNotSaved")};
  }
  if (line.discountamount != 0) {
    return {VoidStart::Kind::refused, kLineWarningTitle, QStringLiteral("tableServiceApplyDeleteDiscountItem")};
  }
  if (line.quantity <= 1) return {VoidStart::Kind::confirmOne, QString(), QString()};
  return {VoidStart::Kind::askCount, QString(), QString()};
}

std::optional<QString> voidCountError(const QString& text, double quantity) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("orderLineVoidCountEmpty");
  bool ok = false;
  const double count = trimmed.toDouble(&ok);
  // Text that is not a number gets the same message as zero or a negative count.
  if (!ok || count <= 0) return QStringLiteral("orderLineVoidCountZero");
  if (count > quantity) return QStringLiteral("orderLineVoidCountTooMany");
  // The void removes whole pieces: a fraction would read as no count at all
  // and void the whole line.
  if (count != std::floor(count)) return QStringLiteral("orderLineVoidCountWhole");
  return std::nullopt;
}

bool asksWasteOrSave(const TOrder& line, bool countedItem) { return line.printed != 0 && countedItem; }

QString cashPriceText(const QString& cardPrice, double factor) {
  bool ok = false;
  const double card = cardPrice.trimmed().toDouble(&ok);
  // A card price of 30 with a factor of 1.5 gives 20. Unreadable text or a factor of 0 gives 0
  // rather than a division by zero.
  const double cash = ok && factor != 0 ? card / factor : 0;
  return DecimalExtension::correctDecimal(DecimalExtension::correct(cash));
}

qint64 printPriorityMinutes(const QString& text) {
  bool ok = false;
  const qint64 minutes = text.trimmed().toLongLong(&ok);
  return ok ? minutes : 0;
}

DiscountStart discountStart(const TOrder& line) {
  // Tested before isDiscountOn, so a line worth nothing reports zeroPrice even when discounts are
  // off for it.
  if (line.sumWithModifiers <= 0) return DiscountStart::zeroPrice;
  return line.isDiscountOn ? DiscountStart::dialog : DiscountStart::notDiscountable;
}

QString headerName(const TOrder& line) {
  if (line.note.isEmpty()) return line.name;
  return line.name + QStringLiteral(" (") + line.note + QLatin1Char(')');
}

std::vector<ModifierChip> modifierChips(const TOrder& line, DecimalExtension::MarkedAmounts* prices) {
  std::vector<ModifierChip> chips;
  chips.reserve(line.modifiers.size());
  for (const TOrder& modifier : line.modifiers) {
    // A modifier taken off the line stays in its list at 0.
    if (modifier.quantity == 0) continue;
    ModifierChip chip;
    chip.text = modifier.name;
    if (modifier.price != 0) {
      // The count goes in front only for priced modifiers; a free one with a unit quantity of 2
      // shows its bare name.
      if (modifier.unit_quantity > 1) chip.text = json::doubleText(modifier.unit_quantity) + QStringLiteral("* ") + chip.text;
      chip.price = prices ? (*prices)(modifier.price) : DecimalExtension::correctWithMark(modifier.price);
    }
    chips.push_back(std::move(chip));
  }
  return chips;
}

QStringList taxChips(const TOrder& line) {
  // Most lines carry no discount: its title is looked up for those that do.
  QString discount;
  const bool calculated = line.discountAmountCalc > 0 && !line.modifiers.empty();
  // This condition must cover each discount chip below, or that chip would appear without its
  // title.
  if (line.discountpercent != 0 || line.discountamount != 0 || calculated)
    discount = AppLocalizations::instance().text(u"orderOrderScreenActionsDiscountTitle");
  QStringList chips;
  if (line.discountpercent != 0) chips << discount + QStringLiteral(" % ") + json::doubleText(line.discountpercent);
  if (line.discountamount != 0) chips << discount + QLatin1Char(' ') + DecimalExtension::correctWithMark(line.discountamount);
  if (calculated) {
    chips << discount + QLatin1Char(' ') + DecimalExtension::correctWithMark(line.discountAmountCalc);
  }
  for (const TOrderTax& tax : line.t_order_tax) {
    if (tax.mark_deleted != QLatin1String("0") || !tax.showTax) continue;
    // A fee percent other than 0 takes precedence over the tax percent; a missing or zero one
    // falls back to it.
    const double percent = tax.fee_percent && *tax.fee_percent != 0 ? *tax.fee_percent : tax.tax_percent;
    chips << tax.name.value_or(QString()) + (tax.included == QLatin1String("0") ? QStringLiteral(" +") : QStringLiteral(" -")) +
                 QLatin1Char('%') + json::doubleText(percent);
  }
  if (line.servicepercent != 0) {
    chips << AppLocalizations::instance().text(u"orderLineServiceCharge") + QString::number(line.servicepercent, 'f', 2);
  }
  return chips;
}

bool editMark(const TOrder& line, const std::vector<RTableDetail>& auditRows, bool mayViewPriceChange) {
  if (!mayViewPriceChange) return false;
  // A row marked deleted no longer stands for the line's price.
  return std::any_of(auditRows.begin(), auditRows.end(), [&](const RTableDetail& row) {
    return row.key_name == QLatin1String("custom_price") && row.table_row_id == line.id &&
           row.mark_deleted != QLatin1String("1");
  });
}

std::vector<DOrderType> offeredOrderKinds() {
  return {DOrderType::tableService, DOrderType::quickOrder, DOrderType::togo};
}

// The result is a position in offeredOrderKinds, not the enum's value, so it must be read against
// that same list.
std::optional<int> preselectedOrderKind(DOrderType current) {
  const std::vector<DOrderType> kinds = offeredOrderKinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == current) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace OrderLineRules
