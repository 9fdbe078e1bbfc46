#pragma once

#include <functional>
#include <memory>

#include "domain/order/discount_operations.h"

class OrderMath;
class OrderReasonsWriter;
class UpdateRemoteOrder;

class DiscountOperationsImpl : public DiscountOperations {
 public:
  DiscountOperationsImpl(std::shared_ptr<OrderMath> orderMath,
                         std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder,
                         std::shared_ptr<OrderReasonsWriter> reasons, std::function<QString()> newId);

  std::vector<TOrderDiscounts> applyDiscountForDOrder(const DOrder& calculated,
                                                      const std::vector<TOrderDiscounts>& rows,
                                                      const QString& reason) override;
  void applyDiscountForTOrders(const QString& orderId, const std::vector<TOrder*>& lines,
                               const QString& reason) override;
  void applyDiscountForTOrder(const QString& orderId, const QString& reason, TOrder& line) override;

  QCoro::Task<bool> removeTOrdersDiscount(AOrder& order, DOrder header, std::vector<TOrder> lines) override;
  QCoro::Task<bool> removeOrderDiscount(AOrder& order, DOrder header, std::vector<TOrder> lines) override;
  QCoro::Task<bool> removeAllDiscounts(AOrder& order, DOrder header, std::vector<TOrder> lines) override;
  QCoro::Task<bool> applyDiscountForTOrdersAndUpdate(AOrder& order, CalculateOrderModel model,
                                                     QString reason) override;
  QCoro::Task<bool> applyDiscountForDOrderAndUpdate(AOrder& order, bool storeAmount,
                                                    CalculateOrderModel model, QString reason) override;

 private:
  enum class Removal { lines, order, all };
  QCoro::Task<bool> remove(AOrder& order, DOrder header, std::vector<TOrder> lines, Removal removal);
  void clearLineDiscounts(std::vector<TOrder>& lines, AOrder& order);
  TOrderDiscounts newRow(const QString& orderId, const QString& lineId, double amount, double percent,
                         const QString& discountId, const QString& reason);

  std::shared_ptr<OrderMath> orderMath_;
  std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder_;
  std::shared_ptr<OrderReasonsWriter> reasons_;
  std::function<QString()> newId_;
};
