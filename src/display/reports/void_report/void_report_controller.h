#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/reports/common/report_preview.h"
#include "hardware/printing/reports/daily_report_data.h"
#include "ui_kit/record_list_model.h"

// The void report's figures and the template the end of day read with them.
struct VoidReportFigures {
  VoidReportData data;
  QString textTemplate;
};

namespace VoidReportLayout {
// The printer's characters per line the void report is laid out at.
inline constexpr int kWidth = 21;
// A line with two blanks in a row after a text that is not blank is a row:
// that text at the left edge, the rest from the blanks on at the right; any
// other line is shown centred.
std::vector<ReportPreviewRow> entriesOf(const QStringList& lines, const QString& now);
}  // namespace VoidReportLayout

// The void report ("Voids and Discounts") of the end of day's range for one
// employee or all: its lines, and a print that reads the figures again and
// prints them with the stored template. Made with its view; it asks for the
// figures when made and on reload.
class VoidReportController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the end of day")
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)
  Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

 public:
  struct Services {
    // None when the figures could not be read (logged by the reader).
    std::function<QCoro::Task<std::optional<VoidReportFigures>>(std::optional<QString> employeeId)> figures;
    // The lines of `textTemplate` expanded with the record at the layout's width.
    std::function<QCoro::Task<QStringList>(VoidReportData, QString textTemplate)> lines;
    // The stored "void_report_text", or the built-in template.
    std::function<QCoro::Task<QString>()> printTemplate;
    std::function<QCoro::Task<>(VoidReportData, QString textTemplate)> print;
    std::optional<QString> employeeId;  // none for every employee
    // The present time as the terminal writes it, for the preview's stamp.
    std::function<QString()> now;
  };

  explicit VoidReportController(Services services, QObject* parent = nullptr);
  ~VoidReportController() override;

  bool loaded() const { return loaded_; }
  bool printing() const { return printing_; }
  QAbstractItemModel* linesModel() { return &lines_; }
  const std::vector<ReportPreviewRow>& rows() const { return lines_.records(); }

  Q_INVOKABLE void reload();
  Q_INVOKABLE void print();

 signals:
  void loadedChanged();
  void printingChanged();

 private:
  QCoro::Task<> load();
  QCoro::Task<> printAgain();

  Services services_;
  bool loaded_ = false;
  bool printing_ = false;
  RecordListModel<ReportPreviewRow> lines_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
