#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/layout/edition/edition.h"
#include "display/checkout/checkout_effects.h"
#include "display/checkout/dravon/dravon_pay_rows.h"
#include "display/checkout/dravon/dravon_pay_rules.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/order/order_navigation.h"
#include "domain/order/order_states.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

struct ApplicationRightModel;
class CheckoutDialogs;
class CheckoutTerminal;
class Navigator;

// The Yorv edition's pay screen: the full amount, a split by a custom
// amount or equal parts, and a split by items, beside the price panel with
// its tax exemption. It keeps no order data of its own: it shows the
// checkout engine's state, sends the engine its load and split events and
// hands every payment to the terminal flow. The same controller runs the
// split screen of a check already split (`fullScreen`), which divides that
// check's amounts and sends no split event.
//
// Lives per screen: the checkout shell (or the split screen's route) makes
// it when the page opens. The engines live per employee session.
class DravonPayController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the checkout engine")
  Q_PROPERTY(Status status READ status NOTIFY loadingChanged)
  Q_PROPERTY(bool fullScreen READ fullScreen CONSTANT)
  // Set by the page: the window is wider than high.
  Q_PROPERTY(bool landscape READ landscape WRITE setLandscape NOTIFY shownChanged)
  // A split amount is being paid: the tabs are hidden.
  Q_PROPERTY(bool fixed READ fixed NOTIFY shownChanged)
  Q_PROPERTY(bool splitByItemsOffered READ splitByItemsOffered NOTIFY shownChanged)

  // The pay-full-amount view.
  Q_PROPERTY(QString chargeText READ chargeText NOTIFY shownChanged)
  Q_PROPERTY(QAbstractItemModel* quickCash READ quickCashModel CONSTANT)
  Q_PROPERTY(bool payCashEnabled READ payCashEnabled NOTIFY shownChanged)
  Q_PROPERTY(bool customCashShown READ customCashShown CONSTANT)
  Q_PROPERTY(QAbstractItemModel* otherTypes READ otherTypesModel CONSTANT)

  // The split custom amount.
  Q_PROPERTY(int splitSelection READ splitSelection NOTIFY splitChanged)
  Q_PROPERTY(QString splitCaption READ splitCaption NOTIFY splitChanged)
  Q_PROPERTY(QString splitShare READ splitShare NOTIFY splitChanged)
  Q_PROPERTY(QAbstractItemModel* splitOptions READ splitOptionsModel CONSTANT)

  // The split by items.
  Q_PROPERTY(QAbstractItemModel* items READ itemsModel CONSTANT)
  Q_PROPERTY(bool selectAll READ selectAll NOTIFY itemsChanged)
  Q_PROPERTY(QString itemsTotal READ itemsTotal NOTIFY itemsChanged)

  // The price panel and its tax-exemption entry.
  Q_PROPERTY(QString panelTitle READ panelTitle NOTIFY shownChanged)
  Q_PROPERTY(QAbstractItemModel* priceLines READ priceLinesModel CONSTANT)
  Q_PROPERTY(bool exemptShown READ exemptShown NOTIFY exemptChanged)
  Q_PROPERTY(bool exemptEnabled READ exemptEnabled NOTIFY exemptChanged)
  Q_PROPERTY(QString exemptText READ exemptText NOTIFY exemptChanged)

 public:
  enum class Status { Loading, Ready };
  Q_ENUM(Status)

  struct Args {
    QString orderId;
    NavigateTo navigateTo = NavigateTo::tables;
    // The page that opened this one sent the first load already.
    bool loadRequested = false;
    // The split screen of a check already split, with its amounts.
    bool fullScreen = false;
    double fixedTotal = 0;
    double fixedCashTotal = 0;
    // The panel of another page, which follows the engine's effects itself.
    bool followsEffects = true;
  };
  struct Services {
    CheckoutTerminal* terminal = nullptr;
    CheckoutDialogs* checkoutDialogs = nullptr;
    Navigator* navigator = nullptr;
    KitDialogHostLookup dialogs;
    EditionLookup edition;
    // True when the right is held or an access PIN granted it just now.
    std::function<QCoro::Task<bool>(const ApplicationRightModel&)> allows;
    // The quick-cash amounts for a cash amount, the amount itself first.
    std::function<QCoro::Task<std::vector<double>>(double)> quickCashList;
    std::function<QString(double)> formatPrice;
    // The order engine's loaded order (none in any other state), its
    // changes, whether its last added line lists a tax type, and the tax
    // exemption's two events.
    std::function<std::optional<OrderLoaded>()> orderLoaded;
    std::function<Subscription(std::function<void()>)> followOrder;
    std::function<bool()> taxedLine;
    std::function<void(QString reason)> applyExempt;
    std::function<void(QString auditId)> removeExempt;
    // The way out of the page (the checkout shell's back, which reloads the
    // order below); unset: a pop of this page.
    std::function<void()> back;
  };

  DravonPayController(std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine, Args args,
                      Services services, QObject* parent = nullptr);
  ~DravonPayController() override;

  Status status() const;
  bool fullScreen() const { return args_.fullScreen; }
  bool landscape() const { return landscape_; }
  void setLandscape(bool landscape);
  bool fixed() const { return fixed_.amount.has_value(); }
  bool splitByItemsOffered() const;
  QString chargeText() const;
  bool payCashEnabled() const { return selectedCash_.has_value(); }
  bool customCashShown() const { return !args_.fullScreen; }
  int splitSelection() const { return splitSelection_; }
  QString splitCaption() const { return DravonPayRules::splitCaption(splitSelection_); }
  QString splitShare() const;
  bool selectAll() const { return selectAll_; }
  QString itemsTotal() const;
  QString panelTitle() const { return DravonPayRules::panelTitle(shown_); }
  bool exemptShown() const { return exempt_.shown; }
  bool exemptEnabled() const { return exempt_.enabled; }
  QString exemptText() const;

  QAbstractItemModel* quickCashModel() { return &quickCash_; }
  QAbstractItemModel* otherTypesModel() { return &otherTypes_; }
  QAbstractItemModel* splitOptionsModel() { return &splitOptions_; }
  QAbstractItemModel* itemsModel() { return &items_; }
  QAbstractItemModel* priceLinesModel() { return &priceLines_; }
  const std::vector<DravonPayCardRow>& quickCashRows() const { return quickCash_.records(); }
  const std::vector<DravonPayCardRow>& otherTypeRows() const { return otherTypes_.records(); }
  const std::vector<DravonItemRow>& itemRows() const { return items_.records(); }
  const std::vector<DravonPriceRow>& priceRows() const { return priceLines_.records(); }
  const DravonPayRules::Fixed& fixedAmounts() const { return fixed_; }
  const NewOrderCheckoutState& shown() const { return shown_; }

  Q_INVOKABLE void back();
  // The pay-full-amount view.
  Q_INVOKABLE void payCard();
  Q_INVOKABLE void pickQuickCash(int index);
  Q_INVOKABLE void payCash();
  Q_INVOKABLE void customCash();
  Q_INVOKABLE void payOther(int index);
  // The split custom amount: option 0..5, the custom card, the confirmation.
  Q_INVOKABLE void chooseSplit(int option);
  Q_INVOKABLE void customSplit();
  Q_INVOKABLE void confirmSplit();
  // The split by items.
  Q_INVOKABLE void toggleItem(int index);
  Q_INVOKABLE void toggleSelectAll();
  Q_INVOKABLE void nextItems();
  // The price panel's menu: opening it reads the order engine again.
  Q_INVOKABLE void refreshExempt();
  Q_INVOKABLE void taxExempt();

 signals:
  void loadingChanged();
  void shownChanged();
  void splitChanged();
  void itemsChanged();
  void exemptChanged();

 protected:
  void refresh() override;

 private:
  const NewOrderCheckoutState& live() const { return engine_->state(); }
  void send(NewOrderCheckoutEvent event) { engine_->add(std::move(event)); }
  void publish();
  void publishItems();
  void publishQuickCash();
  void publishSplit();
  void divide(int parts);
  void setFixed(double amount, double cashAmount);
  bool nothingDue() const;
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);
  void alert(QString text);
  void cashPayment(double tendered);
  // The cash payment of what is shown now, for an amount handed over later;
  // none without an order or a terminal.
  std::function<void(double)> cashPayer() const;
  QString money(double amount) const;
  QCoro::Task<> runTaxExempt();

  std::shared_ptr<Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>> engine_;
  Args args_;
  Services services_;
  NewOrderCheckoutState shown_;
  bool loadRequested_ = false;
  // Until the load of this order answers, the engine may still hold the
  // order as it was before an edit on the register: its figures are not
  // shown and nothing can be paid from them.
  bool awaitingLoad_ = false;
  bool landscape_ = true;
  DravonPayRules::Fixed fixed_;
  // The quick-cash amounts of the current basis, all of them.
  std::optional<double> quickCashBase_;
  std::vector<double> quickCashAll_;
  std::optional<double> selectedCash_;
  std::optional<QString> selectedType_;
  int splitSelection_ = 0;
  DravonPayRules::Division division_;
  std::vector<DravonPayRules::ItemRow> itemRows_;
  std::map<int, double> ticked_;
  bool selectAll_ = false;
  DravonPayRules::ExemptEntry exempt_;
  RecordListModel<DravonPayCardRow> quickCash_;
  RecordListModel<DravonPayCardRow> otherTypes_;
  RecordListModel<DravonPayCardRow> splitOptions_;
  RecordListModel<DravonItemRow> items_;
  RecordListModel<DravonPriceRow> priceLines_;
  CheckoutEffects effects_;
  Subscription orderStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
