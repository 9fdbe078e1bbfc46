#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc.h"
#include "core/layout/edition/edition.h"
#include "display/checkout/split_by_seat_checks.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_navigation.h"
#include "ui_kit/bloc_controller.h"

using CheckoutEngine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;

class CheckoutPageController;
class QuendaCheckoutController;
class VelmarCheckoutController;
class DravonPayController;
class VantorCheckoutController;

// The checkout shell ("/order-checkout"): the edition's checkout page, a
// back that first reloads the order on the order screen, the checkout
// engine's dispose once the page goes, and the split-by-seat panel.
//
// Lives per screen: made each time the checkout opens and owned by the
// shell's root view while it is shown; it owns the plain page's controller.
// The checkout engine lives per employee session and outlives it.
class OrderCheckoutScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  // The edition's name: "velmarpos", "quenda", "tovel" or "yorv".
  Q_PROPERTY(QString edition READ edition NOTIFY stateChanged)
  // Which checkout page the edition shows over the plain one.
  Q_PROPERTY(Layout layout READ layout NOTIFY stateChanged)
  Q_PROPERTY(QString orderId READ orderId CONSTANT)
  Q_PROPERTY(QString tableName READ tableName CONSTANT)
  // The split-by-seat strip; no cards without split checks.
  Q_PROPERTY(SplitBySeatChecks* seatChecks READ seatChecksStrip CONSTANT)
  // The plain page's actions; null when the shell gave none.
  Q_PROPERTY(CheckoutPageController* page READ page CONSTANT)
  Q_MOC_INCLUDE("display/checkout/checkout_page_controller.h")
  // The Velmar edition's screen; null in the other editions.
  Q_PROPERTY(VelmarCheckoutController* velmar READ velmar CONSTANT)
  Q_MOC_INCLUDE("display/checkout/velmar/velmar_checkout_controller.h")
  // The Quenda edition's screen; null in the other editions.
  Q_PROPERTY(QuendaCheckoutController* quenda READ quenda CONSTANT)
  Q_MOC_INCLUDE("display/checkout/quenda/quenda_checkout_controller.h")
  // The Yorv edition's pay screen; null in the other editions.
  Q_PROPERTY(DravonPayController* dravon READ dravon CONSTANT)
  Q_MOC_INCLUDE("display/checkout/dravon/dravon_pay_controller.h")

  // The Tovel edition's screen; null in the other editions.
  Q_PROPERTY(VantorCheckoutController* vantor READ vantor CONSTANT)
  Q_MOC_INCLUDE("display/checkout/vantor/vantor_checkout_controller.h")

 public:
  enum class Layout { Velmar, Quenda, Plain, Dravon, Vantor };
  Q_ENUM(Layout)

  struct Page {
    QString orderId;
    QString tableName;
    NavigateTo navigateTo = NavigateTo::tables;
  };
  struct Hooks {
    EditionLookup edition;
    // The order engine's first load of the order (the order screen below).
    std::function<void(QString)> reloadOrder;
    // Closes the page.
    std::function<void()> pop;
  };

  OrderCheckoutScreenController(std::shared_ptr<CheckoutEngine> engine, Page page, Hooks hooks,
                                QObject* parent = nullptr);
  // The page is gone: the checkout engine forgets the order.
  ~OrderCheckoutScreenController() override;

  QString edition() const;
  Layout layout() const;
  QString orderId() const { return page_.orderId; }
  QString tableName() const { return page_.tableName; }
  SplitBySeatChecks* seatChecksStrip() { return &seatChecks_; }
  const std::vector<SeatCheckRow>& seatChecks() const { return seatChecks_.cards(); }
  CheckoutPageController* page() const { return actions_.get(); }
  // Before the page is shown.
  void setPage(std::unique_ptr<CheckoutPageController> page);
  VelmarCheckoutController* velmar() const { return velmar_.get(); }
  void setVelmar(std::unique_ptr<VelmarCheckoutController> screen);
  QuendaCheckoutController* quenda() const { return quenda_.get(); }
  void setQuenda(std::unique_ptr<QuendaCheckoutController> screen);
  DravonPayController* dravon() const { return dravon_.get(); }
  void setDravon(std::unique_ptr<DravonPayController> screen);
  VantorCheckoutController* vantor() const { return vantor_.get(); }
  void setVantor(std::unique_ptr<VantorCheckoutController> screen);

  // The system back gesture or button.
  Q_INVOKABLE void back();
  // The edition was switched while the page is open.
  Q_INVOKABLE void editionChanged() { emit stateChanged(); }

 protected:
  void refresh() override;

 private:
  std::shared_ptr<CheckoutEngine> engine_;
  Page page_;
  Hooks hooks_;
  std::unique_ptr<CheckoutPageController> actions_;
  std::unique_ptr<VelmarCheckoutController> velmar_;
  std::unique_ptr<QuendaCheckoutController> quenda_;
  std::unique_ptr<DravonPayController> dravon_;
  std::unique_ptr<VantorCheckoutController> vantor_;
  bool leaving_ = false;
  SplitBySeatChecks seatChecks_;
};
