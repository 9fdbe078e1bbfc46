/*
 * Turns the order state and the menu side's view into plain values for the narrow register page;
 * nothing is kept between calls, so equal input gives equal output. The app bar functions read
 * only the search flag, the mode and the display type, while the counts and figures read the
 * engine's loaded state. Both figure pages build on the same tax rows and the same total, so they
 * differ only in the discount row and in the sign of the total.
 */
#include "display/order/dravon/portrait/dravon_portrait_rules.h"

#include <cmath>

#include "core/l10n/app_localizations.h"
#include "domain/order/order_figures.h"

namespace DravonPortraitRules {

namespace {

QString portraitText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

}  // namespace

// False exactly where leadingAction gives openDrawer; change the two together, or the icon shows
// one thing and the tap does another.
bool leadingBack(bool searchOpen, ModificationProduct mode) {
  return searchOpen || mode != ModificationProduct::off;
}

LeadingAction leadingAction(bool searchOpen, ModificationProduct mode, RegisterDisplayType type) {
  // Tested before the mode: with a search open over a group, the first tap closes the search and
  // the second leaves the group.
  if (searchOpen) return LeadingAction::closeSearch;
  switch (mode) {
    case ModificationProduct::off:
      return LeadingAction::openDrawer;
    case ModificationProduct::detailGroupProduct:
      // With categoryAndItem the product goes straight back to the catalogue; other display types
      // step to homeGroup first, and the next tap there gives toOff.
      return type == RegisterDisplayType::categoryAndItem ? LeadingAction::toOff : LeadingAction::toHomeGroup;
    case ModificationProduct::homeGroup:
    case ModificationProduct::detailProduct:
      break;
  }
  return LeadingAction::toOff;
}

Title title(const YorvState& view, const QString& groupName, const FormatPrice& formatPrice) {
  if (view.mode == ModificationProduct::off) return {portraitText(u"dravonAlbumRegister"), true};
  if (view.mode == ModificationProduct::homeGroup) return {groupName, false};
  // Name and price below both fall back to itemData, so without it the register's own title is
  // used.
  if (!view.itemData) return {portraitText(u"dravonAlbumRegister"), true};
  const QString name = view.name.isEmpty() ? view.itemData->name : view.name;
  // The price is optional, so a price of 0 set in the view is shown as 0 and not replaced by the
  // catalogue's; a name counts as unset when empty.
  const double price = view.price ? *view.price : view.itemData->price;
  return {name + QStringLiteral(": ") + formatPrice(price), false};
}

std::vector<MoreEntry> moreEntries(const DOrder& header) {
  std::vector<MoreEntry> entries{MoreEntry::registerDisplay, MoreEntry::customItem, MoreEntry::addNote,
                                 MoreEntry::discount};
  // idout can be absent or present but empty; both mean no number yet.
  if (header.idout && !header.idout->isEmpty()) entries.push_back(MoreEntry::voidOrder);
  return entries;
}

bool counted(const TOrder& line) {
  return !line.isVoided && line.quantity > 0;
}

// Counts top lines, not units: a line with quantity 3 adds 1, and a line under another one
// (parentid other than "0") adds nothing.
int badgeCount(const OrderLoaded& state) {
  int count = 0;
  for (const auto& [seat, lines] : state.tabOrders) {
    for (const TOrder& line : lines) {
      if (line.parentid == QLatin1String("0") && counted(line)) ++count;
    }
  }
  return count;
}

double shownTotal(const DOrder& header) {
  // What cash pays as the engine works it out: with an added tax, a fee or
  // service the cash discount lowers them too, so it is no plain difference.
  return header.cashTotalSum;
}

bool reviewEnabled(const DOrder& header) {
  // Tests totalsum, not the cash total the bar shows; 0 and negative totals both keep the button
  // off.
  return header.totalsum > 0;
}

bool totalBarShown(ModificationProduct mode) {
  return mode != ModificationProduct::detailGroupProduct;
}

// Returns copies of one seat's lines, so the badge, which covers every seat, can be higher than
// the number of rows here.
std::vector<TOrder> reviewLines(const OrderLoaded& state) {
  std::vector<TOrder> lines;
  const auto seat = state.tabOrders.find(state.currentTab);
  if (seat == state.tabOrders.end()) return lines;
  for (const TOrder& line : seat->second) {
    if (line.parentid == QLatin1String("0") && counted(line)) lines.push_back(line);
  }
  return lines;
}

std::vector<DOrderType> reviewTypes() {
  return {DOrderType::quickOrder, DOrderType::tableService, DOrderType::togo};
}

NoteLabel noteLabel(const QString& note) {
  if (note.isEmpty()) return {portraitText(u"dravonPortraitAddNote"), false};
  return {note, true};
}

namespace {

// The tax rows of both pages: what is added under "Tax", then each tax the
// prices hold under its own label; "Tax" stays, at 0, for an untaxed order.
void portraitTaxRows(const OrderFigures& f, std::vector<FigureRow>& rows, const FormatPrice& formatPrice) {
  bool anyIncluded = false;
  for (const OrderFigures::Labelled& tax : f.taxes) anyIncluded = anyIncluded || tax.included;
  // With 8.00 included and nothing added, only the labelled row appears; with 2.00 added as well,
  // both do; with no taxes at all, "Tax" shows 0.
  if (f.addedTax != 0 || !anyIncluded) rows.push_back({portraitText(u"dravonPortraitTax"), formatPrice(f.addedTax)});
  for (const OrderFigures::Labelled& tax : f.taxes) {
    if (tax.included) rows.push_back({tax.label, formatPrice(tax.amount)});
  }
}

}  // namespace

std::vector<FigureRow> reviewFigures(const OrderLoaded& state, const FormatPrice& formatPrice) {
  const OrderFigures f = OrderFiguresOf::of(state);
  std::vector<FigureRow> rows{
      {portraitText(u"orderOrderCheckoutScreenSubtotal") + QStringLiteral("  "), formatPrice(f.subtotal)}};
  portraitTaxRows(f, rows, formatPrice);
  rows.push_back({portraitText(u"dravonPortraitTotal"), formatPrice(shownTotal(state.dOrder)), false, true});
  return rows;
}

std::vector<FigureRow> subtotalFigures(const OrderLoaded& state, const FormatPrice& formatPrice) {
  const OrderFigures f = OrderFiguresOf::of(state);
  std::vector<FigureRow> rows{
      {portraitText(u"orderOrderCheckoutScreenSubtotal") + QStringLiteral("  "), formatPrice(f.subtotal)}};
  portraitTaxRows(f, rows, formatPrice);
  // The minus is put in as text, so the figure itself is expected to be positive.
  if (f.discount != 0)
    rows.push_back({portraitText(u"orderOrderScreenActionsDiscountTitle"),
                    QStringLiteral("-") + formatPrice(f.discount), true, false});
  rows.push_back(
      {portraitText(u"dravonPortraitTotal"), formatPrice(std::abs(shownTotal(state.dOrder))), false, true});
  return rows;
}

}  // namespace DravonPortraitRules
