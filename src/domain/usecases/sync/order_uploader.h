#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct DOrder;
struct TOrder;
struct TOrderPriceType;

// What the upload needs of the order engine's order calls ("/addOrder" and
// "/updateOrder" with `inSync` true).
class OrderUploader {
 public:
  struct CreateResult {
    std::optional<QString> error;     // the error text of a refused create
    std::optional<QString> headerId;  // the saved order's header id, when it has one
  };

  virtual ~OrderUploader() = default;
  virtual QCoro::Task<CreateResult> create(std::vector<TOrder> lines, DOrder header,
                                           std::vector<TOrderPriceType> payments) = 0;
  // The header id of the order that came back; none when none came back.
  virtual QCoro::Task<std::optional<QString>> update(DOrder header, std::vector<TOrderPriceType> payments,
                                                     std::vector<TOrder> lines) = 0;
};
