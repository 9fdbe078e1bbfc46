/*
 * Declares the working class behind the compliment interface, with its collaborators handed in as
 * one struct. The public methods share a private audit step, a price lookup and a common
 * recalculate-and-store step.
 */
#pragma once

#include <memory>

#include "domain/order/compliment_operations.h"

// Forward declarations are enough here because shared_ptr members accept incomplete types; the
// source file includes the headers it calls into.
class OrderMath;
class OrderReasonsWriter;
class SItemOperations;
class UpdateRemoteOrder;
class UpdateRemoteRTableDetails;

class ComplimentOperationsImpl : public ComplimentOperations {
 public:
  // The pointers are used without a null check, so each one that a called method needs must be
  // set.
  struct Dependencies {
    std::shared_ptr<OrderMath> orderMath;
    std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
    std::shared_ptr<UpdateRemoteRTableDetails> updateRemoteRTableDetails;
    std::shared_ptr<SItemOperations> sItemOperations;
    std::shared_ptr<OrderReasonsWriter> reasons;
    // Handed to the payment fee refresh inside store, so it must be callable for both checkout
    // paths.
    std::function<QString()> newId;
  };

  explicit ComplimentOperationsImpl(Dependencies dependencies) : d_(std::move(dependencies)) {}

  QCoro::Task<bool> complimentTOrder(QString reason, const DOrder& header, Refusal lineDiscount,
                                     Refusal orderDiscount, TOrder& line) override;
  QCoro::Task<bool> complimentAndUpdateOrder(QString reason, DOrder header,
                                             std::vector<TOrderTax>& orderTaxes, Refusal lineDiscount,
                                             Refusal orderDiscount, const std::vector<RTableDetail>& details,
                                             std::vector<TOrder> lines) override;
  QCoro::Task<> removeCompliment(DOrder header, std::vector<TOrderTax>& orderTaxes,
                                 const std::vector<TOrder>& shown, std::vector<RTableDetail>& details,
                                 std::vector<TOrder> lines) override;

 private:
  void postCompliment(const QString& reason, const TOrder& line);
  // The prices `line` had before its newest compliment that is still in force.
  QCoro::Task<> restorePrices(TOrder& line, std::vector<RTableDetail>& details);
  // `header`, `orderTaxes` and `lines` are working data passed by reference; they must outlive the
  // returned task.
  QCoro::Task<std::optional<AOrder>> store(DOrder& header, std::vector<TOrderTax>& orderTaxes,
                                           const std::vector<RTableDetail>& details,
                                           std::vector<TOrder>& lines, bool onlyPositive);

  Dependencies d_;
};
