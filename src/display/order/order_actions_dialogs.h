#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "data/models/order_line.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/order_discounts_state.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class OrderReasonsWriter;

// The dialogs of the order actions menu, raised through the dialog host.

// One offered discount of the discounts dialog.
struct OrderDiscountRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString caption MEMBER caption)
  Q_PROPERTY(bool amount MEMBER amount)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString name;
  QString caption;  // "5.00" for an amount, "10%" for a percent
  bool amount = false;
  bool selected = false;

  bool operator==(const OrderDiscountRow&) const = default;
};

// A discount for the whole order or one line: an offered discount or a
// custom percent or amount, checked by OrderDiscountsState. A custom value
// asks its reason on the note dialog first; Remove Discount asks to confirm
// and closes the dialog whatever the answer.
class OrderDiscountsDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order actions and a line's discount key")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QAbstractItemModel* presets READ presets CONSTANT)
  Q_PROPERTY(bool listShown READ listShown CONSTANT)
  Q_PROPERTY(bool removeShown READ removeShown CONSTANT)
  Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
  Q_PROPERTY(bool customMode READ customMode NOTIFY changed)
  Q_PROPERTY(bool percent READ percent NOTIFY changed)
  Q_PROPERTY(QString customValue READ customValue NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  struct Actions {
    OrderDiscountsState::Apply apply;
    std::function<void()> remove;
    KitDialogHostLookup dialogHost;  // the reason and the removal question
  };

  OrderDiscountsDialog(QString title, OrderDiscountsState::Setup setup, QString currencySymbol, Actions actions,
                       std::shared_ptr<OrderReasonsWriter> reasons, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QAbstractItemModel* presets() { return &rows_; }
  const std::vector<OrderDiscountRow>& presetRows() const { return rows_.records(); }
  bool listShown() const { return !offered_.empty(); }
  bool removeShown() const { return state_.removeShown(); }
  QString currencySymbol() const { return currency_; }
  bool customMode() const { return state_.customMode(); }
  bool percent() const { return state_.type() == DiscountType::percent; }
  QString customValue() const { return state_.customValue(); }
  QString error() const { return state_.error().value_or(QString()); }

  Q_INVOKABLE void tapCustom();
  Q_INVOKABLE void tapPreset(int index);
  Q_INVOKABLE void setPercent(bool percent);
  // The custom field's formatter: the new text, or the old one when the new
  // one goes beyond the bound of the type.
  Q_INVOKABLE QString formatTyped(const QString& oldText, int selectionStart, int selectionEnd, const QString& newText);
  Q_INVOKABLE void apply();
  Q_INVOKABLE void remove();

 signals:
  void changed();

 private:
  void refreshRows();
  void askReason();
  QCoro::Task<> run(QCoro::Task<OrderDiscountsState::Step> step);

  QString title_;
  QString currency_;
  std::vector<SDiscount> offered_;
  Actions actions_;
  OrderDiscountsState state_;
  RecordListModel<OrderDiscountRow> rows_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A number on the Velmar calculator, for a line's price or the order's
// auto-gratuity: it starts from `start`; with `percentSwitch` the choice of
// percent or amount shows, percent chosen first. The result hands the text
// and the choice on and closes it; a tap beside it closes it with nothing.
class OrderCalculatorDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order actions and a line's price")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString startText READ startText CONSTANT)
  Q_PROPERTY(bool percentSwitch READ percentSwitch CONSTANT)

 public:
  OrderCalculatorDialog(QString title, QString start, bool percentSwitch,
                        std::function<void(QString text, bool percent)> entered, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QString title() const { return title_; }
  QString startText() const { return start_; }
  bool percentSwitch() const { return percentSwitch_; }

  Q_INVOKABLE void enter(const QString& text, bool percent);

 private:
  QString title_;
  QString start_;
  bool percentSwitch_ = false;
  std::function<void(QString, bool)> entered_;
};

// One employee of the waiter picker.
struct EmployeePickerRow {
  Q_GADGET
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(bool selected MEMBER selected)

 public:
  QString id;
  QString name;  // the full name, with "  Break In" on a break
  bool selected = false;

  bool operator==(const EmployeePickerRow&) const = default;
};

// The waiter picker's sheet over EmployeePickerBloc: it loads when raised,
// a tap chooses, Apply writes the change and hands on once it was written.
class EmployeePickerSheet : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order actions")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* employees READ employees CONSTANT)
  Q_PROPERTY(bool empty READ empty NOTIFY changed)

 public:
  struct Actions {
    // Once the change was written: the order and the tables reload.
    std::function<void()> changed;
    std::function<void(const QString& text)> showError;
  };

  EmployeePickerSheet(std::shared_ptr<EmployeePickerBloc> picker, DOrder order, bool isTableService, Actions actions,
                      QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  bool loading() const;
  QAbstractItemModel* employees() { return &rows_; }
  const std::vector<EmployeePickerRow>& employeeRows() const { return rows_.records(); }
  bool empty() const { return rows_.records().empty(); }

  Q_INVOKABLE void tap(int index);
  Q_INVOKABLE void apply();

 signals:
  void changed();

 protected:
  // `marksBreaks`: an employee on a break has "  Break In" after the name.
  EmployeePickerSheet(std::shared_ptr<EmployeePickerBloc> picker, DOrder order, bool isTableService,
                      Actions actions, bool marksBreaks, QObject* parent);

 private:
  void show(const EmployeePickerState& state);

  bool marksBreaks_ = true;
  std::shared_ptr<EmployeePickerBloc> picker_;
  DOrder order_;
  Actions actions_;
  RecordListModel<EmployeePickerRow> rows_;
  Subscription states_;
  bool applying_ = false;
};

// The Dravon layout's change of the order's waiter: a swap mark and
// "Transfer main dining room <table> to" over the Yorv picker, the employees
// as buttons with the chosen one marked, and Cancel and Apply. It loads for
// the quick-order right.
class YorvEmployeePickerDialog : public EmployeePickerSheet {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order actions")
  Q_PROPERTY(QString transferText READ transferText CONSTANT)

 public:
  YorvEmployeePickerDialog(std::shared_ptr<EmployeePickerBloc> picker, DOrder order, const QString& tableName,
                           Actions actions, QObject* parent = nullptr);

  QUrl source() const override;
  QString transferText() const { return transferText_; }

 private:
  QString transferText_;
};

// One line the move sheet offers.
struct OrderMoveRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(bool picked MEMBER picked)

 public:
  QString name;
  QString quantity;
  bool picked = false;

  bool operator==(const OrderMoveRow&) const = default;
};

// The lines to move: a tap ticks a line, Apply hands the ticked lines' ids
// on (nothing when none is ticked) and closes it.
class OrderMoveSheet : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order actions")
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT)
  Q_PROPERTY(bool anyPicked READ anyPicked NOTIFY changed)

 public:
  OrderMoveSheet(std::vector<TOrder> candidates, std::function<void(std::set<QString> picked)> applied,
                 QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QAbstractItemModel* lines() { return &rows_; }
  const std::vector<OrderMoveRow>& lineRows() const { return rows_.records(); }
  bool anyPicked() const;

  Q_INVOKABLE void toggle(int index);
  Q_INVOKABLE void apply();

 signals:
  void changed();

 private:
  std::vector<TOrder> candidates_;
  std::function<void(std::set<QString>)> applied_;
  RecordListModel<OrderMoveRow> rows_;
};
