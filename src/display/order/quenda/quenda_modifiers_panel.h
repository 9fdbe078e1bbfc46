#pragma once

// The second edition's modifiers panel (landscape) and page (portrait): an
// item's or a line's modifier groups, its quantity, seat, course, print
// priority and note, and Apply that turns them into the order's line.
//
// Opening: seat to the modifiers machine, then its load ──> completed: the
// groups, once ──> taps change the current group's choices (a full group
// moves on) ──> Apply: a group below its minimum becomes current and nothing
// is sent; a low stock is refused with a snack bar; else an edited line is
// removed first and the new line is added, and the panel closes.
// A failed load closes it; closing resets the modifiers machine.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "display/order/order_modifiers_bloc.h"
#include "display/order/quenda/quenda_menu_grid.h"
#include "display/order/quenda/quenda_modifier_groups.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class OrderBloc;
struct OrderLoaded;

struct QuendaModifierTabRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString limits MEMBER limits)
  Q_PROPERTY(bool current MEMBER current)

 public:
  QString name;
  QString limits;
  bool current = false;
  bool operator==(const QuendaModifierTabRow&) const = default;
};

struct QuendaModifierButtonRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool groupFull MEMBER groupFull)
  Q_PROPERTY(bool countShown MEMBER countShown)
  Q_PROPERTY(QString countText MEMBER countText)
  Q_PROPERTY(QString limitsText MEMBER limitsText)

 public:
  QString name;
  QString price;
  bool selected = false;
  bool groupFull = false;
  bool countShown = false;
  QString countText;
  QString limitsText;  // the modifier's own limits, when they differ from the group's
  bool operator==(const QuendaModifierButtonRow&) const = default;
};

// What the panel is opened with.
struct QuendaModifiersInput {
  SItem item;
  std::vector<TOrder> lineModifiers;  // the edited line's modifier lines
  QString seatLabel;                  // "center" or a seat's label
  std::optional<TOrder> editedLine;
  int seatCount = 0;
  QStringList courses;
  int currentSeat = 0;
  bool sendPrice = false;
  bool portrait = false;
};

struct QuendaModifiersServices {
  std::shared_ptr<OrderModifiersBloc> modifiers;
  std::shared_ptr<OrderBloc> order;
  std::function<void(const QString&)> snack;
  std::function<QString(double)> formatPrice;
};

// What Apply does, decided apart from the view.
namespace QuendaModifiersApply {

struct Choices {
  ModifierSelection selection;
  int selectedQuantity = 0;
  bool quantityTouched = false;  // the operator changed the quantity
  int selectedSeat = 1;
  std::optional<QString> seatChoice;
  std::optional<int> priorityIndex;
  QString course = QStringLiteral("0");
  QString note;
};
struct Plan {
  std::optional<QString> refusal;  // shown, and nothing sent
  std::vector<OrderEvent> events;
};
// The seat label of a seat position: "center" for -1, the label at the
// position, none outside the labels.
std::optional<QString> seatName(int seat, const QStringList& labels);
Plan plan(const QuendaModifiersInput& input, const Choices& choices, const OrderLoaded* order);

}  // namespace QuendaModifiersApply

