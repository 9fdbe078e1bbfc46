#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "data/models/order_line.h"
#include "data/models/s_types_payment.h"
#include "display/order/dravon/dialogs/dravon_dialog_rules.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/order_line_satellites.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
struct OrderLoaded;

// What the Dravon dialogs, the discount component and the line detail reach:
// the open order and where their events go. The register fills it from the
// order engine and its satellites; tests from recorders.
struct DravonDialogServices {
  std::function<const OrderLoaded*()> order;  // null while no order is loaded
  BlocBase* engine = nullptr;                 // its state changes redraw the detail
  std::function<void(OrderEvent)> toOrder;
  std::function<void(TOrderIncremented)> increment;
  std::function<void(EventSetTOrderNote)> setNote;
  std::shared_ptr<AccessPinPort> accessPin;
  KitDialogHostLookup dialogHost;
  std::function<QString(double)> formatPrice;
  std::function<bool()> noteVisible;  // the view flag of "pos.order.note"
};

// The order functions' way into the dialogs: what the register frame and
// its bars call. Each opener asks the right its action needs first.
namespace DravonDialogs {
// The options of one guest (seat tab) of a table order.
bool openTableOptions(const DravonDialogServices& services, int seat);
// The discount of the whole order (no line) or of one line; asks
// "pos.order.allow_change_discount" first.
void openDiscount(const DravonDialogServices& services, std::optional<TOrder> line);
// An alert with one accept button.
void alert(const DravonDialogServices& services, const QString& title, const QString& message);
}  // namespace DravonDialogs

// A never-highlighted tile of the options.
struct DravonOptionRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool works MEMBER works)
 public:
  QString title;
  bool works = false;
};

// The options of one guest: "Print Bill", "Pay", "Move Guest" (drawn
// disabled: they have no action) and "Move Items".
class DravonTableOptionsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the register's order functions")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(RecordListModelBase* options READ options CONSTANT)
  Q_PROPERTY(bool loaded READ loaded CONSTANT)

 public:
  DravonTableOptionsDialog(DravonDialogServices services, int seat, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  RecordListModelBase* options() { return &options_; }
  bool loaded() const;

  Q_INVOKABLE void tap(int index);

 private:
  DravonDialogServices services_;
  int seat_ = 0;
  QString title_;
  RecordListModel<DravonOptionRow> options_;
};

struct DravonMoveLineRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString sum MEMBER sum)
  Q_PROPERTY(bool selected MEMBER selected)
 public:
  QString name;
  QString quantity;
  QString price;
  QString sum;
  bool selected = false;
  bool operator==(const DravonMoveLineRow&) const = default;
};

struct DravonMoveSeatRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(bool wholeTable MEMBER wholeTable)
  Q_PROPERTY(bool current MEMBER current)
  Q_PROPERTY(bool target MEMBER target)
 public:
  QString title;
  bool wholeTable = false;
  bool current = false;
  bool target = false;
  bool operator==(const DravonMoveSeatRow&) const = default;
};

// Moves ticked lines of the current guest to another guest of the order.
// "Move Items" asks "pos.order.move_items", then sends one move per line
// and closes; the order is saved with its next save.
class DravonMoveItemsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the table options")
  Q_PROPERTY(RecordListModelBase* lines READ lines CONSTANT)
  Q_PROPERTY(RecordListModelBase* seats READ seats CONSTANT)
  Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
  Q_PROPERTY(bool canMove READ canMove NOTIFY selectionChanged)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)

 public:
  DravonMoveItemsDialog(DravonDialogServices services, DravonDialogRules::MoveItemsSelection selection,
                        QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  RecordListModelBase* lines() { return &lines_; }
  RecordListModelBase* seats() { return &seats_; }
  bool allSelected() const { return selection_.allSelected(); }
  bool canMove() const { return selection_.canMove() && !moving_; }
  int selectedCount() const { return static_cast<int>(selection_.selected().size()); }
  const DravonDialogRules::MoveItemsSelection& selection() const { return selection_; }

  Q_INVOKABLE void toggle(int row);
  Q_INVOKABLE void setAll(bool ticked);
  Q_INVOKABLE void chooseTarget(int seat);
  Q_INVOKABLE void move();

 signals:
  void selectionChanged();

 private:
  void showRows();

  DravonDialogServices services_;
  DravonDialogRules::MoveItemsSelection selection_;
  RecordListModel<DravonMoveLineRow> lines_;
  RecordListModel<DravonMoveSeatRow> seats_;
  bool moving_ = false;
};

struct DravonDiscountTileRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  // The preset's figure as shown: "10%", or the amount of an amount preset.
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(bool highlighted MEMBER highlighted)
  // False for a preset whose figure is not a number above 0: it sends nothing.
  Q_PROPERTY(bool works MEMBER works)
 public:
  QString title;
  QString value;
  bool highlighted = false;
  bool works = true;
  bool operator==(const DravonDiscountTileRow&) const = default;
};

// The discount of the order or of one line: the venue's presets, then a
// custom percentage and a custom amount, each keyed on the layout's
// calculator raised over it, whose cap is 99 % or the largest amount. The
// right was asked by the opener.
class DravonOrderDiscountDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the register's order functions")
  Q_PROPERTY(RecordListModelBase* tiles READ tiles CONSTANT)
  Q_PROPERTY(bool loaded READ loaded CONSTANT)

 public:
  DravonOrderDiscountDialog(DravonDialogServices services, std::optional<TOrder> line, double largestAmount,
                            QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  RecordListModelBase* tiles() { return &tiles_; }
  bool loaded() const { return loaded_; }
  double largestAmount() const { return largest_; }

  Q_INVOKABLE void tapTile(int index);

 private:
  void showTiles();
  void send(double value, DiscountType type);

  DravonDialogServices services_;
  std::optional<TOrder> line_;
  double largest_ = 0;
  bool loaded_ = false;
  std::vector<SDiscount> presets_;
  std::optional<DiscountType> kind_;
  RecordListModel<DravonDiscountTileRow> tiles_;
};

