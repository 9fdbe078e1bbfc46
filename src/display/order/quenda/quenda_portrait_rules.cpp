/*
 * Works out the portrait page's panel moves and heights, button states, captions and way back from
 * the order state and the page's arguments. The functions keep no state and send no events: each
 * returns a value, which the portrait controller then applies. Texts are looked up in
 * AppLocalizations at the time of the call.
 */
#include "display/order/quenda/quenda_portrait_rules.h"

#include "core/l10n/app_localizations.h"

namespace QuendaPortraitRules {

namespace {

const char16_t* quendaPortraitTypeKey(DOrderType type) {
  switch (type) {
    case DOrderType::allTypes:
      return u"quendaPortraitTypeAll";
    case DOrderType::tableService:
      return u"quendaPortraitTypeTable";
    case DOrderType::togo:
      return u"quendaPortraitTypeTogo";
    case DOrderType::delivery:
      return u"quendaPortraitTypeDelivery";
    case DOrderType::pickUp:
      return u"quendaPortraitTypePickUp";
    case DOrderType::quickOrder:
      return u"quendaPortraitTypeQuickOrder";
    case DOrderType::kiosk:
      return u"quendaPortraitTypeKiosk";
  }
  return u"quendaPortraitTypeQuickOrder";
}

// Reads the creation time with a space or a "T" between date and time. Only the first 19
// characters count, the length of both forms, so a fraction or zone mark after the seconds is cut
// off and the rest is read as local time. A text that fits neither pattern gives `now`.
QDateTime quendaPortraitCreated(const DOrder& order, const QDateTime& now) {
  for (const QString& pattern :
       {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")}) {
    const QDateTime time = QDateTime::fromString(order.creationdt.left(19), pattern);
    if (time.isValid()) return time;
  }
  return now;
}

}  // namespace

Panel afterHandleTap(Panel panel) {
  return panel == Panel::mid ? Panel::open : Panel::mid;
}

PanelMove afterHandleFling(Panel panel, double velocity) {
  // At -500 a closed panel comes to the middle, and a middle one opens. An open panel stays open.
  if (velocity < 0) return {panel == Panel::close ? Panel::mid : Panel::open};
  if (velocity > 0) {
    // At 500 the middle panel closes and asks for the search to be hidden; an open one only comes
    // down to the middle.
    if (panel == Panel::mid) return {Panel::close, true};
    return {Panel::mid};
  }
  return {panel};
}

double panelHeight(Panel panel, double available, double keyboard, double screenWidth) {
  switch (panel) {
    case Panel::open:
      return 0.9 * available;
    case Panel::mid:
      // With 1000 available and a keyboard of 300 this gives 600 + 300 = 900. A negative keyboard
      // height counts as 0.
      return 0.6 * available + std::max(0.0, keyboard);
    case Panel::close:
      // The closed height follows the width, not the page's height: a 1080 wide screen gives 216.
      return 0.2 * screenWidth;
  }
  return 0.6 * available;
}

QuendaOrderRules::Modes toggledInfo(QuendaOrderRules::Modes modes) {
  return QuendaOrderRules::toggledInfo(std::move(modes));
}

QuendaOrderRules::Modes toggledMovePlates(QuendaOrderRules::Modes modes) {
  modes.movePlates = !modes.movePlates;
  modes.info = false;
  modes.reorder = false;
  modes.selected.clear();
  return modes;
}

ActionRow actionRow(const OrderLoaded& state, DOrderType screenType) {
  ActionRow row;
  // Save looks at the type of the loaded order, while the quick orders' button below looks at the
  // type the page was opened with.
  row.saveActive = state.dOrder.order_type == DOrderType::quickOrder || state.isChanged;
  row.sendActive = state.isChanged || QuendaOrderRules::anyUnsent(state.tabOrders);
  row.quickOrders = screenType == DOrderType::quickOrder;
  row.quickOrdersText =
      state.quickOrders.empty() ? QStringLiteral("+") : QString::number(state.quickOrders.size());
  return row;
}

std::vector<DOrder> quickOrdersLastFirst(const OrderLoaded& state) {
  // The reversed iterators build a new vector, so 11, 12, 13 come back as 13, 12, 11 and the state
  // keeps its own order.
  return {state.quickOrders.rbegin(), state.quickOrders.rend()};
}

QString quickOrderCaption(const DOrder& order, const QDateTime& now) {
  // A 12-hour clock whatever the locale: "02:05 PM".
  const QString time =
      QLocale::c().toString(quendaPortraitCreated(order, now).time(), QStringLiteral("hh:mm AP"));
  return AppLocalizations::instance().format(
      u"quendaOrderQuickOrderRow",
      {{QStringLiteral("number"), order.idout.value_or(QString())}, {QStringLiteral("time"), time}});
}

CreateNew createNew(const OrderLoaded& state) {
  if (state.isChanged) return CreateNew::save;
  const auto first = state.tabOrders.begin();
  // Only the first entry of tabOrders is looked at: an unchanged order whose lines all sit in
  // later seats gives `nothing`.
  if (first != state.tabOrders.end() && !first->second.empty()) return CreateNew::newOrder;
  return CreateNew::nothing;
}

QString title(const OrderLoaded& state) {
  AppLocalizations& l10n = AppLocalizations::instance();
  if (!state.tableName.isEmpty())
    return l10n.format(u"quendaPortraitTable", {{QStringLiteral("name"), state.tableName}});
  return l10n.text(quendaPortraitTypeKey(state.dOrder.order_type));
}

NavigateTo backTarget(DOrderType screenType, NavigateTo navigateTo) {
  if (screenType == DOrderType::quickOrder && navigateTo == NavigateTo::order) return NavigateTo::tables;
  return navigateTo;
}

}  // namespace QuendaPortraitRules
