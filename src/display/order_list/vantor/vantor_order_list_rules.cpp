/*
 * Turns order entries, order lines and window sizes into plain values for the order list screen:
 * texts, positions, rows and button lists. Nothing is kept between calls, but the texts and
 * currency marks come from the shared localization and money settings at the moment of the call,
 * so a result made earlier does not follow a later change there. Entries are handed on as
 * positions into the caller's list rather than as copies, so such a result is good only for the
 * list it was computed from. Panel rows, totals and buttons are each worked out separately from
 * the order's stored records.
 */
#include "display/order_list/vantor/vantor_order_list_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "domain/order/order_figures.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operations.h"

namespace {

QString vantorListText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// A position past the end of the counts gives an empty text, so a tab label without a count keeps
// its brackets: "Open ()".
QString vantorListCount(const std::vector<int>& counts, size_t position) {
  if (position >= counts.size()) return QString();
  return QString::number(counts[position]);
}

// The creation time as a sort key: seconds on one scale, none when the
// text is no date and time. The stored form "yyyy-MM-dd HH:mm:ss" is read
// by hand: a sort reads thousands of them.
std::optional<qint64> vantorListCreated(const QString& text) {
  // The length is tested first, so the fixed indexes here and in the digit reader stay inside the
  // text. Any other shape, such as one with a "T" between date and time, goes on to the ISO parser
  // below.
  if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':' &&
      text[16] == u':') {
    const auto number = [&](int from, int length) {
      int value = 0;
      for (int i = from; i < from + length; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
      }
      return value;
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (day.isValid() && QTime::isValid(hour, minute, second)) {
      // Julian day times 86400 plus the seconds of the day: 09:30:00 adds 34200. The day count is
      // 64-bit, so the product does not overflow an int.
      return day.toJulianDay() * 86400 + hour * 3600 + minute * 60 + second;
    }
    // A text of the stored shape with an impossible date or time, such as February 30, ends here
    // and is not tried as ISO.
    return std::nullopt;
  }
  const QDateTime at = QDateTime::fromString(text, Qt::ISODate);
  if (!at.isValid()) return std::nullopt;
  // The same scale as the hand-read form, so keys from both branches compare directly. The date
  // and clock time are taken as written, with no conversion between time zones, and fractions of a
  // second are dropped.
  return QDate(at.date()).toJulianDay() * 86400 + at.time().msecsSinceStartOfDay() / 1000;
}

// The whole text has to be a number once the blanks around it are trimmed: " 12 " reads as 12,
// while "12A", an empty text and a missing number give none.
std::optional<qint64> vantorListCheckNumber(const std::optional<QString>& idout) {
  if (!idout) return std::nullopt;
  bool ok = false;
  const qint64 number = idout->trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return number;
}

QString vantorListFirstUpper(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

}  // namespace

namespace VantorOrderListRules {

// The positions 0, 1 and 2 are also the indexes into the counts, so the order here must match the
// order of the counts. Upper-casing is applied to the localized names, before the count is added.
std::array<QString, 3> tabLabels(const std::vector<int>& counts) {
  const auto label = [&](const QString& name, size_t position) {
    return name + QStringLiteral(" (") + vantorListCount(counts, position) + QLatin1Char(')');
  };
  return {label(vantorListText(u"orderListContentOpen"), 0),
          label(vantorListText(u"orderListContentPendingTips").toUpper(), 1),
          label(vantorListFirstUpper(vantorListText(u"orderListContentClosed")), 2)};
}

// Five cards give (0,1), (2,3), (4,-1); on a narrow window three cards give (0,-1), (1,-1),
// (2,-1). A count of zero gives no rows.
std::vector<std::pair<int, int>> cardRows(int count, bool narrow) {
  std::vector<std::pair<int, int>> rows;
  if (narrow) {
    for (int i = 0; i < count; ++i) rows.emplace_back(i, -1);
    return rows;
  }
  for (int i = 0; i < count; i += 2) rows.emplace_back(i, i + 1 < count ? i + 1 : -1);
  return rows;
}

// The labels follow the order of Sort without its leading none: the label at position 0 belongs to
// the value 1, checkNumber. A sort added to one has to be added at the same place in the other.
QStringList sortTypes() {
  return {vantorListText(u"vantorListSortCheckNumber"), vantorListText(u"vantorListSortMostRecent"),
          vantorListText(u"vantorListSortOldest"), vantorListText(u"vantorListSortAmountDue")};
}

QStringList orderTypeKeys() {
  QStringList keys;
  for (DOrderType type : {DOrderType::allTypes, DOrderType::tableService, DOrderType::togo, DOrderType::delivery,
                          DOrderType::pickUp, DOrderType::quickOrder, DOrderType::kiosk}) {
    keys << DOrderTypes::key(type);
  }
  return keys;
}

// Filters first and sorts what is left, so sort keys are read only for entries that stay. The
// result holds positions into `entries`, not into `shown`.
std::vector<size_t> applySortAndFilter(const std::vector<SOrderList>& entries, const std::vector<size_t>& shown,
                                       Sort sort, const QStringList& chosenTypes) {
  std::vector<size_t> kept;
  kept.reserve(shown.size());
  // No kind chosen keeps every kind, as "all_types" does: a sort alone must
  // not empty the list.
  const bool everyKind = chosenTypes.isEmpty() || chosenTypes.contains(QStringLiteral("all_types"));
  // The chosen keys are compared once per kind here, so each entry below costs one array lookup
  // instead of a text search. The enum value is the index and is not range-checked there: the size
  // 7 has to cover every order kind.
  std::array<bool, 7> keptKind{};
  for (int kind = 0; kind < 7; ++kind) {
    keptKind[static_cast<size_t>(kind)] =
        everyKind || chosenTypes.contains(DOrderTypes::key(static_cast<DOrderType>(kind)));
  }
  for (size_t position : shown) {
    // Positions beyond the list are dropped, so a `shown` made for a longer list cannot index
    // outside this one.
    if (position >= entries.size()) continue;
    if (keptKind[static_cast<size_t>(entries[position].aOrder.dOrder.order_type)]) kept.push_back(position);
  }
  // Without a sort the kept entries stay in the order of `shown`.
  if (sort == Sort::none) return kept;
  // Each key read once; an unreadable one sorts last in either direction.
  struct Keyed {
    size_t position;
    bool readable;
    double key;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(kept.size());
  for (size_t position : kept) {
    const DOrder& header = entries[position].aOrder.dOrder;
    Keyed k{position, true, 0};
    switch (sort) {
      case Sort::checkNumber: {
        const std::optional<qint64> number = vantorListCheckNumber(header.idout);
        k.readable = number.has_value();
        k.key = number ? static_cast<double>(*number) : 0;
        break;
      }
      case Sort::mostRecent:
      case Sort::oldest: {
        const std::optional<qint64> created = vantorListCreated(header.creationdt);
        k.readable = created.has_value();
        const double at = created ? static_cast<double>(*created) : 0;
        // Negating the time puts the newest first while the comparison stays ascending, so one
        // comparator serves every sort.
        k.key = sort == Sort::mostRecent ? -at : at;
        break;
      }
      // Smallest total first. The key is the order's full total, with no payments taken off, and
      // it always counts as readable.
      case Sort::amountDue:
        k.key = header.totalsum;
        break;
      case Sort::none:
        break;
    }
    keyed.push_back(k);
  }
  // Readable keys come before unreadable ones, and two unreadable ones count as equal, which keeps
  // the ordering consistent and leaves them as they stood. Check numbers 7, "x", 3 come out as 3,
  // 7, "x".
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.readable != b.readable) return a.readable;
    return a.readable && a.key < b.key;
  });
  // Each kept position produced exactly one key, so the sorted positions fit back into the same
  // vector.
  for (size_t i = 0; i < keyed.size(); ++i) kept[i] = keyed[i].position;
  return kept;
}

