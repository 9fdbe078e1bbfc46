/*
 * Declares the implementation of the tax exemption operations on top of injected collaborators.
 * The public exempting and removing calls run the private apply() and remove() inside a logging
 * wrapper, and both of these finish with record() and then store(). Apart from its dependencies
 * the class holds no state, so the order's data travels through the arguments.
 */
#pragma once

#include <functional>
#include <memory>

#include "domain/order/order_reasons_writer.h"
#include "domain/order/tax_exempt_operations.h"

// Forward declarations are enough for the shared pointers below; the source file includes the full
// types where it calls them.
class AutoGratuityOperations;
class GetLocalSettings;
class OrderMath;
class OrderReasonsWriter;
class UpdateRemoteOrder;

class TaxExemptOperationsImpl : public TaxExemptOperations {
 public:
  struct Dependencies {
    std::shared_ptr<OrderMath> orderMath;
    std::shared_ptr<AutoGratuityOperations> autoGratuityOperations;
    std::shared_ptr<GetLocalSettings> getLocalSettings;
    std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
    std::shared_ptr<OrderReasonsWriter> reasons;
    // Supplies the id of each negative copy and is handed to the payment fee refresh; it must be
    // callable, as an empty std::function throws when called.
    std::function<QString()> newId;
  };

  explicit TaxExemptOperationsImpl(Dependencies dependencies) : d_(std::move(dependencies)) {}

  QCoro::Task<> applyTaxExempt(std::vector<TOrder*> lines, std::vector<TOrderTax>& orderTaxes) override;
  QCoro::Task<> applyTaxExemptAndUpdateDOrder(QString reason, std::vector<TOrder> lines, DOrder header,
                                              std::vector<TOrderTax>& orderTaxes,
                                              std::vector<RTableDetail> details) override;
  QCoro::Task<> removeTaxExemptForDOrder(std::vector<TOrder> lines, DOrder header,
                                         std::vector<TOrderTax>& orderTaxes, QString rTableDetailsId,
                                         std::vector<RTableDetail> details) override;
  QCoro::Task<> updateTaxExemptForDOrder(QString orderId, QString reason, QString rTableDetailsId) override;

 private:
  // No value when there is no auto-gratuity type.
  QCoro::Task<std::optional<QString>> autoGratuityTypeId();
  // Empty when the setting names no payment fee.
  QCoro::Task<QString> paymentFeeTypeId();
  // Ends at once when `details` already holds a live exemption row.
  QCoro::Task<> apply(QString reason, std::vector<TOrder> lines, DOrder header,
                      std::vector<TOrderTax>& orderTaxes, std::vector<RTableDetail> details);
  // Ends at once when `rTableDetailsId` is empty.
  QCoro::Task<> remove(std::vector<TOrder> lines, DOrder header, std::vector<TOrderTax>& orderTaxes,
                       QString rTableDetailsId, std::vector<RTableDetail> details);
  // Waits for the audit row: the load that follows must see it.
  QCoro::Task<> record(OrderReasonCreateRTableDetail request);
  // `changeRow` is the auto-gratuity change, sent with the order when there is one.
  QCoro::Task<> store(const DOrder& header, std::vector<TOrder> lines, std::vector<Json> taxes,
                      const std::optional<RTableDetail>& changeRow);

  Dependencies d_;
};
