#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/log_report_row.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class LogOperationsReportBloc;
struct LogOperationsReportState;

// The operations log of one order over the shared log machine: it asks the
// machine for the order's rows as it is raised and shows the machine's
// latest rows, a progress ring until a fetch has completed. A tap beside it
// closes it.
class OrderLogReportDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order and checkout actions")
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool empty READ empty NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)

 public:
  OrderLogReportDialog(std::shared_ptr<LogOperationsReportBloc> log, QString orderId,
                       LogReportRow::Formats formats, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  bool loading() const { return loading_; }
  bool empty() const { return rows_.records().empty(); }
  QAbstractItemModel* entries() { return &rows_; }
  const std::vector<LogReportRow>& rows() const { return rows_.records(); }

 signals:
  void changed();

 private:
  void show(const LogOperationsReportState& state);

  std::shared_ptr<LogOperationsReportBloc> log_;
  LogReportRow::Formats formats_;
  RecordListModel<LogReportRow> rows_;
  Subscription states_;
  bool loading_ = true;
};
