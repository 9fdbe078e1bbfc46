#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "display/logs/log_row.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

class LogsBloc;
class Navigator;

// The log list ("/logs").
//
// Lives per screen: the application shell makes one each time the list
// opens, over the state machine it keeps per device; the shell's root view
// owns it while the list is shown.
class LogsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its state machine")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  // Rows of LogRow, newest first.
  Q_PROPERTY(QAbstractItemModel* logs READ logs CONSTANT)

 public:
  // Loading until the rows are read, and after a read that failed (the
  // machine keeps its state then): the screen shows "Nothing..." until
  // Loaded, even over an empty list.
  enum class Status { Loading, Loaded };
  Q_ENUM(Status)

  LogsController(std::shared_ptr<LogsBloc> bloc, Navigator& navigator, QObject* parent = nullptr);
  ~LogsController() override;

  Status status() const;
  QAbstractItemModel* logs() { return &rows_; }
  const std::vector<LogRow>& rows() const { return rows_.records(); }

  Q_INVOKABLE void load();
  Q_INVOKABLE void back();

 signals:
  void statusChanged();

 protected:
  void refresh() override;

 private:
  std::shared_ptr<LogsBloc> bloc_;
  Navigator& navigator_;
  RecordListModel<LogRow> rows_;
  Status shown_ = Status::Loading;
};
