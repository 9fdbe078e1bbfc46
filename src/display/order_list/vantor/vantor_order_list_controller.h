#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/order_list/order_list_actions.h"
#include "domain/order_list/order_list_bloc.h"
#include "display/order_list/order_list_filters_dialog.h"
#include "display/order_list/vantor/vantor_order_list_rows.h"
#include "display/order_list/vantor/vantor_order_list_rules.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class Clock;

// What the Vantor list needs beyond the order actions' services.
struct VantorOrderListServices {
  KitDialogHostLookup dialogHost;
  std::shared_ptr<Clock> clock;
  // Stops the delivery board's refresh and returns to the PIN screen.
  std::function<void()> switchUser;
  // Whether the application is in the foreground: a list shown behind
  // another application loads nothing.
  std::function<bool()> foreground;
  // Calls `cameForward` each time the application comes to the foreground,
  // as long as `context` lives; answers the connection. None: the list
  // loads again only when shown.
  std::function<QMetaObject::Connection(QObject* context, std::function<void()> cameForward)> onForeground;
  // The configured date and time patterns (ICU) and the language.
  QString datePattern;
  QString timePattern;
  QString locale;
};

// What the Vantor list keeps while another page covers it: the highlighted
// tab, the chosen order, the sort panel and its choices.
struct VantorOrderListView {
  int selectedTab = 0;
  QString selectedOrderId;
  bool showFilters = false;
  VantorOrderListRules::Sort sort = VantorOrderListRules::Sort::none;
  QStringList types;
};

// The Vantor filters sheet: the Velmar sheet's own filter record, so that
// its date-sort and table pickers take effect and Apply sends the dates and
// both choices in one change; opened at a share of the window's height.
class VantorOrderListFiltersDialog : public OrderListFiltersDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor order list")
  Q_PROPERTY(double heightFraction READ heightFraction CONSTANT)
  // The date fields answer only with the view of the others' orders right.
  Q_PROPERTY(bool datesEnabled READ datesEnabled CONSTANT)

 public:
  VantorOrderListFiltersDialog(const OrderListState& state, Services services, double windowHeight,
                               QObject* parent = nullptr);
  QUrl source() const override;
  double heightFraction() const { return fraction_; }
  bool datesEnabled() const;

 private:
  double fraction_ = 0.4;
};

