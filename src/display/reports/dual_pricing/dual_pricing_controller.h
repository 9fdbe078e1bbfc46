#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/bloc/bloc.h"
#include "ui_kit/record_list_model.h"

class Clock;
class DualPricingReportBloc;
struct DualPricingReportModel;
struct DualPricingReportState;

// One line of the dual pricing table as shown: the payment type's name and
// its six amounts as money with the currency mark.
struct DualPricingTableRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString grossTotal MEMBER grossTotal)
  Q_PROPERTY(QString dualPriceFee MEMBER dualPriceFee)
  Q_PROPERTY(QString received MEMBER received)
  Q_PROPERTY(QString tips MEMBER tips)
  Q_PROPERTY(QString taxMinusProcessingFee MEMBER taxMinusProcessingFee)
  Q_PROPERTY(QString origPriceTotal MEMBER origPriceTotal)

 public:
  QString name, grossTotal, dualPriceFee, received, tips, taxMinusProcessingFee, origPriceTotal;

  static DualPricingTableRow of(const DualPricingReportModel& model, const std::function<QString(double)>& money);

  bool operator==(const DualPricingTableRow&) const = default;
};

// The dual pricing tab: the title, the range field and the table of the
// period's card and cash lines. Made when the tab is first shown, with a
// machine of its own, and asks for today (or the shift) at once. A failed
// load shows the load error under the range field, so another period can be
// asked for.
class DualPricingController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(Status status READ status NOTIFY changed)
  Q_PROPERTY(QDateTime fromDate READ fromDate NOTIFY changed)
  Q_PROPERTY(QDateTime toDate READ toDate NOTIFY changed)
  Q_PROPERTY(QString datePattern READ datePattern NOTIFY changed)
  Q_PROPERTY(QString timePattern READ timePattern NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT)

 public:
  enum class Status { Loading, Loaded, Failed };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<DualPricingReportBloc> bloc;
    // Money text with the configured currency mark.
    std::function<QString(double)> money;
    const Clock* clock = nullptr;
    std::function<QString()> datePattern;
    std::function<QString()> timePattern;
  };

  explicit DualPricingController(Services services, QObject* parent = nullptr);
  ~DualPricingController() override;

  Status status() const { return status_; }
  QDateTime fromDate() const { return from_; }
  QDateTime toDate() const { return to_; }
  QString datePattern() const { return services_.datePattern ? services_.datePattern() : QString(); }
  QString timePattern() const { return services_.timePattern ? services_.timePattern() : QString(); }
  QAbstractItemModel* rowsModel() { return &rows_; }
  const std::vector<DualPricingTableRow>& rows() const { return rows_.records(); }

  Q_INVOKABLE void pick(const QDateTime& fromDate, const QDateTime& toDate);

 signals:
  void changed();

 private:
  void show(const DualPricingReportState& state);
  void todayUnlessKnown();

  Services services_;
  Status status_ = Status::Loading;
  QDateTime from_, to_;
  RecordListModel<DualPricingTableRow> rows_;
  Subscription subscription_;
};
