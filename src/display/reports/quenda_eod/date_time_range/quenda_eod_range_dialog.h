#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/date_time_range_picker.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The end of day's range dialog: the album's alert (Reset, Cancel, Apply)
// or the portrait's sheet (Apply, Cancel), over the range the report holds
// when it opens. Nothing reaches the report before Apply or Reset; the
// moments go as chosen, an end before the start included.
class QuendaEodRangeDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the end-of-day screen")
  Q_PROPERTY(DateTimeRangePicker* wheels READ wheels CONSTANT)
  Q_PROPERTY(bool portrait READ portrait CONSTANT)
  Q_PROPERTY(bool startMarked READ startMarked WRITE setStartMarked NOTIFY changed)
  Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
  Q_PROPERTY(QString toText READ toText NOTIFY changed)

 public:
  struct Actions {
    std::function<void(QDateTime from, QDateTime to)> select;
    std::function<void()> reset;  // the album's only
  };

  // `timePattern` and `datePattern` write the rows' moments.
  QuendaEodRangeDialog(QDateTime from, QDateTime to, bool portrait, QString timePattern, QString datePattern,
                       QString locale, Actions actions, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  DateTimeRangePicker* wheels() { return &wheels_; }
  bool portrait() const { return portrait_; }
  bool startMarked() const { return startMarked_; }
  void setStartMarked(bool marked);
  QString fromText() const;
  QString toText() const;

  // Two columns from 800 wide on.
  Q_INVOKABLE static bool twoColumns(double width) { return width >= 800; }
  Q_INVOKABLE void apply();
  Q_INVOKABLE void reset();

 signals:
  void changed();

 private:
  QString moment(const QDateTime& at) const;

  DateTimeRangePicker wheels_;
  bool portrait_;
  QString timePattern_;
  QString datePattern_;
  QString locale_;
  Actions actions_;
  bool startMarked_ = true;
};
