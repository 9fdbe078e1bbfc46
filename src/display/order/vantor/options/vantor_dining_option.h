#pragma once

// The Vantor dining option: the order kinds an order is stored with, the
// current one marked; a pick changes the order's kind and closes the list.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_header.h"
#include "display/order/order_line_dialogs.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

class VantorDiningOptionDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor order options")
  Q_PROPERTY(QAbstractItemModel* kinds READ kinds CONSTANT)

 public:
  VantorDiningOptionDialog(DOrderType current, std::function<void(OrderEvent)> toOrder,
                           QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }
  QAbstractItemModel* kinds() { return &rows_; }
  const std::vector<OrderChoiceRow>& kindRows() const { return rows_.records(); }

  Q_INVOKABLE void pick(int row);

 private:
  std::vector<DOrderType> offered_;
  std::function<void(OrderEvent)> toOrder_;
  RecordListModel<OrderChoiceRow> rows_;
};

// Asks the order-kind right, then raises the list.
QCoro::Task<> openVantorDiningOption(KitDialogHostLookup host, std::shared_ptr<AccessPinPort> accessPin,
                                     DOrderType current, std::function<void(OrderEvent)> toOrder);