// The order list of the Tovel edition: the three tabs with their counts,
// the cards in rows of two (one on a narrow window), the panel of the
// chosen order with its lines, totals and actions, the sort and order-type
// panel and the filters sheet.
//
// Made by the order list page's controller for the Tovel edition, over the
// page's list machine, and goes with it: the page is made again each time
// it shows, so the list loads each time it is shown.
class VantorOrderListController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order list page for the Tovel edition")
  Q_PROPERTY(QStringList tabLabels READ tabLabels NOTIFY stateChanged)
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY viewChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(bool empty READ empty NOTIFY viewChanged)
  Q_PROPERTY(bool narrow READ narrow NOTIFY viewChanged)
  Q_PROPERTY(bool small READ small NOTIFY viewChanged)
  Q_PROPERTY(bool showFilters READ showFilters NOTIFY viewChanged)
  Q_PROPERTY(bool showOrderOverlay READ showOrderOverlay NOTIFY viewChanged)
  // Rows of VantorCardPairRow.
  Q_PROPERTY(QAbstractItemModel* cardRows READ cardRows CONSTANT)
  // Rows of VantorLabelRow: the sort chips and the order-type chips.
  Q_PROPERTY(QAbstractItemModel* sortChips READ sortChips CONSTANT)
  Q_PROPERTY(QAbstractItemModel* typeChips READ typeChips CONSTANT)
  // The order panel.
  Q_PROPERTY(bool hasOrder READ hasOrder NOTIFY panelChanged)
  Q_PROPERTY(QString panelNumber READ panelNumber NOTIFY panelChanged)
  Q_PROPERTY(QString panelKind READ panelKind NOTIFY panelChanged)
  Q_PROPERTY(QString panelClosed READ panelClosed NOTIFY panelChanged)
  Q_PROPERTY(QString payText READ payText NOTIFY panelChanged)
  // Rows of VantorPanelLineRow, VantorLabelRow (buttons) and VantorLabelRow (totals).
  Q_PROPERTY(QAbstractItemModel* panelLines READ panelLines CONSTANT)
  Q_PROPERTY(QAbstractItemModel* panelButtons READ panelButtons CONSTANT)
  Q_PROPERTY(QAbstractItemModel* panelTotals READ panelTotals CONSTANT)

 public:
  VantorOrderListController(std::shared_ptr<OrderListBloc> bloc, OrderListActions::Services actions,
                            VantorOrderListServices services, std::optional<OrderListType> opening,
                            std::shared_ptr<VantorOrderListView> kept, QObject* parent = nullptr);
  ~VantorOrderListController() override;

  // The page is on screen: its tab's list loads.
  void shown();
  OrderListBloc& bloc() { return *bloc_; }
  std::shared_ptr<VantorOrderListView> view() const { return view_; }

  QStringList tabLabels() const;
  int selectedTab() const { return view_->selectedTab; }
  bool loading() const;
  bool empty() const { return shown_.empty(); }
  bool narrow() const { return narrow_; }
  bool small() const { return small_; }
  bool showFilters() const { return view_->showFilters; }
  bool showOrderOverlay() const { return showOrderOverlay_; }
  QAbstractItemModel* cardRows() { return &cardRows_; }
  QAbstractItemModel* sortChips() { return &sortChips_; }
  QAbstractItemModel* typeChips() { return &typeChips_; }
  bool hasOrder() const { return shownEntry() != nullptr; }
  QString panelNumber() const;
  QString panelKind() const;
  QString panelClosed() const;
  QString payText() const;
  QAbstractItemModel* panelLines() { return &panelLines_; }
  QAbstractItemModel* panelButtons() { return &panelButtons_; }
  QAbstractItemModel* panelTotals() { return &panelTotals_; }

  // The entries on screen, in their order.
  std::vector<const SOrderList*> shownEntries() const;
  // The entry of the panel: the chosen one, else the first; none when empty.
  const SOrderList* shownEntry() const;
  bool singlePayment() const;
  const std::vector<VantorOrderListRules::FooterButton>& footer() const { return footer_; }
  VantorOrderListRules::Sort chosenSort() const { return view_->sort; }
  const QStringList& chosenTypes() const { return view_->types; }

  // The window's size in logical units: the layout follows it.
  Q_INVOKABLE void setWindow(double width, double height);
  Q_INVOKABLE void tapTab(int position);
  // The pages were swiped to `page`: its tab shows, nothing loads.
  Q_INVOKABLE void swipedTo(int page);
  Q_INVOKABLE void tapCard(int index);
  Q_INVOKABLE void closeOverlay();
  Q_INVOKABLE void toggleFilters();
  Q_INVOKABLE void tapSort(int position);
  Q_INVOKABLE void tapType(int position);
  Q_INVOKABLE void done();
  Q_INVOKABLE void openSheet();
  Q_INVOKABLE void newOrder();
  Q_INVOKABLE void switchUser();
  Q_INVOKABLE void openMenu();
  Q_INVOKABLE void press(int button);
  Q_INVOKABLE void pay();

  // A footer button's action on `entry`; completes when it has (tests await it).
  QCoro::Task<> run(VantorOrderListRules::FooterButton button, SOrderList entry);
  QCoro::Task<> runPay(SOrderList entry);

 signals:
  void viewChanged();
  void panelChanged();

 protected:
  void refresh() override;

 private:
  QCoro::Task<bool> allowed(RightRefs rights);
  void load();
  void rebuildCards();
  void rebuildPanel();
  void rebuildChips();

  std::shared_ptr<OrderListBloc> bloc_;
  OrderListActions::Services a_;
  VantorOrderListServices s_;
  std::shared_ptr<const std::vector<SOrderList>> entries_;
  std::vector<size_t> shown_;
  std::shared_ptr<VantorOrderListView> view_;
  bool showOrderOverlay_ = false;
  bool narrow_ = false;
  bool small_ = false;
  double windowHeight_ = 800;
  std::vector<VantorOrderListRules::FooterButton> footer_;
  RecordListModel<VantorCardPairRow> cardRows_;
  RecordListModel<VantorLabelRow> sortChips_;
  RecordListModel<VantorLabelRow> typeChips_;
  RecordListModel<VantorPanelLineRow> panelLines_;
  RecordListModel<VantorLabelRow> panelButtons_;
  RecordListModel<VantorLabelRow> panelTotals_;
  QMetaObject::Connection foregroundWatch_;
};