// A window 935 high gives 0.4, one 748 high gives 187 / 935 + 0.4 = 0.6, and from 374 downwards
// the share is held at 1, the full height.
double sheetHeightFraction(double height) {
  const double fraction = std::clamp((935.0 - height) / 935.0 + 0.4, 0.0, 1.0);
  // The formula reaches nothing on a window this tall: the sheet keeps a
  // height it can be used at.
  if (height >= 1309) return std::max(fraction, 0.3);
  return fraction;
}

// The order of the tests matters: a line that is both printed and disabled shows as sent.
LineTone lineTone(const TOrder& line) {
  if (line.printed != 0) return LineTone::sent;
  if (line.isDisabled) return LineTone::disabled;
  return LineTone::plain;
}

double modifierAmount(const TOrder& modifier) { return DecimalExtension::correct(modifier.price * modifier.quantity); }

// A line's amount is its stored sum, while a modifier's is computed from price and quantity. The
// rows come in two passes, printed groups and then unsent lines, so grouping must leave out lines
// whose `printed` is 0 or they would appear twice.
std::vector<PanelLine> panelLines(const std::vector<TOrder>& lines) {
  std::vector<PanelLine> rows;
  const auto add = [&rows](const TOrder& line) {
    const LineTone tone = lineTone(line);
    rows.push_back({LineKind::line, tone,
                    DecimalExtension::formatQuantityInt(line.quantity) + QStringLiteral(" x ") + line.name,
                    DecimalExtension::correctWithMark(line.sum)});
    // Modifiers take the tone of their line, whatever their own flags say, so a line and its
    // modifiers are shaded as one block.
    for (const TOrder& modifier : line.modifiers) {
      rows.push_back({LineKind::modifier, tone,
                      QString::number(static_cast<qint64>(modifier.quantity)) + QStringLiteral("x ") + modifier.name,
                      DecimalExtension::correctWithMark(modifierAmount(modifier))});
    }
  };
  for (const auto& [time, group] : OrderListEntries::groupByPrintTime(lines)) {
    for (const TOrder& line : group) add(line);
    // Drops the last three characters, turning "14:05:30" into "14:05". The minimum is needed
    // because chopping more characters than the text has is not allowed.
    rows.push_back({LineKind::sent, LineTone::sent,
                    AppLocalizations::instance().format(u"vantorListSent", {{QStringLiteral("time"), time.chopped(std::min<qsizetype>(3, time.size()))}}),
                    QString()});
  }
  // Unsent lines keep their given order and get no label after them.
  for (const TOrder& line : lines) {
    if (line.printed == 0) add(line);
  }
  return rows;
}

