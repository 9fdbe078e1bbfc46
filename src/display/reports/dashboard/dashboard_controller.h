#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/bloc/bloc.h"
#include "ui_kit/record_list_model.h"

class Clock;
class DashboardBloc;
struct DashboardParams;
struct DashboardState;

// One small figure of the dashboard's grid: its name as the server's column
// is called and its value as shown.
struct DashboardFigureRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString value MEMBER value)

 public:
  QString label, value;

  bool operator==(const DashboardFigureRow&) const = default;
};

namespace DashboardTexts {
// "Today" while fewer than 24 hours lie between the range's start and now
// (or it lies ahead), else the range's two days.
QString filterChipText(const QDateTime& from, const QDateTime& to, const QDateTime& now);
// An amount rounded up to a whole number and printed with one decimal
// ("1235.0"); a text that is no number reads as 0.
QString roundedUp(const QString& amount);
// The grid's figures in the server's order: the money ones with the
// currency mark, the counts as received.
std::vector<DashboardFigureRow> figureRows(const DashboardParams& params, const QString& currencyMark);
}  // namespace DashboardTexts

// The dashboard page ("/dashboard") over the application's one dashboard
// machine, and its period sheet. Each opening asks for today's figures and
// the day parts; the page shows its content only once the figures have
// loaded, and every failure's text in the snack bar. The machine outlives
// the page, so the chosen period does too.
class DashboardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the reports screens")
  Q_PROPERTY(QString restaurantName READ restaurantName CONSTANT)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(QString chipText READ chipText NOTIFY changed)
  Q_PROPERTY(QString netSales READ netSales NOTIFY changed)
  Q_PROPERTY(QString revenue READ revenue NOTIFY changed)
  Q_PROPERTY(bool hasFigures READ hasFigures NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* figures READ figuresModel CONSTANT)
  Q_PROPERTY(int chosenPeriod READ chosenPeriod NOTIFY changed)
  Q_PROPERTY(QStringList periodLabels READ periodLabels CONSTANT)
  Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY sheetChanged)
  Q_PROPERTY(bool choicesShown READ choicesShown NOTIFY sheetChanged)
  Q_PROPERTY(QString fromText READ fromText NOTIFY sheetChanged)
  Q_PROPERTY(QString toText READ toText NOTIFY sheetChanged)
  Q_PROPERTY(QString periodText READ periodText NOTIFY sheetChanged)

 public:
  struct Services {
    std::shared_ptr<DashboardBloc> bloc;
    QString restaurantName;
    std::function<QString()> currencyMark;
    // The root view's snack bar.
    std::function<void(QString)> showError;
    const Clock* clock = nullptr;
  };

  explicit DashboardController(Services services, QObject* parent = nullptr);

  QString restaurantName() const { return services_.restaurantName; }
  bool ready() const { return ready_; }
  QString chipText() const { return chipText_; }
  QString netSales() const { return netSales_; }
  QString revenue() const { return revenue_; }
  bool hasFigures() const { return hasFigures_; }
  QAbstractItemModel* figuresModel() { return &figures_; }
  const std::vector<DashboardFigureRow>& figures() const { return figures_.records(); }
  int chosenPeriod() const { return chosenPeriod_; }
  QStringList periodLabels() const;
  bool sheetOpen() const { return sheetOpen_; }
  bool choicesShown() const { return choicesShown_; }
  QString fromText() const { return fromText_; }
  QString toText() const { return toText_; }
  QString periodText() const { return periodText_; }

  // The period sheet: opened on the range the machine holds with "Hourly"
  // in its field; a choice groups by that period and hides the choices
  // again; Apply closes it and reloads the range; the close mark only
  // closes.
  Q_INVOKABLE void openSheet();
  Q_INVOKABLE void showChoices();
  Q_INVOKABLE void choosePeriod(int index);
  Q_INVOKABLE void apply();
  Q_INVOKABLE void closeSheet();

 signals:
  void changed();
  void sheetChanged();

 private:
  void show(const DashboardState& state);
  QDateTime now() const;

  Services services_;
  bool ready_ = false;
  QString chipText_, netSales_, revenue_;
  bool hasFigures_ = false;
  int chosenPeriod_ = 0;
  RecordListModel<DashboardFigureRow> figures_;
  bool sheetOpen_ = false;
  bool choicesShown_ = false;
  QString fromText_, toText_, periodText_;
  Subscription subscription_;
};
