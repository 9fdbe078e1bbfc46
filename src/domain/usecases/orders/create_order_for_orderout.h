#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_client.h"

class GetRemoteDeliveries;
class OrderMath;

// Passes a finished order on to the external order-out channel, which names
// the venue by its restaurant id there.
class CreateOrderForOrderout {
 public:
  struct Services {
    std::shared_ptr<GetRemoteDeliveries> getRemoteDeliveries;
    std::shared_ptr<OrderMath> orderMath;
    std::function<std::optional<QString>(const QString& key)> preference;
    // The venue's restaurant id on the channel ("orderout_id").
    std::function<QString()> orderoutId;
    // Posts to the back office with the terminal's bearer token; the answer's
    // data, null when there is none.
    std::function<QCoro::Task<Json>(QString endpoint, Json body)> post;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
  };

  static inline const QString kEndpoint = QStringLiteral("/orderOutChannelPushOrder");

  explicit CreateOrderForOrderout(Services services) : s_(std::move(services)) {}

  // The refusal the channel answered, none when it took the order. A failed
  // post or calculation reaches the caller as an exception. The order given
  // stays as it was.
  QCoro::Task<std::optional<RemoteException>> create(AOrder order, std::optional<SClient> client = std::nullopt,
                                                     bool kioskPayHere = false);

  // The channel's message for the order.
  // Both are read while it runs: the caller keeps them until it is done.
  QCoro::Task<Json> message(const AOrder& order, const std::optional<SClient>& client, bool kioskPayHere);

 private:
  QCoro::Task<double> deliveryCharge(const AOrder& order);

  Services s_;
};
