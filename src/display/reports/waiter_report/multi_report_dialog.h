#pragma once

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

#include "data/models/s_employee.h"
#include "display/reports/waiter_report/multi_report_controller.h"
#include "domain/reports/waiter_report_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The employees to tick and a print of each ticked one's waiter report for
// one period, in the order they were ticked. Every given employee is listed.
// The prints go on after the dialog closed: they hold the machine until the
// last one is done.
class MultiReportDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the end of day")
  Q_PROPERTY(QAbstractItemModel* employees READ employeesModel CONSTANT)

 public:
  MultiReportDialog(std::shared_ptr<WaiterReportBloc> bloc, std::vector<SEmployee> employees,
                    std::optional<QDateTime> fromDate, std::optional<QDateTime> toDate, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* employeesModel() { return &rows_; }
  const std::vector<WaiterPickRow>& rows() const { return rows_.records(); }
  QStringList selectedIds() const { return selected_; }

  Q_INVOKABLE void toggle(int row);
  // With nothing ticked it prints nothing.
  Q_INVOKABLE void print();

 private:
  void showTicks();

  std::shared_ptr<WaiterReportBloc> bloc_;
  std::vector<SEmployee> listed_;
  std::optional<QDateTime> from_, to_;
  QStringList selected_;
  RecordListModel<WaiterPickRow> rows_;
};
