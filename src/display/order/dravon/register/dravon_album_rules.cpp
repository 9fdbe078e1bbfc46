#include "display/order/dravon/register/dravon_album_rules.h"

#include <algorithm>
#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/vantor/data/vantor_order_data_rules.h"
#include "domain/order/tax_exempt_policy.h"
#include "domain/order/order_figures.h"

namespace DravonAlbumRules {

namespace {

QString albumText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

QString albumFormat(const char16_t* key, const QVariantMap& args) {
  return AppLocalizations::instance().format(key, args);
}

bool albumLineVisible(const TOrder& line) {
  return line.quantity > 0 && line.parentid == QLatin1String("0");
}

bool albumAnyLine(const OrderLoaded& state) {
  for (const auto& [seat, lines] : state.tabOrders) {
    if (std::any_of(lines.begin(), lines.end(), albumLineVisible)) return true;
  }
  return false;
}

double albumPaid(const OrderLoaded& state) {
  double paid = 0;
  for (const TOrderPriceType& payment : state.tOrderPriceTypes)
    paid = DecimalExtension::correct(paid + payment.sum.value_or(0));
  return paid;
}

}  // namespace

// --- the frame ---

RightPanel rightPanel(ModificationProduct mode, RegisterDisplayType type, bool loaded, bool editingLine) {
  switch (mode) {
    case ModificationProduct::detailProduct:
      return loaded ? RightPanel::productDetail : RightPanel::none;
    case ModificationProduct::detailGroupProduct:
      return editingLine || loaded ? RightPanel::modifierSelector : RightPanel::none;
    case ModificationProduct::off:
      if (!loaded) return RightPanel::none;
      return type == RegisterDisplayType::categoryAndItem ? RightPanel::splitView : RightPanel::categoryTiles;
    case ModificationProduct::homeGroup:
      return type == RegisterDisplayType::categoryAndItem ? RightPanel::splitView : RightPanel::categoryItems;
  }
  return RightPanel::none;
}

bool tableBarShown(const OrderLoaded* state, ModificationProduct mode) {
  return state && !state->tableName.isEmpty() && mode == ModificationProduct::off;
}

bool printsAfterSplit(const std::optional<SplitChecks>& previous, const NewOrderCheckoutState& state) {
  if (previous && state.splitChecks == *previous) return false;
  if (!state.aOrderReference || state.splitChecks.empty()) return false;
  return state.builder == NewOrderCheckoutBuilder::loaded && state.listener == NewOrderCheckoutListener::none;
}

QString savedText(const QString& number) {
  return number.isEmpty() ? albumText(u"dravonAlbumSavedNoNumber")
                          : albumFormat(u"dravonAlbumSaved", {{QStringLiteral("number"), number}});
}

LoadedReaction onLoaded(const OrderLoaded& state, NavigateTo screenTarget, PrintRequest request,
                        PendingSave pending, bool printSavedOrder) {
  LoadedReaction r;
  r.nextRequest = request;
  if (state.failure && !state.failure->isEmpty()) r.failure = state.failure;
  r.openCheckout = state.navigateTo == NavigateTo::checkout;
  if (state.printBill.value_or(false) && state.aOrder) {
    r.printGuestBill = true;
    r.nextRequest = PrintRequest::non;
  }
  // The answer to a hold leaves, whether the hold sent lines or only stored them.
  r.leave = state.savingOrderWithoutSending || pending == PendingSave::hold;
  if (r.leave) {
    if (screenTarget != NavigateTo::orderList) {
      r.savedSnack = savedText(state.dOrder.idout.value_or(QString()));
      // A hold that sent its lines printed them already.
      r.kitchenTicket =
          screenTarget != NavigateTo::tables && printSavedOrder && state.savingOrderWithoutSending;
    }
    r.target = screenTarget == NavigateTo::order       ? LeaveTo::order
               : screenTarget == NavigateTo::orderList ? LeaveTo::orderList
                                                       : LeaveTo::tables;
  }
  if (pending == PendingSave::print || (r.leave && pending == PendingSave::none)) {
    if (r.nextRequest == PrintRequest::entire && !r.printGuestBill) {
      r.printEntire = true;
    } else if (r.nextRequest == PrintRequest::individual) {
      r.splitGuests = state.dOrder.guestcount;
    }
    r.nextRequest = PrintRequest::non;
  }
  if (pending != PendingSave::none) r.nextRequest = PrintRequest::non;
  return r;
}

// --- save and pay ---

bool hasUnsentLines(const OrderLoaded& state) {
  for (const auto& [seat, lines] : state.tabOrders) {
    for (const TOrder& line : lines) {
      if (albumLineVisible(line) && line.printed == 0 && !line.isDisabled) return true;
    }
  }
  return false;
}

bool canSave(const OrderLoaded& state) {
  return state.dOrder.totalsum != 0 || albumAnyLine(state);
}

bool canPay(const OrderLoaded& state) {
  return state.dOrder.totalsum != 0;
}

DOrderType savedKind(std::optional<DOrderType> chosen) {
  return chosen.value_or(DOrderType::quickOrder);
}

// --- the totals column ---

bool hasOrderDiscount(const DOrder& header) {
  return header.discountamount != 0 || header.discountpercent != 0;
}

std::vector<TotalRow> totalRows(const OrderLoaded& state, const FormatPrice& formatPrice) {
  const OrderFigures f = OrderFiguresOf::of(state);
  auto unsigned_ = [&](double amount) { return formatPrice(amount).remove(QLatin1Char('-')); };
  std::vector<TotalRow> rows;
  // The column's subtotal is net of the lines' own discounts; the order
  // discount follows on its own row.
  rows.push_back({albumText(u"orderOrderCheckoutScreenSubtotal") + QStringLiteral("  "),
                  unsigned_(DecimalExtension::correct(f.subtotal - f.lineDiscounts)), false, false});
  if (hasOrderDiscount(state.dOrder)) {
    rows.push_back({albumText(u"dravonAlbumDiscount"), unsigned_(f.orderDiscount), true, false});
  }
  for (const auto* labelled : {&f.taxes, &f.fees}) {
    for (const OrderFigures::Labelled& row : *labelled) {
      if (row.amount > 0) rows.push_back({row.label, unsigned_(row.amount), false, false});
    }
  }
  // What cash pays, as the engine works it out. A refund or an over-comped
  // order owes money back: the sign stays.
  rows.push_back({albumText(u"dravonAlbumTotal"), formatPrice(f.cashTotal), false, true});
  return rows;
}

QString guestsText(const QStringList& seatLabels) {
  const qsizetype count = seatLabels.size() > 1 ? seatLabels.size() - 1 : 1;
  return albumFormat(u"dravonAlbumGuests", {{QStringLiteral("count"), QString::number(count)}});
}

QString guestLabel(int seat, int seatCount) {
  if (seatCount >= 2 && seat == 0) return albumText(u"dravonAlbumWholeTable");
  const int number = seatCount < 2 ? 1 : seat;
  return albumFormat(u"dravonAlbumGuest", {{QStringLiteral("number"), QString::number(number)}});
}

std::vector<ListRow> listRows(const OrderLoaded& state) {
  std::vector<ListRow> rows;
  const bool table = !state.tableName.isEmpty();
  const int seats = static_cast<int>(state.tabOrders.size());
  for (const auto& [seat, lines] : state.tabOrders) {
    if (table) {
      ListRow header;
      header.kind = ListRow::Kind::guest;
      header.seat = seat;
      header.label = guestLabel(seat, seats);
      header.current = seat == state.currentTab;
      header.wholeTable = seats >= 2 && seat == 0;
      rows.push_back(header);
      if (std::none_of(lines.begin(), lines.end(), albumLineVisible)) {
        ListRow hint;
        hint.kind = ListRow::Kind::emptySeat;
        hint.seat = seat;
        hint.label = albumFormat(u"dravonAlbumTapItemsTo", {{QStringLiteral("label"), header.label}});
        rows.push_back(hint);
      }
    }
    int position = 0;
    for (const TOrder& line : lines) {
      ListRow row;
      row.kind = ListRow::Kind::line;
      row.seat = seat;
      row.position = position++;
      row.line = line;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::vector<VantorOrderPanelRow> lineColumnRows(const OrderLoaded& state, const QString& selectedId,
                                                const FormatPrice& formatPrice) {
  // The engine keys its seats 0, 1, ...; a label per key keeps each seat's
  // lines under its own head.
  int seatCount = 0;
  for (const auto& [seat, lines] : state.tabOrders) seatCount = std::max(seatCount, seat + 1);
  QStringList labels;
  for (int seat = 0; seat < seatCount; ++seat)
    labels << (seat < state.seatLabels.size() ? state.seatLabels.at(seat) : QString::number(seat));
  const bool table = !state.tableName.isEmpty();
  const auto selected = [&selectedId](const QString& id) {
    return !selectedId.isEmpty() && id == selectedId;
  };
  std::vector<VantorOrderPanelRow> rows = VantorOrderDataRules::panelRows(
      labels, state.tabOrders, table ? state.currentTab : -1, selected, formatPrice, false);
  VantorOrderDataRules::markKept(rows, state.keptLineIds);
  if (!table) {
    std::erase_if(rows, [](const VantorOrderPanelRow& r) { return r.kind != VantorOrderPanelRow::line; });
    return rows;
  }
  const int seats = static_cast<int>(state.tabOrders.size());
  for (VantorOrderPanelRow& r : rows) {
    if (r.kind == VantorOrderPanelRow::head) r.title = guestLabel(r.tab, seats);
  }
  return rows;
}

bool startHint(const OrderLoaded& state, std::optional<DOrderType> chosen, bool quickOrderOn) {
  const auto current = state.tabOrders.find(state.currentTab);
  const bool emptySeat = current != state.tabOrders.end() && current->second.empty();
  if (emptySeat) return true;
  // The order is started once it holds a line: the hint goes with the first one.
  const bool started = std::any_of(state.tabOrders.begin(), state.tabOrders.end(),
                                   [](const auto& seat) { return !seat.second.empty(); });
  if (started) return false;
  return (chosen && state.tableName.isEmpty()) || (!chosen && !quickOrderOn);
}

QString orderTypeName(std::optional<DOrderType> kind) {
  if (!kind) return QString();
  switch (*kind) {
    case DOrderType::allTypes:
      return albumText(u"dravonAlbumTypeOther");
    case DOrderType::togo:
      return albumText(u"dravonAlbumTypeTakeOut");
    case DOrderType::delivery:
      return albumText(u"dravonAlbumTypeDelivery");
    case DOrderType::pickUp:
      return albumText(u"dravonAlbumTypePickUp");
    case DOrderType::quickOrder:
      return albumText(u"dravonAlbumTypeQuickOrder");
    case DOrderType::tableService:
      return albumText(u"dravonAlbumTypeTableService");
    case DOrderType::kiosk:
      return albumText(u"dravonAlbumTypeKiosk");
  }
  return QString();
}

QString orderTypeHeader(std::optional<DOrderType> kind) {
  if (!kind) return QString();
  // A quick order's name says "order" already: its header has no second one.
  if (*kind == DOrderType::quickOrder) return albumText(u"dravonAlbumTypeHeaderQuickOrder");
  return albumFormat(u"dravonAlbumTypeHeader", {{QStringLiteral("type"), orderTypeName(kind)}});
}

std::vector<DOrderType> orderTypeChoices() {
  return {DOrderType::allTypes, DOrderType::togo, DOrderType::delivery, DOrderType::pickUp,
          DOrderType::quickOrder};
}

std::vector<OptionEntry> optionEntries(const OrderLoaded& state, std::optional<DOrderType> argumentKind,
                                       bool quickOrderOn) {
  if (state.dOrder.totalsum == 0) return {};
  std::vector<OptionEntry> entries{OptionEntry::addNote};
  if (argumentKind != DOrderType::tableService && quickOrderOn) entries.push_back(OptionEntry::editOrderType);
  entries.push_back(OptionEntry::discount);
  entries.push_back(OptionEntry::client);
  return entries;
}

QString clientEntry(const std::optional<QString>& clientName) {
  return clientName && !clientName->isEmpty() ? albumText(u"orderOrderScreenActionsChangeClientTitle")
                                              : albumText(u"dravonAlbumAddCustomer");
}

QString customerLine(const std::optional<QString>& clientName, const DOrder& header) {
  QStringList parts;
  if (clientName && !clientName->isEmpty()) parts << *clientName;
  const QString number = header.idout.value_or(QString());
  if (!number.isEmpty() && header.totalsum != 0)
    parts << albumText(u"printingPaymentReceiptInvoice") + number;
  return parts.join(QStringLiteral(" - "));
}

std::vector<MoreEntry> moreEntries(bool portrait) {
  if (portrait) return {MoreEntry::registerDisplay, MoreEntry::customItem, MoreEntry::note, MoreEntry::back};
  return {MoreEntry::registerDisplay, MoreEntry::customItem, MoreEntry::back};
}

QString moreLabel(MoreEntry entry, const DOrder& header) {
  switch (entry) {
    case MoreEntry::registerDisplay:
      return albumText(u"dravonAlbumRegisterDisplay");
    case MoreEntry::customItem:
      return albumText(u"dravonAlbumCustomItem");
    case MoreEntry::note:
      return header.note.isEmpty() ? albumText(u"dravonAlbumAddNote") : albumText(u"dravonAlbumEditNote");
    case MoreEntry::back:
      return albumText(u"dravonAlbumBack");
  }
  return QString();
}

// --- the bars ---

bool unsaved(const OrderLoaded& state) {
  return state.isChanged;
}

Leading leadingIcon(const OrderLoaded& state, ModificationProduct mode) {
  return !state.tableName.isEmpty() || mode != ModificationProduct::off ? Leading::back : Leading::menu;
}

LeadingAction leadingAction(const OrderLoaded& state, ModificationProduct mode, RegisterDisplayType type) {
  switch (mode) {
    case ModificationProduct::off:
      return state.tableName.isEmpty() ? LeadingAction::drawer : LeadingAction::lock;
    case ModificationProduct::detailGroupProduct:
      return type == RegisterDisplayType::categoryAndItem ? LeadingAction::toOff : LeadingAction::toHomeGroup;
    case ModificationProduct::homeGroup:
    case ModificationProduct::detailProduct:
      break;
  }
  return LeadingAction::toOff;
}

Title title(const OrderLoaded& state, const YorvState& view, const std::optional<SItem>& configured,
            const QString& categoryName) {
  if (!state.tableName.isEmpty()) return {state.tableName, false, false};
  switch (view.mode) {
    case ModificationProduct::off:
      return {albumText(u"dravonAlbumRegister"), true, true};
    case ModificationProduct::homeGroup:
      return {categoryName, false, false};
    case ModificationProduct::detailProduct:
    case ModificationProduct::detailGroupProduct:
      break;
  }
  if (!configured) return {albumText(u"dravonAlbumRegister"), true, false};
  if (!view.name.isEmpty()) return {view.name, false, false};
  return {configured->name, false, false};
}

Refusal printIndividualRefusal(const OrderLoaded& state) {
  if (state.dOrder.totalsum > 0) return std::nullopt;
  return albumText(u"dravonAlbumOrderNoItems");
}

Refusal printEntireRefusal(const OrderLoaded& state) {
  if (albumAnyLine(state)) return std::nullopt;
  return albumText(u"dravonAlbumOrderNoItems");
}

Refusal moveOrderRefusal(const OrderLoaded& state) {
  if (!albumAnyLine(state)) return albumText(u"tableServiceChangeTableEmpty");
  if (unsaved(state)) return albumText(u"dravonAlbumSaveFirst");
  return std::nullopt;
}

bool hasPayments(const OrderLoaded& state) {
  return albumPaid(state) != 0;
}

Refusal movePaidRefusal(const OrderLoaded& state) {
  if (!hasPayments(state)) return std::nullopt;
  return albumText(u"dravonAlbumMovePaid");
}

Refusal taxExemptRefusal(const OrderLoaded& state) {
  if (state.dOrderTaxes.empty()) return albumText(u"dravonAlbumNoTaxes");
  if (hasPayments(state)) return albumText(u"orderOrderScreenActionsVoidAllForTaxExempt");
  if (state.dOrder.idout.value_or(QString()).isEmpty()) return albumText(u"dravonAlbumSaveFirst");
  return std::nullopt;
}

Refusal transferRefusal(const OrderLoaded& state) {
  if (unsaved(state) || !albumAnyLine(state)) return albumText(u"dravonAlbumSaveFirst");
  return std::nullopt;
}

Exemption currentExemption(const std::vector<RTableDetail>& rows) {
  const std::optional<TaxExemptPolicy::Exemption> live = TaxExemptPolicy::live(rows);
  return live ? Exemption{live->row.id, live->reason} : Exemption{};
}

QString discountLabel(const DOrder& header) {
  if (!hasOrderDiscount(header)) return albumText(u"dravonAlbumAddOrderDiscount");
  QString value;
  if (header.discountpercent != 0) {
    // A percent reads as a real number: 10 is "10.0", 12.5 stays "12.5".
    const double percent = header.discountpercent;
    value = (percent == std::floor(percent) ? QString::number(percent, 'f', 1) : QString::number(percent)) +
            QLatin1Char('%');
  } else {
    value = DecimalExtension::correctWithMark(header.discountamount);
  }
  return albumFormat(u"dravonAlbumRemoveOrderDiscount", {{QStringLiteral("value"), value}});
}

bool discountOpensDialog(const OrderLoaded& state) {
  return !hasOrderDiscount(state.dOrder) && state.dOrder.totalsum != 0;
}

std::vector<EventDOrderDiscountAdded> discountRemoval() {
  return {EventDOrderDiscountAdded{0, DiscountType::percent, QString()},
          EventDOrderDiscountAdded{0, DiscountType::cash, QString()}};
}

// --- text ---

QString capitalizeFirstNew(const QString& text) {
  if (text.isEmpty()) return text;
  QStringList words = text.split(QLatin1Char(' '));
  for (QString& word : words) {
    if (word.isEmpty()) continue;
    word = word.left(1).toUpper() + word.mid(1).toLower();
  }
  return words.join(QLatin1Char(' '));
}

// --- scrolling ---

void ScrollTracking::reset() {
  guestItems_.clear();
  lastGuestIndex_.reset();
  lastScrollTime_.reset();
  lastScrolledGuest_.reset();
}

std::optional<ScrollStep> ScrollTracking::toEndDining(const QDateTime& now, bool force,
                                                      std::optional<int> guestIndex,
                                                      const std::optional<QString>& itemName,
                                                      const std::optional<ListGeometry>& list) {
  if (lastGuestIndex_ && guestIndex && *guestIndex < *lastGuestIndex_) {
    guestItems_.clear();
    lastScrollTime_.reset();
  }
  lastGuestIndex_ = guestIndex;
  if (guestIndex) {
    std::set<QString>& names = guestItems_[*guestIndex];
    const QString name = itemName.value_or(QString());
    if (names.count(name)) return std::nullopt;
    if (lastScrollTime_ && lastScrollTime_->msecsTo(now) < 800) return std::nullopt;
    names.insert(name);
  }
  lastScrollTime_ = now;
  if (!list) return std::nullopt;
  const double extent = std::max(0.0, list->extent);
  const double to = std::clamp(list->offset + extent * (force ? 0.5 : 0.1), 0.0, extent);
  return ScrollStep{to, 300};
}

std::optional<ScrollStep> ScrollTracking::forGuestSelection(int guest, int linesOfGuest,
                                                            const std::optional<ListGeometry>& list) {
  if (!list || list->extent <= 0 || guest <= 2) return std::nullopt;
  const double offset = list->offset;
  const double extent = list->extent;
  const double visibleHeight = list->visible;
  if (lastScrolledGuest_ && *lastScrolledGuest_ >= guest) {
    if (guest >= *lastScrolledGuest_ - 5) return std::nullopt;
    lastScrolledGuest_.reset();
  }
  double step = 0;
  if (linesOfGuest == 0) {
    step = visibleHeight * 0.1;
  } else {
    const double c = linesOfGuest <= 2 ? 0.08 : linesOfGuest <= 5 ? 0.12 : 0.15;
    step = (guest - 2) * (c * visibleHeight);
    if (linesOfGuest >= 4) step += (linesOfGuest - 3) * visibleHeight * 0.02;
  }
  const double to = std::clamp(offset + step, 0.0, extent);
  lastScrolledGuest_ = guest;
  if (to <= offset) return std::nullopt;
  return ScrollStep{to, 250};
}

}  // namespace DravonAlbumRules
