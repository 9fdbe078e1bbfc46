/*
 * Turns the checkout state into what the check panel shows: two header texts, the body rows from
 * top to bottom, and the footer totals. The functions keep nothing between calls and can be called
 * in any order; each works from the state it is given. rows() sets the order of the body and hands
 * every sold line to quendaLineRows(), which asks discountName() and zeroPriceReason() for its
 * explanations. When the order is split, figures of the active check take the place of the whole
 * order's in many rows, so a change to a sum usually has two sources to look at.
 */
#include "display/checkout/quenda/quenda_check_panel.h"

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/quenda/quenda_checkout_rules.h"
#include "domain/checkout/checkout_shown.h"
#include "domain/order/order_math.h"
#include "domain/order_list/order_list_time.h"

namespace QuendaCheckPanel {

namespace {

QString quendaPanelText(QStringView key) { return AppLocalizations::instance().text(key); }
QString quendaPanelFormat(QStringView key, const QString& name, const QString& value) {
  return AppLocalizations::instance().format(key, {{name, value}});
}
QString quendaMoney(double amount) { return DecimalExtension::correctWithMark(amount); }

// For rows that carry nothing but their kind, such as dividers and the closing space.
QuendaCheckRow quendaRowOf(QuendaCheckRow::Kind kind) {
  QuendaCheckRow row;
  row.kind = kind;
  return row;
}

// The "reason" of an audit row's JSON value; empty when it holds none.
QString quendaReasonOf(const RTableDetail& row) {
  // With exceptions turned off, text that is not valid JSON gives a discarded value, which is no
  // object and so ends as an empty reason.
  const Json value = Json::parse(row.key_value.toStdString(), nullptr, false);
  if (!value.is_object()) return QString();
  const auto reason = value.find("reason");
  // The type is checked because get<std::string>() throws on a number or null.
  if (reason == value.end() || !reason->is_string()) return QString();
  return json::qs(reason->get<std::string>());
}

QString quendaLineTitle(const TOrder& line) {
  QString title = line.name.toUpper();
  // Weighed items show their quantity and unit after the name; for other items the title is the
  // name alone.
  if (line.isWeight) {
    title += QLatin1Char(' ') + DecimalExtension::correctWithString(line.quantity);
    const QString unit = line.measurementName.value_or(QString());
    // The unit can arrive as the literal word "null", which is treated like a missing one.
    if (!unit.isEmpty() && unit != QLatin1String("null")) title += QLatin1Char(' ') + unit;
  }
  return title;
}

// Appends the rows of one sold line in a fixed order: divider, the line, its modifiers, then a
// zero-price note and a discount row where they apply. All but the divider carry the line's id and
// selection, so they light up together.
void quendaLineRows(const NewOrderCheckoutState& state, const TOrder& line, std::vector<QuendaCheckRow>& out) {
  out.push_back(quendaRowOf(QuendaCheckRow::Kind::Divider));
  // A voided line stays on the check, struck through and faded, and its title leaves out the
  // weight.
  const bool voided = line.quantity <= 0;
  QuendaCheckRow main;
  main.kind = QuendaCheckRow::Kind::Line;
  main.text = voided ? line.name.toUpper() : quendaLineTitle(line);
  // The modifiers stand under the line with their own amounts: the line
  // shows what is left of its sum without them, so the rows add up to it.
  double base = line.sumWithModifiers;
  // With sumWithModifiers 12.00 and modifiers of 1.50 and 0.50, base goes 12.00, 10.50, 10.00.
  // Correcting after each step keeps double error from building up over many modifiers.
  for (const TOrder& modifier : line.modifiers) base = DecimalExtension::correct(base - modifier.sum);
  main.amount = quendaMoney(base);
  main.bold = true;
  main.struck = voided;
  main.faded = voided;
  main.selected = line.isSelected;
  main.lineId = line.id;
  out.push_back(main);
  for (const TOrder& modifier : line.modifiers) {
    QuendaCheckRow row;
    row.kind = QuendaCheckRow::Kind::Modifier;
    row.text = quendaLineTitle(modifier);
    row.amount = quendaMoney(modifier.sum);
    row.faded = voided;
    row.indented = true;
    row.selected = line.isSelected;
    // The id of the parent line, not of the modifier, so the row leads back to the line it belongs
    // to.
    row.lineId = line.id;
    out.push_back(row);
  }
  // Tests the sum with modifiers: a free item with a paid modifier gets no note.
  if (line.sumWithModifiers == 0) {
    QuendaCheckRow note;
    note.kind = QuendaCheckRow::Kind::Note;
    note.text = quendaPanelText(u"quendaCheckoutZeroPrice");
    // For a note this field holds the reason as text, not money; it is empty when no audit row
    // gives one.
    note.amount = zeroPriceReason(state, line);
    note.selected = line.isSelected;
    note.lineId = line.id;
    out.push_back(note);
  }
  if (line.discountpercent > 0 || line.discountamount > 0 || line.discountAmountWithModifiers > 0) {
    QuendaCheckRow discount;
    discount.kind = QuendaCheckRow::Kind::Discount;
    discount.text = discountName(state, line);
    discount.bold = true;
    // The money and the percentage are filled independently, so a row can show one, both or just
    // the discount's name.
    if (line.discountAmountWithModifiers > 0) discount.amount = QStringLiteral("- ") + quendaMoney(line.discountAmountWithModifiers);
    if (line.discountpercent > 0) {
      discount.secondAmount = QStringLiteral("- ") + QuendaCheckoutRules::shortestReal(line.discountpercent) + QLatin1Char('%');
    }
    discount.selected = line.isSelected;
    discount.lineId = line.id;
    out.push_back(discount);
  }
}

QuendaCheckRow quendaFigure(QString text, double amount, bool bold = false, bool indented = false) {
  QuendaCheckRow row;
  row.kind = QuendaCheckRow::Kind::Figure;
  row.text = std::move(text);
  row.amount = quendaMoney(amount);
  row.bold = bold;
  row.indented = indented;
  return row;
}

QuendaCheckRow quendaHeading(QString text) {
  QuendaCheckRow row;
  row.kind = QuendaCheckRow::Kind::Heading;
  row.text = std::move(text);
  return row;
}

}  // namespace

// The order line is always there, with an empty number when there is no order. A table name takes
// precedence over the to-go label.
QString headerLeft(const NewOrderCheckoutState& state) {
  const QString number = state.dOrder ? state.dOrder->idout.value_or(QString()) : QString();
  const QString orderLine = quendaPanelFormat(u"quendaCheckoutOrderLine", QStringLiteral("number"), number);
  const QString table = state.tableName.value_or(QString());
  if (!table.isEmpty()) {
    return quendaPanelFormat(u"quendaCheckoutTableLine", QStringLiteral("name"), table) + QLatin1Char('\n') + orderLine;
  }
  if (state.dOrder && state.dOrder->order_type == DOrderType::togo) {
    return quendaPanelText(u"quendaCheckoutToGo") + QLatin1Char('\n') + orderLine;
  }
  return orderLine;
}

QString headerRight(const NewOrderCheckoutState& state, const VenueDateTimeFormat& format) {
  const QString stored = state.dOrder ? state.dOrder->creationdt : QString();
  const QDateTime created = OrderListTime::parse(stored);
  // A time that does not read is shown as it was stored rather than dropped.
  return quendaPanelFormat(u"quendaCheckoutDateLine", QStringLiteral("date"),
                           created.isValid() ? format.dateTime(created) : stored);
}

// Looks in three places and stops at the first that applies: the discount stored on the line, the
// discount list by id, then the audit rows.
QString discountName(const NewOrderCheckoutState& state, const TOrder& line) {
  if (line.t_order_discount && !line.t_order_discount->empty()) return line.t_order_discount->front().comment;
  if (line.discountid && !line.discountid->isEmpty() && !state.discounts.empty()) {
    for (const SDiscount& discount : state.discounts) {
      if (discount.id == *line.discountid) return discount.name;
    }
    // An id that is not in a loaded list ends the search with no name. The audit rows are reached
    // when the line has no id or the list is empty.
    return QString();
  }
  for (const RTableDetail& row : state.rTableDetails) {
    // Audit rows belong to a line through table_row_id. The first one with a discount key decides,
    // even if its reason turns out empty.
    if (row.table_row_id != line.id) continue;
    if (row.key_name == QLatin1String("discount_order") || row.key_name == QLatin1String("discount_item")) {
      // The row's value is JSON: what names the discount is its reason.
      return quendaReasonOf(row);
    }
  }
  return QString();
}

// Explains a zero price from the audit rows of a compliment or a removal. Rows marked deleted are
// passed over, so a later valid row can still answer.
QString zeroPriceReason(const NewOrderCheckoutState& state, const TOrder& line) {
  for (const RTableDetail& row : state.rTableDetails) {
    if (row.table_row_id != line.id || row.mark_deleted == QLatin1String("1")) continue;
    if (row.key_name == QLatin1String("compliment") || row.key_name == QLatin1String("remove_item")) {
      return quendaReasonOf(row);
    }
  }
  return QString();
}

std::vector<QuendaCheckRow> rows(const NewOrderCheckoutState& state, const QString& currencySymbol) {
  std::vector<QuendaCheckRow> out;
  // Without an order the body is empty, and the code below can use the header without further
  // checks.
  if (!state.dOrder) return out;
  const DOrder& header = *state.dOrder;
  const bool isSplit = !state.splitChecks.empty();
  const CheckoutShown::Subtotal subtotal = CheckoutShown::getSubtotal(state);
  // A check of a split by guests lists its part of each shared line, as
  // its receipt prints it.
  const std::vector<TOrder> lines = CheckoutShown::checkLines(state);
  if (!state.taxExemptId.isEmpty()) {
    QuendaCheckRow band;
    band.kind = QuendaCheckRow::Kind::Band;
    band.text = quendaPanelFormat(u"quendaCheckoutExemptIncluded", QStringLiteral("id"), state.taxExemptId);
    out.push_back(band);
  }
  const auto isCenter = [](const TOrder& line) { return line.label == QLatin1String("center"); };
  // The center heading appears only when such lines exist, while the seat heading below is always
  // added. Going through the lines twice keeps their order within both groups.
  if (std::any_of(lines.begin(), lines.end(), isCenter)) {
    out.push_back(quendaHeading(quendaPanelText(u"quendaCheckoutCenterItems")));
    for (const TOrder& line : lines) {
      if (isCenter(line)) quendaLineRows(state, line, out);
    }
  }
  out.push_back(quendaHeading(quendaPanelText(u"quendaCheckoutSeatItems")));
  for (const TOrder& line : lines) {
    if (!isCenter(line)) quendaLineRows(state, line, out);
  }
  out.push_back(quendaHeading(quendaPanelText(isSplit ? u"quendaCheckoutGuestTotal" : u"quendaCheckoutOrderTotal")));
  out.push_back(quendaRowOf(QuendaCheckRow::Kind::Divider));
  // A guest's check shows its own subtotal, discount and taxes, as its
  // calculation gave them, under its own total.
  const SplitCheck* check = QuendaCheckoutRules::activeCheck(state);
  // Set only for a split whose active check has been calculated. While it is null, the rows below
  // fall back to the whole order's figures or to the subtotal computed above.
  const CheckFigures* own = isSplit && check && check->figures ? &*check->figures : nullptr;
  out.push_back(quendaFigure(quendaPanelText(u"quendaCheckoutSubtotal"),
                             own ? own->subtotal : subtotal.subtotal, true));

  const CheckoutDiscountSums& d = state.discountSums;
  if (own) {
    // A check's figures hold a single discount sum, so it gets a total without the breakdown that
    // a whole order has.
    if (own->discount != 0) {
      out.push_back(quendaHeading(quendaPanelText(u"quendaCheckoutDiscounts")));
      out.push_back(quendaFigure(quendaPanelText(u"quendaCheckoutTotal"), own->discount, false, true));
    }
  } else if (d.itemsDiscountSum != 0 || d.orderDiscountSum != 0) {
    out.push_back(quendaHeading(quendaPanelText(u"quendaCheckoutDiscounts")));
    // The symbol goes into the labels of the discounts given as an amount; without one from the
    // caller "$" is used.
    const QString symbol = currencySymbol.isEmpty() ? QStringLiteral("$") : currencySymbol;
    if (d.itemsAmountDiscountSum > 0) {
      out.push_back(quendaFigure(quendaPanelFormat(u"quendaCheckoutItemsAmount", QStringLiteral("symbol"), symbol),
                                 d.itemsAmountDiscountSum, false, true));
    }
    if (d.itemsPercentDiscountSum > 0) {
      out.push_back(quendaFigure(quendaPanelText(u"quendaCheckoutItemsPercent"), d.itemsPercentDiscountSum, false, true));
    }
    // The cash discounts the order's payments took are not its own discount.
    if (d.orderAmountDiscountSum > 0) {
      out.push_back(quendaFigure(quendaPanelFormat(u"quendaCheckoutOrderAmount", QStringLiteral("symbol"), symbol),
                                 d.orderAmountDiscountSum, false, true));
    }
    // Depends on the percentage and not on the sum, unlike the rows above, so it can appear with
    // an amount of zero.
    if (header.discountpercent > 0) {
      out.push_back(quendaFigure(quendaPanelFormat(u"quendaCheckoutOrderPercent", QStringLiteral("percent"),
                                                   QuendaCheckoutRules::shortestReal(header.discountpercent)),
                                 d.orderPercentDiscountSum, false, true));
    }
    // Adds item and order discounts: 3.00 on items and 5.00 on the order give 8.00.
    out.push_back(quendaFigure(quendaPanelText(u"quendaCheckoutTotal"), d.itemsDiscountSum + d.orderDiscountSum, false,
                               true));
  }

  const double fee = header.feeSum.value_or(0);
  const std::map<QString, double>& taxes = own ? own->taxes : state.includedTaxes;
  // The heading also covers the service fee row below, so a fee without taxes still brings it up.
  if (!taxes.empty() || fee != 0) {
    out.push_back(quendaHeading(quendaPanelText(u"quendaCheckoutTaxes")));
    if (own) {
      for (const auto& [name, amount] : taxes) out.push_back(quendaFigure(OrderMath::shownLabel(name), amount));
    } else if (isSplit) {
      // A split whose active check has no figures yet gets one combined tax row from the subtotal
      // instead of a row per tax.
      out.push_back(quendaFigure(
          quendaPanelFormat(u"quendaCheckoutSalesTax", QStringLiteral("percent"), subtotal.taxPercent),
          subtotal.taxesAndFees));
    } else {
      for (const auto& [name, amount] : state.includedTaxes) {
        out.push_back(quendaFigure(OrderMath::shownLabel(name), amount));
      }
    }
    if (fee != 0) {
      // A missing title and an empty one both take the default text. The dereference is reached
      // only when the title is present and not empty.
      const QString title = header.feeSumTitle.value_or(QString()).isEmpty() ? quendaPanelText(u"quendaCheckoutFee")
                                                                             : *header.feeSumTitle;
      const SplitCheck* active = QuendaCheckoutRules::activeCheck(state);
      // The percentage is the order's, but with an active check the amount is that check's own
      // price difference.
      out.push_back(quendaFigure(title + QStringLiteral(" (") + QuendaCheckoutRules::shortestReal(header.serviceFeePercent) +
                                     QStringLiteral(" %)"),
                                 active ? active->priceDifference : fee));
    }
  }
  for (const auto& [name, amount] : own ? own->fees : state.includedFees) {
    // Skipped before the heading is added, so a fee of zero leaves no heading without a figure.
    if (amount <= 0) continue;
    out.push_back(quendaHeading(quendaPanelText(u"quendaCheckoutFees")));
    out.push_back(quendaFigure(OrderMath::shownLabel(name), amount));
  }
  // The label names the percentage when there is one; a service sum without a percentage gets the
  // plain label.
  if (header.servicesum != 0) {
    const QString label =
        header.servicepercent > 0
            ? quendaPanelFormat(u"quendaCheckoutServicePercent", QStringLiteral("percent"),
                                QuendaCheckoutRules::shortestReal(header.servicepercent))
            : quendaPanelText(u"quendaCheckoutService");
    out.push_back(quendaFigure(label, header.servicesum, true));
  }
  out.push_back(quendaRowOf(QuendaCheckRow::Kind::Space));
  return out;
}

// Builds the totals under the check. `active` is tested at nearly every figure: set, it gives the
// check's amount; null, the whole order's.
std::vector<QuendaFooterRow> footer(const NewOrderCheckoutState& state) {
  std::vector<QuendaFooterRow> out;
  const SplitCheck* active = QuendaCheckoutRules::activeCheck(state);
  const double paid = state.paidSum.value_or(0);
  // The row appears once anything has been paid on the order, but with an active check it shows
  // that check's part, which may be less.
  if (paid > 0) out.push_back({quendaPanelText(u"quendaCheckoutPaid"), quendaMoney(active ? active->paid : paid)});
  // activeSplitCheck can be negative or lie past the end of the tips, so both bounds are tested
  // before it is used as an index.
  if (state.tipsSum && state.activeSplitCheck >= 0 &&
      state.activeSplitCheck < static_cast<int>(state.tipsSum->size())) {
    const double tip = (*state.tipsSum)[static_cast<size_t>(state.activeSplitCheck)];
    if (tip > 0) {
      out.push_back({quendaPanelText(u"quendaCheckoutTips"), quendaMoney(active ? tip : state.tipsSum->front())});
    }
  }
  // Added before the test for an order, so the footer has a grand total even when there is none.
  out.push_back({quendaPanelText(u"quendaCheckoutGrandTotal"), quendaMoney(active ? active->total : state.totalDueSum)});
  if (!state.dOrder) return out;
  const DOrder& header = *state.dOrder;
  const double fee = header.feeSum.value_or(0);
  // Separate card and cash totals appear only when a fee or a cash discount is set.
  if (fee > 0 || header.cashDiscountSum > 0) {
    const double card = active ? active->cardTotal : state.totalCardSum.value_or(0);
    out.push_back({quendaPanelText(u"quendaCheckoutTotalCard"), quendaMoney(card)});
    if (fee > 0) {
      // The fee is written with a minus because it stands between the card total above and the
      // cash total below.
      out.push_back({header.feeSumTitle.value_or(quendaPanelText(u"quendaCheckoutFee")),
                     QStringLiteral("(") + QuendaCheckoutRules::shortestReal(header.serviceFeePercent) +
                         QStringLiteral("%)  -") + quendaMoney(active ? active->priceDifference : fee)});
    }
    if (header.cashDiscountSum > 0) {
      // The whole order's cash discount as every edition shows it: once cash
      // parts were paid, what they took.
      out.push_back({header.cashDiscountSumTitle,
                     QStringLiteral("(") + QuendaCheckoutRules::shortestReal(header.cashDiscountPercent) +
                         QStringLiteral("%) ") +
                         quendaMoney(active ? active->priceDifference : CheckoutShown::orderCashDiscount(state)),
                     true});
    }
    double cash = 0;
    if (active) {
      // A negative cash total means there is none to show, and the card total stands in: cashTotal
      // -1 with cardTotal 52.00 shows 52.00, while cashTotal 50.00 shows 50.00.
      cash = active->cashTotal < 0 ? active->cardTotal : active->cashTotal;
    } else {
      const double shown = state.totalCashDisplaySum.value_or(0);
      // The same rule for the whole order. A missing display sum counts as 0, which is not
      // negative, so it is shown as zero and does not fall back to the card total.
      cash = shown < 0 ? state.totalCardSum.value_or(0) : shown;
    }
    out.push_back({quendaPanelText(u"quendaCheckoutTotalCash"), quendaMoney(cash)});
  }
  return out;
}

}  // namespace QuendaCheckPanel
