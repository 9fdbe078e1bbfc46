#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/reports/batch_report/batch_report_bloc.h"
#include "display/reports/common/report_preview.h"
#include "ui_kit/record_list_model.h"

class Clock;

// The batch report tab: the batch periods of the picked dates as the
// printer would print them, the range field, the print, and a failure with
// its retry. Made per tab with a machine of its own; the first fetch (today,
// or the shift in shift mode) goes out when it is made.
class BatchReportController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString message READ message NOTIFY statusChanged)
  Q_PROPERTY(QDateTime fromDate READ fromDate NOTIFY statusChanged)
  Q_PROPERTY(QDateTime toDate READ toDate NOTIFY statusChanged)
  Q_PROPERTY(QString datePattern READ datePattern NOTIFY statusChanged)
  Q_PROPERTY(QString timePattern READ timePattern NOTIFY statusChanged)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)
  Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

 public:
  enum class Status { Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<BatchReportBloc> bloc;
    // The printed text of the periods, line by line, at 45 characters.
    std::function<QCoro::Task<QStringList>(BatchReportState)> lines;
    std::function<QCoro::Task<>(BatchReportState)> print;
    const Clock* clock = nullptr;
    std::function<QString(const QDateTime&)> dateTime;
    std::function<QString()> datePattern;
    std::function<QString()> timePattern;
    // Hears each time a batch may have been closed or changed; the tab then
    // fetches its dates again. None: the tab fetches only when asked.
    std::function<Subscription(std::function<void()>)> batchesChanged;
  };

  explicit BatchReportController(Services services, QObject* parent = nullptr);
  ~BatchReportController() override;

  Status status() const { return status_; }
  QString message() const { return message_; }
  QDateTime fromDate() const { return shown_.dateFrom.value_or(QDateTime()); }
  QDateTime toDate() const { return shown_.dateTo.value_or(QDateTime()); }
  QString datePattern() const { return services_.datePattern ? services_.datePattern() : QString(); }
  QString timePattern() const { return services_.timePattern ? services_.timePattern() : QString(); }
  bool printing() const { return printing_; }
  QAbstractItemModel* linesModel() { return &lines_; }
  const std::vector<ReportPreviewRow>& rows() const { return lines_.records(); }

  Q_INVOKABLE void pick(const QDateTime& fromDate, const QDateTime& toDate);
  // The last fetch again.
  Q_INVOKABLE void retry();
  Q_INVOKABLE void print();

 signals:
  void statusChanged();
  void printingChanged();

 private:
  void show(const BatchReportBlocState& state);
  QCoro::Task<> preview(BatchReportState report, quint64 generation);

  Services services_;
  Status status_ = Status::Loading;
  QString message_;
  BatchReportState shown_;
  bool loaded_ = false;
  bool printing_ = false;
  BatchReportFetch asked_;
  quint64 generation_ = 0;
  RecordListModel<ReportPreviewRow> lines_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription subscription_;
  Subscription batches_;
};
