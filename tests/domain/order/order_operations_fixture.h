#pragma once

#include <QSet>

#include <memory>
#include <vector>

#include "app/registry/service_registry.h"
#include "core/utils/old_utils.h"
#include "data/repositories/db_repository.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/compliment_operations_impl.h"
#include "domain/order/discount_operations_impl.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rights_gate.h"
#include "domain/order/tax_exempt_operations_impl.h"
#include "domain/usecases/orders/update_remote_r_table_details.h"
#include "domain/usecases/settings/get_local_settings.h"

// Keeps every audit-row request. With `storeOnServer` it also does on the
// back office what the reasons screen's writer does: the new row with its
// JSON value, the marked or rewritten row of the kinds that name one.
class RecordingReasonsWriter : public OrderReasonsWriter {
 public:
  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) override {
    requests.push_back(request);
    if (!storeOnServer) co_return std::nullopt;
    Json value = Json::object();
    value["reason"] = json::utf8(request.reason);
    value["employee_id"] = "1";
    if (request.type == RTableDetailType::compliment) {
      value["price"] = json::utf8(request.price.value_or(QString()));
      value["modifiers"] = request.modifiers.value_or(Json::array());
    }
    value["wp_id"] = "1";
    const QString keyValue = json::dump(value);
    std::shared_ptr<DBRepository> tables = sl<DBRepository>();
    Json change = Json::object();
    if (request.type == RTableDetailType::removeTaxExempt) change["mark_deleted"] = "1";
    if (request.type == RTableDetailType::updateTaxExempt) change["key_value"] = json::utf8(keyValue);
    if (request.rTableDetailsId && !change.empty()) {
      QString table = QStringLiteral("r_table_details");
      co_await tables->updateRemoteRow(std::move(change), *request.rTableDetailsId, std::move(table));
    }
    Json row = Json::object();
    row["id"] = json::utf8(OldUtils::getUniqueID());
    row["table_name"] = json::utf8(RTableDetailTypes::tableName(request.type));
    row["table_row_id"] = json::utf8(request.rowId);
    row["key_name"] = json::utf8(RTableDetailTypes::keyName(request.type));
    row["key_value"] = json::utf8(keyValue);
    row["dtedit"] = "now()";
    row["mark_deleted"] = "0";
    QString table = QStringLiteral("r_table_details");
    co_await tables->createRemote(std::move(row), std::move(table));
    co_return std::nullopt;
  }

  std::vector<OrderReasonCreateRTableDetail> of(RTableDetailType type) const {
    std::vector<OrderReasonCreateRTableDetail> found;
    for (const auto& request : requests) {
      if (request.type == type) found.push_back(request);
    }
    return found;
  }

  bool storeOnServer = false;
  std::vector<OrderReasonCreateRTableDetail> requests;
};

// Grants the rights a test names; remembers every right asked for.
class FixedRightsGate : public OrderRightsGate {
 public:
  QCoro::Task<bool> allows(const ApplicationRightModel& right) override {
    asked << right.rightname;
    co_return !refuseAll;
  }
  bool refuseAll = false;
  QStringList asked;
};

// The order engine with the real discount, compliment and exemption
// operations over the simulated back office, writing audit rows to a
// recorder and asking a fixed rights gate.
class OrderOperationsTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    openShift();
    auto newId = [this] { return session->newId(); };
    discounts =
        std::make_shared<DiscountOperationsImpl>(sl<OrderMath>(), sl<UpdateRemoteOrder>(), reasons, newId);
    compliments = std::make_shared<ComplimentOperationsImpl>(ComplimentOperationsImpl::Dependencies{
        .orderMath = sl<OrderMath>(),
        .updateRemoteOrder = sl<UpdateRemoteOrder>(),
        .updateRemoteRTableDetails = std::make_shared<UpdateRemoteRTableDetails>(sl<DBRepository>()),
        .sItemOperations = sl<SItemOperations>(),
        .reasons = reasons,
        .newId = newId,
    });
    exemptions = std::make_shared<TaxExemptOperationsImpl>(TaxExemptOperationsImpl::Dependencies{
        .orderMath = sl<OrderMath>(),
        .autoGratuityOperations = sl<AutoGratuityOperations>(),
        .getLocalSettings = sl<GetLocalSettings>(),
        .updateRemoteOrder = sl<UpdateRemoteOrder>(),
        .reasons = reasons,
        .newId = newId,
    });
    subscription.cancel();
    OrderBlocDependencies d = orderBlocDependencies();
    d.session = session;
    d.menuItems = menu;
    d.customerScreen = screen;
    d.discountOperations = discounts;
    d.complimentOperations = compliments;
    d.taxExemptOperations = exemptions;
    d.reasons = reasons;
    d.rightsGate = gate;
    bloc = std::make_unique<OrderBloc>(std::move(d));
    subscription = bloc->onState([this](const OrderState& state) { states.push_back(state); });
  }

  // Loads a stored order into the engine and waits for its loaded state.
  const OrderLoaded& open(const QString& id) {
    const size_t before = of<OrderLoaded>().size();
    add(loadOf(id));
    return *waitFor<OrderLoaded>(before + 1).back();
  }
  // Sends an event and waits for the reload it asks for.
  const OrderLoaded& reloadAfter(OrderEvent event) {
    const size_t before = of<OrderLoaded>().size();
    add(std::move(event));
    return *waitFor<OrderLoaded>(before + 1).back();
  }
  // Sends an event and waits for the failure it emits.
  const OrderFailure& failureOf(OrderEvent event) {
    const size_t before = of<OrderFailure>().size();
    add(std::move(event));
    return *waitFor<OrderFailure>(before + 1).back();
  }

  // A line with its modifiers attached, as the engine holds it.
  static TOrder lineWithModifiers(const QString& id, const QString& orderId, double price,
                                  std::vector<double> modifierPrices) {
    TOrder line = lineOf(id, orderId, QStringLiteral("2001"), 1);
    line.price = price;
    int n = 0;
    for (double modifierPrice : modifierPrices) {
      TOrder modifier = lineOf(id + QString::number(++n), orderId, QStringLiteral("2002"), 1);
      modifier.parentid = id;
      modifier.price = modifierPrice;
      line.modifiers.push_back(modifier);
    }
    return line;
  }

  // Each line followed by its modifiers, as the server stores them.
  static std::vector<TOrder> flat(const std::vector<TOrder>& lines) {
    std::vector<TOrder> all;
    for (const TOrder& line : lines) {
      TOrder top = line;
      top.modifiers.clear();
      all.push_back(top);
      all.insert(all.end(), line.modifiers.begin(), line.modifiers.end());
    }
    return all;
  }

  std::vector<Json> updateBodies() const {
    std::vector<Json> bodies;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/updateOrder"))) {
      bodies.push_back(request.json());
    }
    return bodies;
  }

  std::shared_ptr<RecordingReasonsWriter> reasons = std::make_shared<RecordingReasonsWriter>();
  std::shared_ptr<FixedRightsGate> gate = std::make_shared<FixedRightsGate>();
  std::shared_ptr<DiscountOperationsImpl> discounts;
  std::shared_ptr<ComplimentOperationsImpl> compliments;
  std::shared_ptr<TaxExemptOperationsImpl> exemptions;
};
