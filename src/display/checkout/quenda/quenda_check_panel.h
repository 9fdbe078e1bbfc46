#pragma once

#include <QString>

#include <vector>

#include "core/formats/venue_date_time_format.h"
#include "display/checkout/quenda/quenda_checkout_rows.h"
#include "domain/checkout/new_order_checkout_state.h"

// The check of the second edition's checkout: its header, its list of lines
// and totals, and its footer, each rebuilt from one engine state.
namespace QuendaCheckPanel {

// The header's left part ("Table: …" or "TO GO", then "Order: …") and its
// right part ("Date: …", the order's creation in the venue's forms).
QString headerLeft(const NewOrderCheckoutState& state);
QString headerRight(const NewOrderCheckoutState& state, const VenueDateTimeFormat& format);

std::vector<QuendaCheckRow> rows(const NewOrderCheckoutState& state, const QString& currencySymbol);
std::vector<QuendaFooterRow> footer(const NewOrderCheckoutState& state);

// A discount's name for a line: its first discount row's comment, the
// catalogue's name for its discount id, else the reason written in its
// discount audit row; empty when none of them names it.
QString discountName(const NewOrderCheckoutState& state, const TOrder& line);
// The reason under a line priced 0: from its compliment or void audit row.
QString zeroPriceReason(const NewOrderCheckoutState& state, const TOrder& line);

}  // namespace QuendaCheckPanel
