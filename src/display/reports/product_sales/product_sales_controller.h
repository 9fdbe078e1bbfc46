#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/reports/common/report_preview_rows.h"
#include "domain/reports/product_sales_bloc.h"
#include "hardware/printing/reports/report_states.h"
#include "ui_kit/record_list_model.h"

class Clock;

// The item sales tab: the period's report as the printer would print it,
// the range field over it and the print under it. Made when the tab is
// first shown, with a machine of its own; the first load (today, or the
// shift in shift mode) goes out when it is made. A failed load shows its
// text beside the range field, so another period can be asked for.
class ProductSalesController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString message READ message NOTIFY statusChanged)
  // The range of the report shown, or of the one asked for.
  Q_PROPERTY(QDateTime fromDate READ fromDate NOTIFY statusChanged)
  Q_PROPERTY(QDateTime toDate READ toDate NOTIFY statusChanged)
  Q_PROPERTY(QString datePattern READ datePattern NOTIFY statusChanged)
  Q_PROPERTY(QString timePattern READ timePattern NOTIFY statusChanged)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)
  Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

 public:
  enum class Status { Initial, Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<ProductSalesBloc> bloc;
    // The report's lines as its template expands them at 45 characters.
    std::function<QCoro::Task<QStringList>(ProductSalesLoaded, QString textTemplate)> lines;
    std::function<QCoro::Task<>(ProductSalesLoaded)> print;
    const Clock* clock = nullptr;
    std::function<QString(const QDateTime&)> dateTime;
    std::function<QString()> datePattern;
    std::function<QString()> timePattern;
  };

  explicit ProductSalesController(Services services, QObject* parent = nullptr);
  ~ProductSalesController() override;

  Status status() const { return status_; }
  QString message() const { return message_; }
  QDateTime fromDate() const { return from_; }
  QDateTime toDate() const { return to_; }
  QString datePattern() const { return services_.datePattern ? services_.datePattern() : QString(); }
  QString timePattern() const { return services_.timePattern ? services_.timePattern() : QString(); }
  bool printing() const { return printing_; }
  QAbstractItemModel* linesModel() { return lines_.model(); }
  const std::vector<ReportPreviewRow>& rows() const { return lines_.rows(); }

  Q_INVOKABLE void pick(const QDateTime& fromDate, const QDateTime& toDate);
  Q_INVOKABLE void print();

 signals:
  void statusChanged();
  void printingChanged();

 private:
  void show(const ProductSalesState& state);
  QCoro::Task<> preview(ProductSalesLoaded record, QString textTemplate, quint64 generation);
  // Today's range, for a failure before any report was shown.
  void todayUnlessKnown();

  Services services_;
  Status status_ = Status::Initial;
  QString message_;
  bool printing_ = false;
  std::optional<ProductSalesLoaded> shown_;
  QDateTime from_, to_;
  ReportPreviewLines lines_{QStringLiteral("ProductSalesController")};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Subscription subscription_;
};
