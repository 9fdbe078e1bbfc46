/*
 * Gives receipt tests their order data and a ReceiptPayment::Services that works on the local
 * database and the simulated back office of PrintingFixture. The free helpers build lines, tax or
 * fee rows and payments in memory, while taxType() writes a type to the database, where the
 * calculation from math() can look it up. receiptServices() joins the parts: totals come from
 * math(), the venue from venue(), and the clock, formats and texts from context(). SetUp() has to
 * run before them, because it empties the tax tables and loads the English texts.
 */
#pragma once

#include "../printing_fixture.h"
#include "core/l10n/app_localizations.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/clients_repository_impl.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/order_math.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/receipts/payment_receipt_data.h"
#include "hardware/printing/receipts/receipt_payment.h"

// Rows of a small order.
inline TOrder item(const char* id, const char* name, double price, double quantity = 1) {
  // The item id is the line id with an "i" in front, so item("701", ...) gets itemid "i701". Lines
  // made here share the label "1".
  TOrder l;
  l.id = QString::fromLatin1(id);
  l.itemid = QStringLiteral("i") + l.id;
  l.name = QString::fromLatin1(name);
  l.price = price;
  l.quantity = quantity;
  l.label = QStringLiteral("1");
  return l;
}

// A line's row of a tax, or with `fee` set of a fee, added or included.
inline TOrderTax tax(const char* typeId, double percent, bool included = false, bool fee = false) {
  // The row id follows from the type id, "row-5" for type "5", so two rows of one type share an
  // id.
  TOrderTax t;
  t.id = QStringLiteral("row-") + QString::fromLatin1(typeId);
  t.tax_id = QString::fromLatin1(typeId);
  t.included = included ? QStringLiteral("1") : QStringLiteral("0");
  t.mark_deleted = QStringLiteral("0");
  // The percentage lands in one of two fields. tax("5", 10, false, true) has a tax percent of 0
  // and a fee percent of 10; without `fee` the tax percent is 10 and the fee percent keeps its
  // default.
  t.tax_percent = fee ? 0 : percent;
  if (fee) t.fee_percent = percent;
  return t;
}

// The tendered amount equals the sum unless one is given: paymentRow("801", 20) has sum_client 20,
// paymentRow("801", 20, 50) has 50 against a sum of 20. A negative sum makes a refund, while zero
// still counts as a sale. The order id stays unset, so a test that needs it fills it in.
inline TOrderPriceType paymentRow(const char* id, double sum, std::optional<double> tendered = std::nullopt) {
  TOrderPriceType p;
  p.id = QString::fromLatin1(id);
  p.pricetypeid = QStringLiteral("2");
  p.sum = sum;
  p.sum_client = tendered ? tendered : std::optional<double>(sum);
  p.operation_type = sum < 0 ? PriceTypeOperation::refund : PriceTypeOperation::sale;
  p.tip_amount = 0;
  return p;
}

