#pragma once

// The Vantor modifier panel over the goods: one line of the order (or a new
// item of the menu) with its modifier groups and buttons, its quantity, the
// fixed actions (seat, special request, line discount) with their views,
// and the action bar ("Details", "Repeat", "Void"/"Delete", "Cancel",
// "Done").
//
// Shown ──(the view state's show)──> set up for the line: its stored
// modifiers chosen, its quantity on the counter ──> taps change the choice
// and the counter; a fixed tile opens its view, which leaves its change as
// the view state's pending action ──> "Done" sends the line's events, runs
// the pending action, clears the selection and hides the panel. With one
// line left selected that is not the panel's, the panel follows it a second
// later. Nothing changes the order until "Done", "Repeat" or "Void".
//
// Lives as long as the order page; the line it shows comes from the view
// state, which the order panel's line taps fill.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/clock.h"
#include "display/order/order_line_satellites.h"
#include "display/order/vantor/lines/vantor_modify_rules.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "domain/order/order_events.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
struct OrderLoaded;
struct OrderState;

// The panel's questions to the operator, each answered once it closes.
class VantorLinePrompts {
 public:
  virtual ~VantorLinePrompts() = default;
  // How much of a line of `quantity` to void (a part of a unit for a line
  // sold by weight); none when cancelled.
  virtual QCoro::Task<std::optional<double>> voidCount(double quantity) = 0;
  // The void's warning, then its reason (never empty); none when either is cancelled.
  virtual QCoro::Task<std::optional<QString>> voidReason(QString title, QString message, QString confirm) = 0;
  // The "New Request" text (never empty); none when cancelled.
  virtual QCoro::Task<std::optional<QString>> request() = 0;
  virtual void details(QString title, QString picture, QString description) = 0;
};

struct VantorLinePorts {
  std::shared_ptr<VantorOrderCubit> view;
  // The engine's loaded order (null while none is), and its states as they come.
  std::function<const OrderLoaded*()> loaded;
  std::function<Subscription(std::function<void(const OrderState&)>)> onOrder;
  // The engine's seat tabs as it holds them now (the moves name their positions).
  std::function<std::map<int, std::vector<TOrder>>()> liveSeats;
  std::function<void(OrderEvent)> toOrder;
  std::function<void(TOrderIncremented)> increment;
  std::function<void(EventSetTOrderNote)> setNote;
  // The menu side follows a seat added here.
  std::function<void()> seatAdded;
  std::shared_ptr<AccessPinPort> accessPin;
  std::shared_ptr<VantorLinePrompts> prompts;
  std::function<void(const QString&)> snack;
  std::function<QString(double)> formatPrice;
  std::shared_ptr<Clock> clock;  // null: the process clock
};

struct VantorModifyTileRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString label;
  bool selected = false;
  bool operator==(const VantorModifyTileRow&) const = default;
};

struct VantorModifierButtonRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString countText MEMBER countText)
  Q_PROPERTY(bool chosen MEMBER chosen)
  Q_PROPERTY(bool counted MEMBER counted)

 public:
  QString name;
  QString price;
  QString countText;
  bool chosen = false;
  bool counted = false;
  bool operator==(const VantorModifierButtonRow&) const = default;
};

