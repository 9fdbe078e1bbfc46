#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>

#include "display/delivery/delivery_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One choice of the sort panel's drop-downs.
class DeliveryChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString text;
  bool operator==(const DeliveryChoiceRow&) const = default;
};

namespace DeliverySortRules {

// The stages the panel offers, in its order, with the number each carries:
// new 0, cooking 3, ready 4, ready to give 5, canceled 6, given 7,
// delivered 8 (the board's status codes).
inline constexpr int kStageCount = 7;
int stageNumber(int stage);
// The stage whose number the text holds; new for any other text.
int stageOfNumber(const QString& number);
// The first and the last day a period may start or end on: the first day
// of this month a year back, and today.
QDate firstPickableDay(const QDate& today);

}  // namespace DeliverySortRules

// The sort panel of the delivery board, raised as a bottom sheet: a period,
// the delivery kind, and the stage and order-number fields. It writes the
// board engine's choices as they change; Apply asks the engine for the
// period's deliveries. The stage and the order number are kept for the next
// opening but do not narrow the period.
class DeliverySortPanel : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the delivery board")
  Q_PROPERTY(QString startText READ startText NOTIFY changed)
  Q_PROPERTY(QString endText READ endText NOTIFY changed)
  Q_PROPERTY(QDateTime start READ start NOTIFY changed)
  Q_PROPERTY(QDateTime end READ end NOTIFY changed)
  // The latest moment a picker offers: the end of today.
  Q_PROPERTY(QDateTime latest READ latest CONSTANT)
  Q_PROPERTY(RecordListModelBase* kinds READ kinds CONSTANT)
  Q_PROPERTY(RecordListModelBase* stages READ stages CONSTANT)
  // Rows of `kinds` (pickup, delivery) and of `stages`.
  Q_PROPERTY(int kind READ kind NOTIFY changed)
  Q_PROPERTY(int stage READ stage NOTIFY changed)
  Q_PROPERTY(QString orderText READ orderText NOTIFY changed)

 public:
  struct Services {
    std::shared_ptr<DeliveryBloc> engine;
    std::shared_ptr<Clock> clock;
    // The date pattern of the venue, "MM/dd/yyyy" when empty.
    QString dateFormat;
    QLocale locale;
  };

  explicit DeliverySortPanel(Services services, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString startText() const;
  QString endText() const;
  QDateTime start() const { return start_; }
  QDateTime end() const { return end_; }
  QDateTime latest() const;
  RecordListModelBase* kinds() { return &kinds_; }
  RecordListModelBase* stages() { return &stages_; }
  int kind() const;
  int stage() const;
  QString orderText() const { return orderText_; }
  QDate firstDay() const;

  // A picked moment (the seconds dropped); a day outside the pickable days
  // changes nothing. True when taken.
  bool pickStart(const QDateTime& moment);
  bool pickEnd(const QDateTime& moment);
  // The range picker's answer: both moments at once.
  Q_INVOKABLE void pickRange(const QDateTime& from, const QDateTime& to);
  Q_INVOKABLE void chooseKind(int kind);
  Q_INVOKABLE void chooseStage(int stage);
  Q_INVOKABLE void editOrder(const QString& text);
  Q_INVOKABLE void apply();
  Q_INVOKABLE void cancel() { close(); }

 Q_SIGNALS:
  void changed();

 private:
  QDate today() const;
  bool pickable(const QDateTime& moment) const;

  Services s_;
  QDateTime start_;
  QDateTime end_;
  QString orderText_;
  RecordListModel<DeliveryChoiceRow> kinds_;
  RecordListModel<DeliveryChoiceRow> stages_;
};
