#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/rights/application_rights.h"

// The rules of an order's tax exemption that every screen offering one
// follows, whichever engine (the order's or the checkout's) stores it: who
// may, what the exemption's reason is made of, which taxes it takes away,
// the audit rows it leaves and where the order's exemption is found again.
namespace TaxExemptPolicy {

// Exempting, editing and ending an exemption all ask this right through the
// access PIN, in the screen and again in the engine that stores it.
const ApplicationRightModel& right();

// An order that holds a payment keeps its taxes: the payments taken with
// them are voided before it is exempted. Payments that cancel each other
// out leave nothing paid.
bool refusedForPayments(const std::vector<TOrderPriceType>& payments);

// What a sheet asks of the exempt customer: the ID card number alone, or the
// number and the customer's name.
enum class Asks { id, idAndName };

// The stored reason: the number, followed by the name where the sheet asks
// for it ("<ID> <name>"), each trimmed. None while a field the sheet asks
// for is blank: an exemption without its number could not be traced.
std::optional<QString> reason(Asks asks, const QString& id, const QString& name = QString());

// The order's exemption: its live "tax_exempt" audit row and the reason
// that row carries. Of several live rows the newest counts: it is the one an
// edit or removal must name.
struct Exemption {
  RTableDetail row;
  QString reason;
};
std::optional<Exemption> live(const std::vector<RTableDetail>& details);

// The audit row of a new exemption.
OrderReasonCreateRTableDetail applied(const QString& orderId, const QString& reason);
// An edit and a removal change the live row they name; without one there is
// nothing to change and no row is written.
std::optional<OrderReasonCreateRTableDetail> edited(const QString& orderId, const QString& reason,
                                                    const QString& liveRowId);
std::optional<OrderReasonCreateRTableDetail> removed(const QString& orderId, const QString& liveRowId);

// The taxes an exemption takes away: every tax of the lines and their
// modifiers, and of the order's own rows (line id "0") each one not deleted but the
// auto-gratuity and the payment fee, which are charged anew on the exempt
// sums. `feeTypeId` empty: the venue has no payment fee.
bool exemptsOrderRow(const TOrderTax& row, const std::optional<QString>& gratuityTypeId,
                     const QString& feeTypeId);

}  // namespace TaxExemptPolicy