class QuendaModifiersPanel : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Opened by the order page's add and edit flows")
  Q_PROPERTY(QString itemName READ itemName CONSTANT)
  Q_PROPERTY(bool portrait READ portrait CONSTANT)
  Q_PROPERTY(QAbstractItemModel* tabs READ tabs CONSTANT)
  Q_PROPERTY(QAbstractItemModel* buttons READ buttons CONSTANT)
  Q_PROPERTY(bool hasGroups READ hasGroups NOTIFY groupsChanged)
  Q_PROPERTY(int currentGroup READ currentGroup NOTIFY groupsChanged)
  Q_PROPERTY(QString counterText READ counterText NOTIFY groupsChanged)
  Q_PROPERTY(QString groupTitle READ groupTitle NOTIFY groupsChanged)
  Q_PROPERTY(QString groupMin READ groupMin NOTIFY groupsChanged)
  Q_PROPERTY(QString groupMax READ groupMax NOTIFY groupsChanged)
  Q_PROPERTY(bool canUp READ canUp NOTIFY groupsChanged)
  Q_PROPERTY(bool canDown READ canDown NOTIFY groupsChanged)
  Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY groupsChanged)
  Q_PROPERTY(QString seatName READ seatName NOTIFY modifiersStateChanged)
  Q_PROPERTY(int selectedQuantity READ selectedQuantity NOTIFY modifiersStateChanged)
  Q_PROPERTY(int selectedSeat READ selectedSeat NOTIFY modifiersStateChanged)
  // The seat selector over the panel.
  Q_PROPERTY(bool selectorOpen READ selectorOpen NOTIFY selectorChanged)
  Q_PROPERTY(bool orderLoaded READ orderLoaded NOTIFY selectorChanged)
  Q_PROPERTY(bool allShown READ allShown CONSTANT)
  Q_PROPERTY(int seatButtons READ seatButtons CONSTANT)
  Q_PROPERTY(QStringList courseLabels READ courseLabels CONSTANT)
  Q_PROPERTY(int courseIndex READ courseIndex NOTIFY selectorChanged)
  Q_PROPERTY(QStringList priorityLabels READ priorityLabels CONSTANT)
  Q_PROPERTY(int priorityIndex READ priorityIndex NOTIFY selectorChanged)
  Q_PROPERTY(QString note READ note NOTIFY selectorChanged)

 public:
  QuendaModifiersPanel(QuendaModifiersServices services, QuendaModifiersInput input,
                       QObject* parent = nullptr);
  ~QuendaModifiersPanel() override;

  QUrl source() const override;
  void dismiss() override { back(); }

  QString itemName() const { return input_.item.name; }
  bool portrait() const { return input_.portrait; }
  QAbstractItemModel* tabs() { return &tabs_; }
  QAbstractItemModel* buttons() { return &buttons_; }
  const std::vector<QuendaModifierTabRow>& tabRows() const { return tabs_.records(); }
  const std::vector<QuendaModifierButtonRow>& buttonRows() const { return buttons_.records(); }
  bool hasGroups() const { return groups_ && !groups_->empty(); }
  int currentGroup() const { return groups_ ? groups_->current() : 0; }
  QString counterText() const { return groups_ ? groups_->counterText() : QString(); }
  QString groupTitle() const;
  QString groupMin() const;
  QString groupMax() const;
  bool canUp() const { return hasGroups() && currentGroup() > 0; }
  bool canDown() const { return hasGroups() && currentGroup() + 1 < groups_->count(); }
  bool applyEnabled() const { return !groups_ || groups_->applyEnabled(); }
  QString seatName() const;
  int selectedQuantity() const;
  int selectedSeat() const;
  bool selectorOpen() const { return selectorOpen_; }
  bool orderLoaded() const;
  bool allShown() const;
  int seatButtons() const;
  // The seat tab a seat button stands for.
  Q_INVOKABLE int seatTabIndex(int button) const;
  QStringList courseLabels() const;
  int courseIndex() const { return static_cast<int>(input_.courses.indexOf(course_)); }
  QStringList priorityLabels() const;
  int priorityIndex() const { return priorityIndex_.value_or(-1); }
  QString note() const { return note_; }

  Q_INVOKABLE void tapTab(int index);
  Q_INVOKABLE void up() { tapTab(currentGroup() - 1); }
  Q_INVOKABLE void down() { tapTab(currentGroup() + 1); }
  Q_INVOKABLE void tapModifier(int position);
  Q_INVOKABLE void plus(int position);
  Q_INVOKABLE void minus(int position);
  // A quantity button, 0 for one piece.
  Q_INVOKABLE void selectQuantity(int position);
  // The keypad's value; false when it is refused (the keypad shakes).
  Q_INVOKABLE bool enterQuantity(double value);
  Q_INVOKABLE void openSelector();
  // A tap beside the selector and its OK keep what was chosen in it; its
  // Cancel puts back the choices it was opened with.
  Q_INVOKABLE void closeSelector();
  Q_INVOKABLE void cancelSelector();
  Q_INVOKABLE void selectAllSeats();
  Q_INVOKABLE void selectSeatButton(int button);
  Q_INVOKABLE void selectCourse(int index);
  Q_INVOKABLE void selectPriority(int index);
  Q_INVOKABLE void setNote(const QString& text);
  Q_INVOKABLE void apply();
  Q_INVOKABLE void back();

 signals:
  void groupsChanged();
  void modifiersStateChanged();
  void selectorChanged();

 private:
  struct SelectorChoices {
    int seat = 1;
    QString seatCaption;
    int quantity = 0;
    bool quantityTouched = false;
    std::optional<QString> seatChoice;
    std::optional<int> priorityIndex;
    QString course;
    QString note;
  };
  void takeIn(const OrderModifiersState& state);
  void rebuild();
  void finish();

  QuendaModifiersServices s_;
  QuendaModifiersInput input_;
  std::optional<QuendaModifierGroups> groups_;
  RecordListModel<QuendaModifierTabRow> tabs_;
  RecordListModel<QuendaModifierButtonRow> buttons_;
  Subscription modifierStates_;
  Subscription orderStates_;
  bool firstLoad_ = true;
  bool quantityTouched_ = false;
  bool selectorOpen_ = false;
  bool finished_ = false;
  std::optional<QString> seatChoice_;
  std::optional<int> priorityIndex_ = 1;
  QString course_ = QStringLiteral("0");
  QString note_;
  std::optional<SelectorChoices> beforeSelector_;
};

// The panel for a new line of the menu grid's add flow.
QuendaModifiersInput quendaModifiersInput(QuendaModifiersRequest request, bool portrait);
// Raises the panel; completes once it has closed (at once without a window).
QCoro::Task<> openQuendaModifiersPanel(KitDialogHostLookup host, QuendaModifiersServices services,
                                       QuendaModifiersInput input);