// The print fixture with the terminal's totals calculation on its local
// database and a receipt context that does not move.
class ReceiptFixture : public PrintingFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, since the deletes below already need run() and the local
    // database.
    PrintingFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // Tax types or relations left in these tables could change the totals, so a test starts with
    // none and adds its own through taxType().
    for (const char* table : {"s_nds_type", "t_tax_relations"})
      run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table)));
  }

  // A tax (kind "0") or fee (kind "1") type, added to the price or included in it.
  void taxType(const char* id, const char* name, double value, const char* kind = "0",
               const char* included = "0") {
    // The value is written as text, like the other columns of the row, and the type is never a
    // default one.
    run(LocalDB::instance().insertManyBatch("s_nds_type",
                                            Rows{Json{{"id", id},
                                                      {"name", name},
                                                      {"value", json::utf8(json::doubleText(value))},
                                                      {"type", kind},
                                                      {"included", included},
                                                      {"is_default", "0"},
                                                      {"guid", ""},
                                                      {"extra", ""},
                                                      {"mark_deleted", "0"},
                                                      {"dtedit", "2026-01-01 10:00:00"}}}));
  }

  // `now` and `lastBuild` are constants: with the real clock or build number the printed bytes
  // would differ from run to run and could not be compared with a stored copy. The two callbacks
  // ignore their argument and return a fixed text.
  ReceiptContext context() const {
    ReceiptContext c;
    c.employeeName = QStringLiteral("Ann Lee");
    c.dateFormat = QStringLiteral("MM/dd/yyyy");
    c.timeFormat = QStringLiteral("hh:mm a");
    c.lastBuild = QStringLiteral("1.0.0.20260115");
    c.now = QDateTime(QDate(2026, 1, 15), QTime(12, 0));
    c.address = QStringLiteral("1 Main St");
    c.cashPaymentTypeId = QStringLiteral("1");
    c.orderTypeName = [](DOrderType) { return QStringLiteral("Dine in"); };
    c.qrImage = [](QString) { return QStringLiteral("QRPNG"); };
    return c;
  }

  std::shared_ptr<OrderMath> math() {
    // The id counter lives inside the lambda, so a new OrderMath starts again at "1", then "2",
    // and ids do not depend on earlier tests. The catalogue repository gets a null second source,
    // which leaves the unit lookup to the local one.
    return std::make_shared<OrderMath>(OrderMathReads{
        .settings = settings,
        .taxesAndFees = std::make_shared<TaxesAndFeesOperations>(devices),
        .taxRelations = std::make_shared<TTaxRelationsOperations>(devices),
        .units = std::make_shared<GetLocalSUnitMeaseruments>(
            std::make_shared<CatalogueRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), nullptr)),
        .autoGratuity = std::make_shared<AutoGratuityOperations>(devices),
        .digits = [] { return 2; },
        .newId = [n = 0]() mutable { return QString::number(++n); },
    });
  }

  // Public so that tests of documents without a database can use it.
 public:
  static SAutomatedPoint venue() {
    SAutomatedPoint point;
    point.id = QStringLiteral("1");
    point.nameForPrint = QStringLiteral("Bistro");
    point.phone = QStringLiteral("555-0100");
    point.cashid = QStringLiteral("1");
    point.cashclientid = QStringLiteral("900");
    return point;
  }

 protected:
  // The receipt's collaborators on the local database and the simulated
  // back office; table "3" is "T3".
  ReceiptPayment::Services receiptServices() {
    // The queue and context callbacks capture the fixture itself, so a receipt built from these
    // services must not outlive the test.
    ReceiptPayment::Services s;
    s.getOrder = std::make_shared<GetRemoteOrder>(orders, devices);
    s.defaultPrinters =
        std::make_shared<GetLocalDefaultPrinters>(std::make_shared<GetLocalPrinters>(devices), settings);
    s.typesOfPayments = std::make_shared<TypesOfPaymentsOperations>(devices);
    s.clients = std::make_shared<GetLocalClients>(std::make_shared<ClientsRepositoryImpl>(
        std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>()));
    s.tips = std::make_shared<GetLocalTips>(devices);
    s.paymentDevices = std::make_shared<GetPaymentDevices>(devices, settings);
    s.orderMath = math();
    s.templates = std::make_shared<Templates>(settings);
    s.webView = std::make_shared<PrintingWebView>();
    s.queue = [this] { return queue(); };
    s.salesPoint = []() -> QCoro::Task<std::optional<SAutomatedPoint>> { co_return venue(); };
    s.table = [](QString id) -> QCoro::Task<std::optional<SObject>> {
      // Another id yields no table at all, which lets a test cover an order whose table is not
      // found.
      if (id != QLatin1String("3")) co_return std::nullopt;
      SObject table;
      table.id = id;
      table.name = QStringLiteral("T3");
      co_return table;
    };
    s.orderSettings = []() -> QCoro::Task<ReceiptOrderSettings> { co_return ReceiptOrderSettings{}; };
    // A coroutine lambda reads its captures through the closure object, not from its own frame, so
    // the Services holding it must stay alive until the task has finished.
    s.context = [this]() -> QCoro::Task<ReceiptContext> { co_return context(); };
    return s;
  }
};
