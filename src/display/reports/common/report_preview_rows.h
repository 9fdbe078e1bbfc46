#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/reports/common/report_preview.h"
#include "ui_kit/record_list_model.h"

class Clock;

namespace ReportPreview {

// The preview rows of the printed lines `make` gives, the date placeholder
// read as the time they came (`dateTime` of the clock's present); none
// when the lines cannot be made (logged under `owner`).
QCoro::Task<std::optional<std::vector<ReportPreviewRow>>> madeRows(
    std::function<QCoro::Task<QStringList>()> make, const Clock* clock,
    std::function<QString(const QDateTime&)> dateTime, QString owner);

// The whole of the clock's present day, 00:00:00 to 23:59:59.
std::pair<QDateTime, QDateTime> today(const Clock* clock);

}  // namespace ReportPreview

// The preview lines of the report a view shows. The view counts every state
// it shows (`nextState`): lines still being made for a state since gone are
// dropped when they come.
class ReportPreviewLines {
 public:
  enum class Made { Shown, Failed, Dropped };

  explicit ReportPreviewLines(QString owner) : owner_(std::move(owner)) {}

  quint64 nextState() { return ++generation_; }
  void clear() { rows_.setRecords({}); }
  QAbstractItemModel* model() { return &rows_; }
  const std::vector<ReportPreviewRow>& rows() const { return rows_.records(); }

  // Shows the lines `lines` gives for the state `generation`. Dropped when
  // the view went meanwhile (`alive`, whose owner holds this) or showed
  // another state: the caller must then not touch the view.
  QCoro::Task<Made> make(std::function<QCoro::Task<QStringList>()> lines, const Clock* clock,
                         std::function<QString(const QDateTime&)> dateTime, quint64 generation,
                         std::shared_ptr<bool> alive);

 private:
  QString owner_;
  quint64 generation_ = 0;
  RecordListModel<ReportPreviewRow> rows_;
};