class VantorModifyPanel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Vantor order page")
  // panelChanged: the line, its title and counter, the action bar.
  Q_PROPERTY(bool shown READ shown NOTIFY panelChanged)
  Q_PROPERTY(QString title READ title NOTIFY panelChanged)
  Q_PROPERTY(bool counterShown READ counterShown NOTIFY panelChanged)
  Q_PROPERTY(QString quantityText READ quantityText NOTIFY panelChanged)
  Q_PROPERTY(bool existingLine READ existingLine NOTIFY panelChanged)
  Q_PROPERTY(bool voids READ voids NOTIFY panelChanged)
  // groupsChanged: the group view and its grids.
  Q_PROPERTY(bool groupView READ groupView NOTIFY groupsChanged)
  Q_PROPERTY(QString caption READ caption NOTIFY groupsChanged)
  Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
  Q_PROPERTY(QAbstractItemModel* fixedTiles READ fixedTiles CONSTANT)
  Q_PROPERTY(QAbstractItemModel* buttons READ buttons CONSTANT)
  // actionChanged: the open fixed action and its view.
  Q_PROPERTY(Action openAction READ openAction NOTIFY actionChanged)
  Q_PROPERTY(QAbstractItemModel* seats READ seats CONSTANT)
  Q_PROPERTY(QAbstractItemModel* discounts READ discounts CONSTANT)
  Q_PROPERTY(bool noDiscounts READ noDiscounts NOTIFY actionChanged)

 public:
  enum class Action { None, Seat, Request, Discount };
  Q_ENUM(Action)

  explicit VantorModifyPanel(VantorLinePorts ports, QObject* parent = nullptr);
  ~VantorModifyPanel() override;

  bool shown() const { return line_.has_value(); }
  QString title() const;
  bool counterShown() const;
  QString quantityText() const;
  double quantity() const { return quantity_; }
  bool existingLine() const { return fromOrderLine_; }
  bool voids() const { return line_ && VantorModifyRules::sentOrDisabled(*line_); }
  bool groupView() const;
  QString caption() const;
  QAbstractItemModel* groups() { return &groups_; }
  QAbstractItemModel* fixedTiles() { return &fixed_; }
  QAbstractItemModel* buttons() { return &buttons_; }
  QAbstractItemModel* seats() { return &seats_; }
  QAbstractItemModel* discounts() { return &discounts_; }
  const std::vector<VantorModifyTileRow>& groupRows() const { return groups_.records(); }
  const std::vector<VantorModifyTileRow>& fixedRows() const { return fixed_.records(); }
  const std::vector<VantorModifierButtonRow>& buttonRows() const { return buttons_.records(); }
  const std::vector<VantorModifyTileRow>& seatRows() const { return seats_.records(); }
  const std::vector<VantorModifyTileRow>& discountRows() const { return discounts_.records(); }
  Action openAction() const { return action_; }
  bool noDiscounts() const;
  const std::optional<TOrder>& line() const { return line_; }
  const ModifierSelection& selection() const { return selection_; }

  Q_INVOKABLE void tapGroup(int index);
  Q_INVOKABLE void tapModifier(int index);
  Q_INVOKABLE void plus(int index);
  Q_INVOKABLE void minus(int index);
  Q_INVOKABLE void increase();
  Q_INVOKABLE void decrease();
  // A fixed tile of the group view or of the grid without groups.
  Q_INVOKABLE void tapFixed(int index);
  Q_INVOKABLE void tapSeat(int index);
  Q_INVOKABLE void tapDiscount(int index);
  Q_INVOKABLE void details();
  Q_INVOKABLE void repeat();
  Q_INVOKABLE void voidOrDelete();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void done();

 signals:
  void panelChanged();
  void groupsChanged();
  void actionChanged();

 private:
  void followView(const VantorOrderState& state);
  void setUp(std::optional<TOrder> line, std::vector<SModifier> modifiers, bool fromOrderLine,
             std::optional<int> index);
  void followSelection();
  void refreshGroups();
  void refreshAction();
  void choiceChanged();
  void openFixed(VantorModifyRules::FixedAction action);
  void closeAction();
  void finish();
  const OrderLoaded* loaded() const;
  std::vector<VantorModifyRules::FixedAction> shownFixedActions() const;
  const VantorModifyRules::Group* shownGroup() const;
  QCoro::Task<> askDiscount();
  QCoro::Task<> askRequest();
  // True (and the operator told) when the order discount keeps lines on.
  bool orderDiscountRefuses();
  QCoro::Task<> deleteLine(TOrder line);
  QCoro::Task<bool> voidLine(TOrder line, std::optional<double> count);
  QCoro::Task<> confirm();
  void spawn(std::function<QCoro::Task<>()> work, const char* what);
  Clock& clock() const;

  VantorLinePorts p_;
  std::optional<TOrder> line_;
  std::vector<SModifier> modifiers_;
  std::vector<VantorModifyRules::Group> grouped_;
  ModifierSelection selection_;
  bool fromOrderLine_ = false;
  std::optional<int> index_;
  double quantity_ = 1;
  Action action_ = Action::None;
  std::optional<int> chosenSeat_;
  bool busy_ = false;
  RecordListModel<VantorModifyTileRow> groups_;
  RecordListModel<VantorModifyTileRow> fixed_;
  RecordListModel<VantorModifierButtonRow> buttons_;
  RecordListModel<VantorModifyTileRow> seats_;
  RecordListModel<VantorModifyTileRow> discounts_;
  std::unique_ptr<Clock::Alarm> follow_;
  Subscription viewStates_;
  Subscription orderStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