// The detail of the order line the register's total column tapped: its
// modifiers, note, price, quantity, sums and discount, and the actions on
// it. It reads the line from the order on every change, so it follows the
// engine's recalculations; `close` sets the register's view state off.
class DravonLineDetail : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the register for a tapped line")
  Q_PROPERTY(bool hasLine READ hasLine NOTIFY changed)
  Q_PROPERTY(QString modifiers READ modifiers NOTIFY changed)
  Q_PROPERTY(bool noteShown READ noteShown NOTIFY changed)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(QString price READ price NOTIFY changed)
  Q_PROPERTY(QString quantity READ quantity NOTIFY changed)
  Q_PROPERTY(QString subtotal READ subtotal NOTIFY changed)
  Q_PROPERTY(bool discounted READ discounted NOTIFY changed)
  Q_PROPERTY(QString discount READ discount NOTIFY changed)
  Q_PROPERTY(bool removeDiscountShown READ removeDiscountShown NOTIFY changed)
  Q_PROPERTY(QString total READ total NOTIFY changed)
  Q_PROPERTY(bool refireShown READ refireShown NOTIFY changed)
  Q_PROPERTY(bool canRefire READ canRefire CONSTANT)
  Q_PROPERTY(bool canEditModifiers READ canEditModifiers CONSTANT)

 public:
  struct Links {
    std::function<void()> close;                       // the view state off
    std::function<void(const TOrder&)> editModifiers;  // the modifier selector for the line
    std::function<void(const TOrder&)> refire;         // none: the refire row is disabled
  };
  DravonLineDetail(DravonDialogServices services, Links links, int seat, int position, TOrder viewLine,
                   std::optional<double> price, QObject* parent = nullptr);

  std::optional<TOrder> line() const;
  bool hasLine() const { return line().has_value(); }
  QString modifiers() const { return DravonDialogRules::modifierNames(line()); }
  bool noteShown() const { return services_.noteVisible && services_.noteVisible(); }
  QString note() const;
  QString price() const;
  QString quantity() const;
  QString subtotal() const;
  bool discounted() const;
  QString discount() const;
  bool removeDiscountShown() const;
  QString total() const;
  bool refireShown() const;
  bool canRefire() const { return static_cast<bool>(links_.refire); }
  bool canEditModifiers() const { return static_cast<bool>(links_.editModifiers); }

  Q_INVOKABLE void editModifiers();
  Q_INVOKABLE void plus();
  Q_INVOKABLE void minus();
  Q_INVOKABLE void discountAction();
  Q_INVOKABLE void remove();
  Q_INVOKABLE void done(const QString& note);
  // The upright page's note field, sent as it is submitted (an emptied
  // field clears the note there).
  Q_INVOKABLE void submitNote(const QString& note);
  // What the upright field holds while it is typed: the page's Done, its
  // back arrow or another line sends it as a submit would, so a note typed
  // without the keyboard's done key is not lost.
  Q_INVOKABLE void typeNote(const QString& note) { typedNote_ = note; }
  void keepTypedNote();
  Q_INVOKABLE void leave();
  Q_INVOKABLE void refire();

 signals:
  void changed();

 private:
  QString money(double amount) const;
  bool orderDiscounted() const;
  // Asks `right`, then runs `then` while this detail still lives.
  void guarded(const ApplicationRightModel& right, std::function<void()> then);
  void askRemoval(std::function<void()> then);
  void takeOff(const TOrder& line, std::optional<double> count);
  void dropLine(const TOrder& line, bool clearOrderDiscount);
  void voidSent(const TOrder& line, std::optional<double> count);
  void clearOrderDiscount();
  void closeDetail();

  DravonDialogServices services_;
  Links links_;
  int seat_ = 0;
  int position_ = 0;
  TOrder viewLine_;
  std::optional<double> price_;
  std::optional<QString> typedNote_;
};

// The line detail in a dialog of its own, while the register has no work
// area to place it in.
class DravonLineDetailDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the register for a tapped line")
  Q_PROPERTY(DravonLineDetail* detail READ detail CONSTANT)

 public:
  DravonLineDetailDialog(DravonDialogServices services, DravonLineDetail::Links links, int seat, int position,
                         TOrder viewLine, std::optional<double> price, QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }
  DravonLineDetail* detail() { return detail_; }

 private:
  DravonLineDetail* detail_ = nullptr;
};

// "Select Register View": the register's two display types, categories and
// items side by side or category tiles first. A choice is kept for the
// device at once and every register follows it; the dialog stays open
// until it is closed.
class DravonRegisterDisplayDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the register's more menu")
  Q_PROPERTY(RegisterDisplayScope* display READ display CONSTANT)

 public:
  explicit DravonRegisterDisplayDialog(std::shared_ptr<RegisterDisplayScope> display, QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }
  RegisterDisplayScope* display() const { return display_.get(); }

 private:
  std::shared_ptr<RegisterDisplayScope> display_;
};

// Raises the display type choice; false when no window can show it.
bool raiseRegisterDisplay(const KitDialogHostLookup& host, std::shared_ptr<RegisterDisplayScope> display);
