#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/s_modifier.h"
#include "display/order/vantor/data/vantor_order_data_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class OrderBloc;
class OrderItemsBloc;
class OrderReasonsBloc;
class VantorOrderCubit;
struct OrderLoaded;

// One row of the order panel's list: a seat's head, one of its lines, the
// note of an empty seat, or "+ Add Seat". The rows of the current seat are
// framed: each row draws its part of the frame.
struct VantorOrderDataRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(int tab MEMBER tab)
  Q_PROPERTY(int position MEMBER position)
  Q_PROPERTY(bool framed MEMBER framed)
  Q_PROPERTY(bool frameEnds MEMBER frameEnds)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(int shade MEMBER shade)
  Q_PROPERTY(QString badge MEMBER badge)
  Q_PROPERTY(bool struck MEMBER struck)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(QString unitPrice MEMBER unitPrice)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(QStringList modifierTexts MEMBER modifierTexts)
  Q_PROPERTY(QStringList modifierAmounts MEMBER modifierAmounts)
  Q_PROPERTY(QString discount MEMBER discount)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QString sent MEMBER sent)

 public:
  enum Kind { head = 0, line = 1, empty = 2, addSeat = 3 };
  int kind = head;
  int tab = -1;
  int position = -1;       // a line's place in its seat's list
  bool framed = false;     // in the current seat
  bool frameEnds = false;  // its head (top of the frame) or its last row (bottom)
  QString title;           // the head, the line's name, or the row's text
  int shade = 0;           // VantorOrderDataRules::LineShade
  QString badge;
  bool struck = false;
  bool voided = false;
  QString unitPrice;
  QString total;
  QStringList modifierTexts;
  QStringList modifierAmounts;
  QString discount;
  QString note;
  QString sent;
  QString lineId;

  bool operator==(const VantorOrderDataRow&) const = default;
};

struct VantorOrderDataServices {
  std::shared_ptr<OrderBloc> order;
  std::shared_ptr<OrderItemsBloc> items;
  std::shared_ptr<VantorOrderCubit> view;
  std::shared_ptr<OrderReasonsBloc> reasons;
  // The modifiers a line's item offers: its item id and its parent item id.
  std::function<QCoro::Task<std::vector<SModifier>>(QString itemId, QString parentItemId)> modifiersOf;
  std::function<QString(double)> formatPrice;
  std::function<void(const QString& text, int ms)> snack;
};

// The order panel of the Vantor order page: the seats of the loaded order
// with their lines, "+ Add Seat", and the tap cycle of a line: the first tap
// selects it and opens the modifier panel on it, a second tap unselects it,
// and unselecting the last line closes the panel.
//
// Lives per page, over the engine and the view state, which outlive it.
class VantorOrderDataController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Vantor order page")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  VantorOrderDataController(VantorOrderDataServices services, QString objectId, QObject* parent = nullptr);
  ~VantorOrderDataController() override;

  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<VantorOrderDataRow>& rowRecords() const { return rows_.records(); }

  Q_INVOKABLE void tapHead(int tab);
  Q_INVOKABLE void addSeat();
  Q_INVOKABLE void tapLine(int row);
  QCoro::Task<> tapLineAt(int row);

 private:
  void show(const OrderLoaded& state);
  void refresh();

  VantorOrderDataServices s_;
  QString objectId_;
  RecordListModel<VantorOrderDataRow> rows_;
  Subscription orderStates_;
  Subscription viewStates_;
  Subscription reasonStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
