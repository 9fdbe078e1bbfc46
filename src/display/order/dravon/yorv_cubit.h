#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "core/bloc/bloc_base.h"
#include "data/models/order_line.h"
#include "data/models/s_item.h"

// What the right-hand panel of the Dravon register shows.
//
//   off --category tile (display type category)--> homeGroup
//   off | homeGroup --product with modifiers--> detailGroupProduct
//   any --line tapped in the order's list--> detailProduct --edit modifiers--> detailGroupProduct
//   detailGroupProduct --selector closed--> homeGroup (category) | off
//   homeGroup | detailProduct --back--> off
//   detailGroupProduct --back--> off (categoryAndItem) | homeGroup
//   any --save, guests, order discount, display settings--> off
enum class ModificationProduct { detailProduct, detailGroupProduct, off, homeGroup };

// The register's view state: what the operator looks at, apart from the
// order itself, which the order engine holds.
struct YorvState {
  std::optional<double> price = 0.0;
  double quantity = 1;
  QString subtotalText;
  QString name;
  std::optional<double> total = 0.0;
  std::vector<SItem> catalogueItems;  // the catalogue's items when the line was tapped
  std::optional<TOrder> tOrder;       // the line shown in the detail
  ModificationProduct mode = ModificationProduct::off;
  std::optional<SItem> itemData;     // the catalogue item under configuration
  std::vector<TOrder> modifiers;     // the modifier lines chosen so far
  std::optional<TOrder> tOrderEdit;  // the line the modifier selector edits
  QStringList selectedNames;         // the names chosen in the detail

  // The product, modifiers and line under edit, with what goes with them.
  bool editing() const { return itemData || tOrderEdit || !modifiers.empty(); }
};

// The holder of the register's view state: a machine without events whose
// methods emit at once. One holder lives for the employee's session (the
// portrait register and the screens that name it reach that one); the album
// register makes one of its own per opening. Both run on the UI thread.
class YorvCubit : public BlocBase {
  Q_OBJECT

 public:
  explicit YorvCubit(QObject* parent = nullptr);

  const YorvState& state() const { return state_; }

  // New totals. The mode, the price, quantity and name, the catalogue items,
  // the line shown, and a product or line under edit stay: a reload of the
  // order in the middle of a modifier edit must not turn the edit into a
  // new line.
  void setTotalPrice(const QString& subtotalText, std::optional<double> total);
  // A line tapped in the order's list opens its detail.
  void setProductItemValues(QStringList selectedNames, TOrder line, std::vector<SItem> catalogueItems,
                            QString subtotalText, QString name, std::optional<double> price, double quantity,
                            std::optional<double> total);
  // The mode alone, quantity 1: the line, product and modifiers are dropped.
  void setModificationYorvItemProduct(ModificationProduct mode);
  // A product being added (no line) or a line being edited in the selector.
  void setProductModificationValue(ModificationProduct mode, SItem item, std::optional<double> price,
                                   double quantity, std::vector<TOrder> modifiers,
                                   std::optional<TOrder> tOrderEdit);

  void close() override { closed_ = true; }
  bool isClosed() const override { return closed_; }
  QString name() const override { return QStringLiteral("YorvCubit"); }

 private:
  void emitState(YorvState next);

  YorvState state_;
  bool closed_ = false;
};

// The per-selector state of the modifier selector: the chosen quantities of
// the modifiers, per modifier id and per group, and the typed note.
struct ModificationYorvState {
  std::map<QString, double> selected;
  std::map<QString, double> byGroup;
  QString note;
};

class YorvModificationCubit : public BlocBase {
  Q_OBJECT

 public:
  explicit YorvModificationCubit(QObject* parent = nullptr) : BlocBase(parent) {}
  const ModificationYorvState& state() const { return state_; }
  void set(ModificationYorvState next);
  void close() override { closed_ = true; }
  bool isClosed() const override { return closed_; }
  QString name() const override { return QStringLiteral("YorvModificationCubit"); }

 private:
  ModificationYorvState state_;
  bool closed_ = false;
};