// The header's flag is tested before the status: a header with `closed` "0" gets only Update, even
// if the status says otherwise. With `closed` "1", pending tips and one payment row, the result is
// all four standing buttons plus Adjust tips.
std::vector<FooterButton> footerButtons(const AOrder& order, OrderStatusType status) {
  const DOrder& header = order.dOrder;
  if (header.closed == QLatin1String("0")) return {FooterButton::update};
  if (status == OrderStatusType::closed) {
    if (!header.idout || header.idout->isEmpty()) return {};
    return {FooterButton::review};
  }
  std::vector<FooterButton> buttons{FooterButton::reopen, FooterButton::refund, FooterButton::voidOrder,
                                    FooterButton::reprint};
  if (!order.tOrderPriceTypes.empty()) buttons.push_back(FooterButton::adjustTips);
  return buttons;
}

QString footerButtonText(FooterButton button) {
  switch (button) {
    case FooterButton::update: return vantorListText(u"vantorListUpdate");
    case FooterButton::review: return vantorListText(u"vantorListReview");
    case FooterButton::reopen: return vantorListText(u"vantorListReopen");
    case FooterButton::refund: return vantorListText(u"vantorListRefund");
    case FooterButton::voidOrder: return vantorListText(u"vantorListVoid");
    case FooterButton::reprint: return vantorListText(u"vantorListReprint");
    case FooterButton::adjustTips: return vantorListText(u"vantorListAdjustTips");
  }
  return QString();
}

// Parsing only decides whether the stamp is a time; the text shown is the trimmed stamp itself,
// not a reformatted date.
QString closedText(const QString& dtclose) {
  const QString stamp = dtclose.trimmed();
  const bool readable = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid() ||
                        QDateTime::fromString(stamp, Qt::ISODate).isValid();
  if (!readable) return vantorListText(u"vantorListClosed");
  return AppLocalizations::instance().format(u"vantorListClosedAt", {{QStringLiteral("time"), stamp}});
}

// The amount for an open entry is the full total, without regard to payment rows. With pending
// tips only the currency mark is filled in.
std::optional<QString> payText(const AOrder& order, OrderStatusType status) {
  switch (status) {
    case OrderStatusType::closed: return std::nullopt;
    case OrderStatusType::pendingTips:
      return AppLocalizations::instance().format(u"vantorListPayTips",
                                                 {{QStringLiteral("mark"), MoneySettings::currentSymbol()}});
    case OrderStatusType::open:
      return AppLocalizations::instance().format(
          u"vantorListPay", {{QStringLiteral("amount"), DecimalExtension::correctWithMark(order.dOrder.totalsum)}});
  }
  return std::nullopt;
}

namespace {

// Each tax row of the lines and their modifiers, in order, with the line or
// modifier it taxes.
template <typename F>
void vantorEachTaxRow(const std::vector<TOrder>& lines, F f) {
  for (const TOrder& line : lines) {
    // A line voided in full is shown without its void line: it charges nothing.
    if (line.isVoided) continue;
    // Each tax is passed with the record that carries it, so a modifier's share is later taken
    // from the modifier's own price and not from its line's.
    for (const TOrderTax& tax : line.t_order_tax) f(line, tax);
    for (const TOrder& modifier : line.modifiers) {
      for (const TOrderTax& tax : modifier.t_order_tax) f(modifier, tax);
    }
  }
}

bool vantorTaxIncluded(const TOrderTax& tax) {
  return tax.included == QLatin1String("1");
}

}  // namespace

