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
#include "ui_kit/order_lines/vantor_order_panel_row.h"
#include "ui_kit/record_list_model.h"

class OrderBloc;
class OrderItemsBloc;
class OrderReasonsBloc;
class VantorOrderCubit;
struct OrderLoaded;

// The order panel's rows are the kit's, which the tables' side panel shows too.
using VantorOrderDataRow = VantorOrderPanelRow;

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
