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
class LogsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its state machine")
  // False until the first load: the screen shows "Nothing...".
  Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* logs READ logs CONSTANT)

 public:
  LogsController(std::shared_ptr<LogsBloc> bloc, Navigator& navigator, QObject* parent = nullptr);
  ~LogsController() override;

  bool loaded() const;
  QAbstractItemModel* logs() { return &rows_; }
  const std::vector<LogRow>& rows() const { return rows_.records(); }

  Q_INVOKABLE void load();
  Q_INVOKABLE void back();

 protected:
  void refresh() override;

 private:
  std::shared_ptr<LogsBloc> bloc_;
  Navigator& navigator_;
  RecordListModel<LogRow> rows_;
};
