#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/order_detail_types.h"
#include "display/log_report_row.h"
#include "ui_kit/record_list_model.h"

class LogOperationsReportBloc;
struct LogOperationsReportState;

// One choice of the log tab's type drop-down.
struct LogTypeRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString text;

  bool operator==(const LogTypeRow&) const = default;
};

// The operations log tab: the entries of the shared log machine's range,
// narrowed to one kind, with the range field and the kind's drop-down over
// them. Made when the tab is first shown; the machine lives for the
// application (the order menus share it), so the range and kind chosen
// here stay for the next opening. The tab asks for the range's entries
// when it is made.
class LogOperationsTabController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(Status status READ status NOTIFY changed)
  Q_PROPERTY(QString message READ message NOTIFY changed)
  Q_PROPERTY(bool empty READ empty NOTIFY changed)
  Q_PROPERTY(QDateTime fromDate READ fromDate NOTIFY changed)
  Q_PROPERTY(QDateTime toDate READ toDate NOTIFY changed)
  Q_PROPERTY(int typeIndex READ typeIndex NOTIFY changed)
  Q_PROPERTY(QString datePattern READ datePattern NOTIFY changed)
  Q_PROPERTY(QString timePattern READ timePattern NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* entries READ entriesModel CONSTANT)
  Q_PROPERTY(QAbstractItemModel* types READ typesModel CONSTANT)

 public:
  enum class Status { Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<LogOperationsReportBloc> log;
    LogReportRow::Formats formats;
    std::function<QString()> datePattern;
    std::function<QString()> timePattern;
  };

  explicit LogOperationsTabController(Services services, QObject* parent = nullptr);

  Status status() const { return status_; }
  QString message() const { return message_; }
  bool empty() const { return entries_.records().empty(); }
  QDateTime fromDate() const { return from_; }
  QDateTime toDate() const { return to_; }
  int typeIndex() const { return typeIndex_; }
  QString datePattern() const { return services_.datePattern ? services_.datePattern() : QString(); }
  QString timePattern() const { return services_.timePattern ? services_.timePattern() : QString(); }
  QAbstractItemModel* entriesModel() { return &entries_; }
  QAbstractItemModel* typesModel() { return &types_; }
  const std::vector<LogReportRow>& rows() const { return entries_.records(); }

  Q_INVOKABLE void pick(const QDateTime& fromDate, const QDateTime& toDate);
  // The kind at `index` of the drop-down ("All" first).
  Q_INVOKABLE void chooseType(int index);

  // The drop-down's kinds in their order.
  static const std::vector<RTableDetailType>& typeChoices();

 signals:
  void changed();

 private:
  void show(const LogOperationsReportState& state);

  Services services_;
  Status status_ = Status::Loading;
  QString message_;
  QDateTime from_, to_;
  int typeIndex_ = 0;
  RecordListModel<LogReportRow> entries_;
  RecordListModel<LogTypeRow> types_;
  Subscription states_;
};
