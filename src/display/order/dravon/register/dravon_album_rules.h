#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "data/models/order_header.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/yorv_cubit.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_events.h"
#include "domain/order/order_navigation.h"
#include "domain/order/order_states.h"
#include "ui_kit/order_lines/vantor_order_panel_row.h"

// What the Dravon album register decides without drawing: the right panel,
// its reactions to the engine's states, the totals column's rows, guest
// headers and menus, the app bar's title and ways out, the table bar's
// refusals and the line list's scroll rules.
namespace DravonAlbumRules {

using FormatPrice = std::function<QString(double)>;

// --- the frame ---

enum class RightPanel { none, productDetail, modifierSelector, splitView, categoryTiles, categoryItems };
// `editingLine`: the view state holds a line under edit, which the selector
// shows even before an order is loaded.
RightPanel rightPanel(ModificationProduct mode, RegisterDisplayType type, bool loaded, bool editingLine);
// The table bar: a loaded order at a table, with the catalogue showing.
bool tableBarShown(const OrderLoaded* state, ModificationProduct mode);

// What the register prints once the order engine answers its save.
enum class PrintRequest { non, entire, individual };
// Which save of this register the next answer belongs to.
enum class PendingSave { none, hold, pay, print };

enum class LeaveTo { order, orderList, tables };

// The reactions to one loaded state, in the order they run.
struct LoadedReaction {
  std::optional<QString> failure;  // the "Please try to enter later" dialog's title
  bool openCheckout = false;
  bool printGuestBill = false;  // awaited, before leaving
  bool leave = false;
  std::optional<QString> savedSnack;
  bool kitchenTicket = false;
  LeaveTo target = LeaveTo::tables;
  bool printEntire = false;           // the payment receipt, not awaited
  std::optional<qint64> splitGuests;  // SplitCheckEvent's count
  PrintRequest nextRequest = PrintRequest::non;
};
// `pending` names the save whose answer this may be: the print requests and
// the way out of a hold follow that answer alone, and any answer clears the
// request, so a later save never splits or prints by surprise.
LoadedReaction onLoaded(const OrderLoaded& state, NavigateTo screenTarget, PrintRequest request,
                        PendingSave pending, bool printSavedOrder);
// After a split: the checks print once, when the engine's split list is new
// and not empty while it holds the loaded order and is idle.
bool printsAfterSplit(const std::optional<SplitChecks>& previous, const NewOrderCheckoutState& state);

// "Order 12 saved to the order list".
QString savedText(const QString& number);

// --- save and pay ---

// A line not yet sent to the kitchen.
bool hasUnsentLines(const OrderLoaded& state);
// Whether the order has a line worth saving or a sum; an all-comped order
// with lines is saved although its total is 0.
bool canSave(const OrderLoaded& state);
bool canPay(const OrderLoaded& state);
// The header's kind as the save writes it: the chosen one, else quick order.
DOrderType savedKind(std::optional<DOrderType> chosen);

// --- the totals column ---

bool hasOrderDiscount(const DOrder& header);

struct TotalRow {
  QString label;
  QString amount;
  bool negative = false;  // drawn red with a "-" before it
  bool total = false;
};
// The engine's figures of the loaded order: the subtotal less the lines'
// discounts, the order discount, each tax and fee with an amount, the total.
std::vector<TotalRow> totalRows(const OrderLoaded& state, const FormatPrice& formatPrice);

// "2 GUESTS": the seats other than the whole table, at least 1.
QString guestsText(const QStringList& seatLabels);
// "Whole Table" for seat 0 of two or more seats, else "Guest: n".
QString guestLabel(int seat, int seatCount);

// One row of the guest and line list.
struct ListRow {
  enum class Kind { guest, emptySeat, line };
  Kind kind = Kind::line;
  int seat = 0;
  QString label;  // the guest header's label; the empty seat's hint
  bool current = false;
  bool wholeTable = false;
  int position = 0;  // a line's place within its seat
  TOrder line;
};
std::vector<ListRow> listRows(const OrderLoaded& state);
// The same seats and lines as the second edition's line list draws them:
// at a table each guest's head (its label as above, the current one
// framed) over its lines or the empty seat's note; an order without a
// table lists its lines alone. `selectedId` is the line under edit.
std::vector<VantorOrderPanelRow> lineColumnRows(const OrderLoaded& state, const QString& selectedId,
                                                const FormatPrice& formatPrice);

// Whether "Tap an item to start a new order" shows under the header: over
// an empty current seat, or while the order holds no line yet.
bool startHint(const OrderLoaded& state, std::optional<DOrderType> chosen, bool quickOrderOn);

QString orderTypeName(std::optional<DOrderType> kind);
QString orderTypeHeader(std::optional<DOrderType> kind);
// The kinds the order-type panel offers, in its order.
std::vector<DOrderType> orderTypeChoices();

enum class OptionEntry { addNote, editOrderType, discount, client };
// Empty while the total is 0.
std::vector<OptionEntry> optionEntries(const OrderLoaded& state, std::optional<DOrderType> argumentKind,
                                       bool quickOrderOn);
// "Add Customer" without a client, "Change Client" with one.
QString clientEntry(const std::optional<QString>& clientName);
// The customer line of an order without a table.
QString customerLine(const std::optional<QString>& clientName, const DOrder& header);

enum class MoreEntry { registerDisplay, customItem, note, back };
std::vector<MoreEntry> moreEntries(bool portrait);
QString moreLabel(MoreEntry entry, const DOrder& header);

// --- the bars ---

// The unsaved-order question: asked when the engine marks the order changed,
// whatever its total.
bool unsaved(const OrderLoaded& state);

enum class Leading { back, menu };
enum class LeadingAction { lock, drawer, toOff, toHomeGroup };
Leading leadingIcon(const OrderLoaded& state, ModificationProduct mode);
LeadingAction leadingAction(const OrderLoaded& state, ModificationProduct mode, RegisterDisplayType type);

struct Title {
  QString text;
  bool registerIcon = false;
  bool registerGreen = false;
};
Title title(const OrderLoaded& state, const YorvState& view, const std::optional<SItem>& configured,
            const QString& categoryName);

// A refusal's text, none when the action may go on.
using Refusal = std::optional<QString>;
Refusal printIndividualRefusal(const OrderLoaded& state);
// Checks every seat, on the bar as in the sheet.
Refusal printEntireRefusal(const OrderLoaded& state);
Refusal moveOrderRefusal(const OrderLoaded& state);
Refusal movePaidRefusal(const OrderLoaded& state);
bool hasPayments(const OrderLoaded& state);
Refusal taxExemptRefusal(const OrderLoaded& state);
Refusal transferRefusal(const OrderLoaded& state);

// The order's live exemption: the last "tax_exempt" audit row not marked
// deleted, with the reason its value carries.
struct Exemption {
  QString id;
  QString reason;
};
Exemption currentExemption(const std::vector<RTableDetail>& rows);

QString discountLabel(const DOrder& header);
// Without a discount on an order with a sum, the discount dialog opens;
// otherwise these events take the order discount off.
bool discountOpensDialog(const OrderLoaded& state);
std::vector<EventDOrderDiscountAdded> discountRemoval();

// --- text ---

// Each blank-separated word with its first letter raised and the rest
// lowered; the blanks stay as they were.
QString capitalizeFirstNew(const QString& text);

// --- the line list's scrolling ---

// The scroll the list makes after an add or a guest tap; the view animates it.
struct ScrollStep {
  double to = 0;
  int durationMs = 0;
};
// The list's scroll position, the most it can scroll and its visible height.
struct ListGeometry {
  double offset = 0;
  double extent = 0;
  double visible = 0;
};

// Remembers what the list has scrolled for, for the register's session.
class ScrollTracking {
 public:
  void reset();
  // After an add: the names already scrolled for on the seat, and the 800 ms
  // since the last scroll, keep the list still; without a laid-out list
  // (no geometry) nothing moves, though the add is remembered.
  std::optional<ScrollStep> toEndDining(const QDateTime& now, bool force, std::optional<int> guestIndex,
                                        const std::optional<QString>& itemName,
                                        const std::optional<ListGeometry>& list);
  // A guest tapped: the first guests and the ones near the last scrolled
  // one keep the list still.
  std::optional<ScrollStep> forGuestSelection(int guest, int linesOfGuest,
                                              const std::optional<ListGeometry>& list);

 private:
  std::map<int, std::set<QString>> guestItems_;
  std::optional<int> lastGuestIndex_;
  std::optional<QDateTime> lastScrollTime_;
  std::optional<int> lastScrolledGuest_;
};

}  // namespace DravonAlbumRules
