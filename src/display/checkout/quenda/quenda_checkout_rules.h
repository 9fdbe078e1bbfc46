#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_types_payment.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"

struct ApplicationRightModel;

// What the second edition's checkout decides without drawing anything:
// which amounts are due, what each panel offers and enables, what a tap
// pays, which right an operation asks for, which lines a selection takes
// and which texts it shows. Everything reads one checkout engine state.
namespace QuendaCheckoutRules {

// ---- Amounts ----------------------------------------------------------

// The active split check; none when the check is not split.
const SplitCheck* activeCheck(const NewOrderCheckoutState& state);
// Nothing is left to pay: without split checks the total due is 0 or less;
// with them the active check's remaining amount and the total due both are.
bool settled(const NewOrderCheckoutState& state);

// The amounts each payment kind decides by and hands on.
struct Due {
  double cashLive = 0;    // decides whether Cash does anything
  double cashHanded = 0;  // given to the cash dialog and to quick cash
  double cardLive = 0;    // decides whether Credit/Debit does anything
  double cardHanded = 0;  // given to the card dialog
  double other = 0;       // decides and is handed on by Other payment
};
Due due(const NewOrderCheckoutState& state);
// Above 0: the quick-cash grid shows (with the check not settled).
double quickCashBase(const NewOrderCheckoutState& state);

// ---- Effects ----------------------------------------------------------

// The message key of a refusal effect's "Error" alert; none for the others.
std::optional<QString> restrictionKey(NewOrderCheckoutListener listener);

// ---- Rights -----------------------------------------------------------

// The view flags the panels read.
struct Views {
  bool autoGratuity = false;
  bool taxExempt = false;
  bool cashDrawer = false;
  bool changeDiscount = false;
  static Views current();
};

// ---- Options sheet (portrait) -------------------------------------------

enum class SheetAction { close, discount, voidOrder, comp, adjustService, taxExempt, openDrawer, printCheck };
std::vector<SheetAction> optionsSheet(const NewOrderCheckoutState& state, const Views& views);
QString sheetLabel(SheetAction action);

// ---- Right panel ------------------------------------------------------

struct RightPanel {
  bool closeShown = false;
  bool payDisabled = false;  // Cash, Credit/Debit, Other payment
  bool adjustServiceDisabled = false;
  bool cashDrawerDisabled = false;
  bool taxExemptDisabled = false;
  bool quickCashShown = false;
};
RightPanel rightPanel(const NewOrderCheckoutState& state, const Views& views);

// ---- Cash ---------------------------------------------------------------

// What a cash tap pays: the amount and the change handed back (0: none,
// and no change dialog).
struct CashPayment {
  double amount = 0;
  double change = 0;
  // What the guest handed over.
  double tendered = 0;
};
// A quick-cash amount against the cash amount due.
CashPayment quickCash(double quickCashSum, const NewOrderCheckoutState& state);
// The cash dialog's field against its amount due; none for an empty or
// unreadable field.
std::optional<CashPayment> cashDialog(const QString& field, double amount);
// The cash dialog's quick-cash buttons: the list without its smallest
// entry, at most four.
std::vector<double> cashDialogQuickCash(const std::vector<double>& list);

// ---- Card -------------------------------------------------------------

struct CardPayment {
  bool refused = false;  // above the maximum: "Maximum payment amount is"
  double amount = 0;
};
// None for an empty field.
std::optional<CardPayment> cardDialog(const QString& field, double maximum);
// "Maximum payment amount is", a line break, the symbol and the maximum in
// its shortest form.
QString maximumText(double maximum, const QString& currencySymbol);
// A real in its shortest form with at least one decimal: 12.5, 12.0.
QString shortestReal(double value);

// ---- Close ------------------------------------------------------------

// What the payments put towards the order: the amounts the guests handed
// over (`sum_client`) of the sales no void took back, rounded, against the
// rounded total.
struct CloseCheck {
  bool covered = false;
  double paid = 0;
  double total = 0;
};
CloseCheck closeCheck(const AOrder& order);
// "Invoice not paid, last invoice …, paid …, remaining to pay …".
QString notPaidText(const CloseCheck& check);

// ---- Other payment and tax exemption -----------------------------------

// The payment types offered under "Other payment": neither the sales
// point's cash nor its card type.
std::vector<STypesPayment> otherPaymentTypes(const NewOrderCheckoutState& state);

enum class ExemptStep { seatPaid, hasPayments, editOrRemove, enter };
ExemptStep taxExemptStep(const NewOrderCheckoutState& state);

// ---- Line operations --------------------------------------------------

enum class CheckoutActionType { discountOrder, discountItem, removeDiscount, voidOrder, voidItem, comp, confirmSelection };
// The right an action asks the access PIN for; none for the confirmation
// (the operation it confirms was asked for already).
const ApplicationRightModel* rightOf(CheckoutActionType action);

// What "Discount" offers.
struct DiscountOffer {
  bool refusedPaid = false;  // "Discount is not allowed for partly paid orders"
  bool withRemove = false;   // "Remove" beside "Add to order" and "Add to items"
};
DiscountOffer discountOffer(const NewOrderCheckoutState& state);

enum class VoidOffer { grandTotalZero, partlyPaid, offer };
VoidOffer voidOffer(const NewOrderCheckoutState& state);

// The ids of the shown lines that are free because of a compliment: a line
// of amount 0 with a compliment audit row, or whose price was changed.
std::set<QString> complimentedIds(const NewOrderCheckoutState& state);

enum class CompStep { refusedPaid, askRemoveAll, askRemoveOrAdd, select };
CompStep compStep(const NewOrderCheckoutState& state);

enum class ConfirmStep { selectOther, choosePreset, removeItemsDiscount, reason };
ConfirmStep confirmStep(const NewOrderCheckoutState& state);

// What the reason step does, by mode and by the flags of the caller.
enum class ReasonStep { compliment, removeCompliment, voidReason, discountReason, nothing };
ReasonStep reasonStep(std::optional<NewOrderCheckoutBuilder> builder, bool discountForOrder, bool voidForOrder);

// A predefined discount's button label and the event it sends (exactly one
// of percent and amount, neither for an unknown kind).
QString presetLabel(const SDiscount& discount);
UpdateDiscountForTOrdersEvent presetEvent(const SDiscount& discount);
// The presets the discount card offers, in their order: a preset whose
// figure does not read as a number would take 0 off as if it worked, so it
// is left out, with the reason logged.
std::vector<SDiscount> offeredPresets(const std::vector<SDiscount>& discounts);

// The lines whose stop-list rows decide the countable-item question: the
// single entry of the order, or the selected lines; and their items.
std::vector<TOrder> countableLines(const NewOrderCheckoutState& state);
QStringList countableItemIds(const NewOrderCheckoutState& state);

// The message key that refuses the tap on `line` in the current selection
// mode; none when the tap selects it. Nothing happens outside a mode.
enum class LineTap { ignored, refused, selects };
struct LineTapOutcome {
  LineTap tap = LineTap::ignored;
  QString refusalKey;
};
LineTapOutcome lineTap(const NewOrderCheckoutState& state, const TOrder& line);

// The prompt "Select items to …" of a selection mode; empty outside one.
QString selectionPrompt(std::optional<NewOrderCheckoutBuilder> builder);
bool inSelection(std::optional<NewOrderCheckoutBuilder> builder);

// ---- Split check dialog -----------------------------------------------

// The field after a change: a whole number above 19 reads "20".
QString splitCountText(const QString& typed);
// The count "OK" sends; none for an empty, unreadable or zero field.
std::optional<int> splitCount(const QString& typed);

}  // namespace QuendaCheckoutRules
