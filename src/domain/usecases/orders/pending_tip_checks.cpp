/*
 * Asks for the sales point's order counts across all employees and returns the second one, or 0
 * with tips off; even then a failed or short read throws.
 */
#include "domain/usecases/orders/pending_tip_checks.h"

#include <stdexcept>
#include <vector>

#include "domain/usecases/orders/get_order_type_count.h"

QCoro::Task<int> pendingTipChecks(std::shared_ptr<GetOrderTypeCount> counts, QString pointId, bool tipsOn) {
  if (!counts) throw std::runtime_error("The order counts are not available");
  GetOrderTypeCount::Args args;
  args.pointId = std::move(pointId);
  args.allEmployees = true;
  const std::vector<int> read = co_await counts->handle(std::move(args));
  if (read.size() < 2) throw std::runtime_error("The shift's order counts could not be read");
  co_return tipsOn ? read[1] : 0;
}