// Subtotal, fees, discount and total are the header's stored figures, while included taxes and the
// balance are computed here. A total of 50 with payments of 30 and one without an amount leaves
// 20; payments above the total give a negative balance, which is shown as it is.
std::vector<std::pair<QString, QString>> totals(const AOrder& order, const std::vector<TOrder>& lines) {
  const DOrder& header = order.dOrder;
  double paid = 0;
  for (const TOrderPriceType& payment : order.tOrderPriceTypes) paid += payment.sum.value_or(0);
  // The included taxes by the label the checkout gives them ("VAT (10.0%)"),
  // in the order they first appear.
  std::vector<std::pair<QString, double>> included;
  const int digits = MoneySettings::current().decimalDigits.value_or(2);
  vantorEachTaxRow(lines, [&included, digits](const TOrder& taxed, const TOrderTax& tax) {
    // Only percentage taxes inside the price go on; a row with a fee amount gets no included row.
    if (!vantorTaxIncluded(tax) || tax.fee_amount != 0) return;
    const QString stored = tax.name.value_or(QString());
    // A missing name, an empty one and the literal text "null" all fall back to the localized tax
    // name. The percent is part of the label, so the same tax name at two rates gives two rows.
    const QString name =
        OrderMath::typeLabel(stored.isEmpty() || stored == QLatin1String("null") ? vantorListText(u"vantorListTaxName")
                                                                               : stored,
                             tax.tax_percent);
    // The stored row of an included tax may carry no amount: its share of
    // the taxed price, as the checkout counts it.
    const double share = tax.tax_amount != 0
                             ? tax.tax_amount
                             : OrderMath::includedShare(taxed.salesum, tax.tax_percent, digits);
    // Searched in a vector rather than a map to keep the order of first appearance. Shares of 0.91
    // and 1.82 under one label become a single row of 2.73.
    auto found = std::find_if(included.begin(), included.end(),
                              [&name](const auto& row) { return row.first == name; });
    if (found == included.end()) {
      included.emplace_back(name, share);
    } else {
      found->second += share;
    }
  });
  std::vector<std::pair<QString, QString>> rows{
      {vantorListText(u"vantorListSubtotal"), DecimalExtension::correctWithMark(header.subtotal)},
      {vantorListText(u"vantorListTax"), DecimalExtension::correctWithMark(OrderFiguresOf::storedAddedTax(order, lines))}};
  for (const auto& [name, amount] : included) {
    const QString label =
        AppLocalizations::instance().format(u"orderTaxIncluded", {{QStringLiteral("label"), name}});
    // Rounded after adding up, which also clears the small binary errors that summing doubles
    // leaves.
    rows.emplace_back(label, DecimalExtension::correctWithMark(DecimalExtension::correct(amount)));
  }
  // The checkout's order: the charges, the discount, then the total and
  // what is still owed.
  const std::vector<std::pair<QString, QString>> rest{
      {vantorListText(u"vantorListFees"), DecimalExtension::correctWithMark(header.servicesum)},
      {vantorListText(u"vantorListDiscount"),
       QStringLiteral("- ") + DecimalExtension::correctWithMark(header.discountsum)},
      {vantorListText(u"vantorListTotal"), DecimalExtension::correctWithMark(header.totalsum)},
      // What is still owed: the total less the payment rows.
      {vantorListText(u"vantorListBalanceDue"),
       DecimalExtension::correctWithMark(DecimalExtension::correct(header.totalsum - paid))}};
  // Added last because the number of included-tax rows varies; with none there are six rows in
  // all.
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// These names are fixed English and do not follow the language, unlike the other texts on the
// card.
QString statusName(OrderStatusType status) {
  switch (status) {
    case OrderStatusType::open: return QStringLiteral("Open");
    case OrderStatusType::pendingTips: return QStringLiteral("PendingTips");
    case OrderStatusType::closed: return QStringLiteral("Closed");
  }
  return QString();
}

Card card(const SOrderList& entry) {
  const DOrder& header = entry.aOrder.dOrder;
  Card c;
  // An entry without a check number shows a bare "#".
  c.number = QLatin1Char('#') + header.idout.value_or(QString());
  c.kind = OrderOperations::typeName(header.order_type);
  c.client = entry.clientName.isEmpty() ? vantorListText(u"tableServiceVantorAnyClient") : entry.clientName;
  c.total = DecimalExtension::correctWithMark(header.totalsum);
  c.status = statusName(entry.status) + QStringLiteral(" \u2022 ") + entry.employee.fio;
  // Other statuses leave the payment text empty even when payments exist, and of several payments
  // only the first is named.
  if (entry.status == OrderStatusType::closed && !entry.payments.empty()) {
    c.payment = vantorListFirstUpper(entry.payments.front().paymentTypeName);
  }
  return c;
}

}  // namespace VantorOrderListRules
