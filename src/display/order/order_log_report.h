#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "data/models/log_operation.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class LogOperationsReportBloc;
struct LogOperationsReportState;

// One entry of the operations log as the dialog shows it; a text is empty
// where the entry has nothing to show.
struct LogReportRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString number MEMBER number)
  Q_PROPERTY(QString figures MEMBER figures)
  Q_PROPERTY(QString when MEMBER when)
  Q_PROPERTY(QString employee MEMBER employee)
  Q_PROPERTY(QString workplace MEMBER workplace)
  Q_PROPERTY(QString details MEMBER details)
  Q_PROPERTY(QString line MEMBER line)
  Q_PROPERTY(QString linePrice MEMBER linePrice)

 public:
  QString label;    // the operation's name
  QString number;   // "# " and the order's number
  QString figures;  // the batch's or the card's figures, one a line
  QString when;     // " " + date + " " + time
  QString employee;
  QString workplace;
  QString details;    // the reason typed
  QString line;       // "2.0 * Soup" of an order line's operation
  QString linePrice;  // the line's price as money

  bool operator==(const LogReportRow&) const = default;

  struct Formats {
    // The shown moment of an entry.
    std::function<QString(const QDateTime&)> when;
    // An amount as money text with the currency mark.
    std::function<QString(double)> money;
    // The moment of an entry whose own cannot be read.
    std::function<QDateTime()> now;
  };
  static LogReportRow of(const LogOperation& entry, const Formats& formats);
};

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
