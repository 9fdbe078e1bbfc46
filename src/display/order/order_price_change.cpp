/*
 * Changes the price of one order line and records the reason for it. The line is copied when the
 * object is made, and that copy supplies the calculator's first text, the id sent to the order and
 * the old price in the audit text. apply() hands the typed text on unparsed, so the order decides
 * whether it is a price.
 */
#include "display/order/order_price_change.h"

#include "core/json/json.h"
#include "core/money/decimal_extension.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

OrderPriceChange::OrderPriceChange(TOrder line, ChangePrice change, std::shared_ptr<OrderReasonsWriter> reasons)
    : line_(std::move(line)), change_(std::move(change)), reasons_(std::move(reasons)) {}

bool OrderPriceChange::tappable() { return ApplicationRights::posOrderAllowChangePriceItem.view; }

QCoro::Task<bool> OrderPriceChange::askAccess(std::shared_ptr<AccessPinPort> port) {
  if (!port) co_return false;
  co_return co_await port->showAccessToFeatureDialog(RightRefs{&ApplicationRights::posOrderAllowChangePriceItem});
}

QString OrderPriceChange::calculatorStart() const { return DecimalExtension::correctWithString(line_.price); }

QString OrderPriceChange::auditText(const QString& reason, double previousPrice) {
  return reason + QStringLiteral(" (previous price: ") + json::doubleText(previousPrice) + QLatin1Char(')');
}

QCoro::Task<bool> OrderPriceChange::apply(QString typedPrice, QString reason) {
  const TOrder line = line_;
  const bool taken = change_ ? co_await change_(line.id, typedPrice) : false;
  if (!taken) co_return false;
  OrderReasonCreateRTableDetail audit;
  audit.type = RTableDetailType::customPrice;
  audit.rowId = line.id;
  audit.reason = auditText(reason, line.price);
  // The row is posted without being awaited: true tells that the order took the price, not that
  // the row was stored.
  if (reasons_) postRTableRecord(reasons_, std::move(audit));
  co_return true;
}
