#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One offered cooking time of the chooser.
class DeliveryCookingCell {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString text;
  bool chosen = false;
  bool operator==(const DeliveryCookingCell&) const = default;
};

// The cooking-time chooser of one delivery: an offered time or a typed one
// in whole minutes. Save hands the minutes on and closes; with nothing
// chosen it stays open.
class DeliveryCookingTimeDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the delivery board")
  Q_PROPERTY(RecordListModelBase* cells READ cells CONSTANT)
  Q_PROPERTY(QString custom READ custom NOTIFY changed)
  // Why Save was refused, empty otherwise.
  Q_PROPERTY(QString message READ message NOTIFY changed)

 public:
  static constexpr int kMaxMinutes = 999;

  // `send` gets the order id and the minutes.
  DeliveryCookingTimeDialog(QString orderId, const std::vector<int>& delays,
                            std::function<void(QString, QString)> send, QObject* parent = nullptr);

  // A typed time: whole minutes from 1 to 999, blanks around it allowed.
  static std::optional<int> typedMinutes(const QString& text);

  QUrl source() const override;
  void dismiss() override { close(); }

  RecordListModelBase* cells() { return &cells_; }
  const std::vector<DeliveryCookingCell>& cellRows() const { return cells_.records(); }
  QString custom() const { return custom_; }
  QString message() const { return message_; }

  Q_INVOKABLE void chooseCell(int cell);
  Q_INVOKABLE void editCustom(const QString& text);
  Q_INVOKABLE void save();
  Q_INVOKABLE void cancel() { close(); }

 Q_SIGNALS:
  void changed();

 private:
  void redraw();

  QString orderId_;
  std::vector<int> delays_;
  std::function<void(QString, QString)> send_;
  std::optional<int> chosen_;
  QString custom_;
  QString message_;
  RecordListModel<DeliveryCookingCell> cells_;
};

// The reason asked before a delivery is cancelled: a one-line text, empty
// at every opening; Apply hands it on (empty too) and closes.
class DeliveryNoteDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the delivery board")

 public:
  explicit DeliveryNoteDialog(std::function<void(QString)> apply, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  Q_INVOKABLE void apply(const QString& note);
  Q_INVOKABLE void cancel() { close(); }

 private:
  std::function<void(QString)> apply_;
};
