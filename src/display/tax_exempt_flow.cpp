#include "display/tax_exempt_flow.h"

#include <utility>

namespace {

std::function<void(QString, QString)> taxExemptAsReason(TaxExemptPolicy::Asks asks, std::function<void(QString)> then) {
  return [asks, then = std::move(then)](QString id, QString name) {
    const std::optional<QString> reason = TaxExemptPolicy::reason(asks, id, name);
    if (reason && then) then(*reason);
  };
}

}  // namespace

std::shared_ptr<TaxExemptSheet> taxExemptSheet(TaxExemptFlow flow, bool exists) {
  TaxExemptSheet::Options options;
  options.asksName = flow.asks == TaxExemptPolicy::Asks::idAndName;
  options.exists = exists;
  options.look = flow.look;
  options.applied = taxExemptAsReason(flow.asks, std::move(flow.apply));
  options.edited = taxExemptAsReason(flow.asks, std::move(flow.edit));
  options.removed = std::move(flow.remove);
  return std::make_shared<TaxExemptSheet>(std::move(options));
}
