#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/theme/color_role.h"
#include "ui_kit/timed_message.h"

class Clock;

// The question that guards leaving a register with an unsaved order: the
// question alone, "No" (outlined) and "Yes" (red) side by side on a narrow
// card; a tap beside it changes nothing. "No" closes it and changes
// nothing; "Yes" closes it first and then acts.
class DravonConfirmDialog : public KitConfirmDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")

 public:
  explicit DravonConfirmDialog(std::function<void()> onConfirm, QObject* parent = nullptr);

  Q_INVOKABLE void no() { cancel(); }
  Q_INVOKABLE void yes() { confirm(); }
};

// The Dravon register's snack bars: a plain message, and the message of an
// added line with its UNDO. Screens keep one each and place its QML.
//
// Lives as long as the screen that shows it.
class YorvSnackBar : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Dravon register's controller")
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool undoable READ undoable NOTIFY changed)
  // 0 for no fixed width: the bar keeps its margin instead.
  Q_PROPERTY(double barWidth READ barWidth NOTIFY changed)
  Q_PROPERTY(double margin READ margin NOTIFY changed)

 public:
  static constexpr qint64 kFlexMs = 800;
  static constexpr qint64 kPlainMs = 4000;
  static constexpr double kMaxWidth = 400;

  // Where the UNDO goes: the order engine, which removes the line.
  using Undo = std::function<void(OrderEventTOrderWeightDeleted)>;
  YorvSnackBar(std::shared_ptr<Clock> clock, Undo undo, QObject* parent = nullptr);

  // The bar's width on a screen: the screen's, at most 400; none with a margin.
  static double widthFor(double screenWidth, std::optional<double> margin);

  // A plain message; a newer one replaces it.
  void show(const QString& text, double screenWidth, std::optional<double> margin = std::nullopt);
  // The message of an added line. With a line id it offers UNDO, which
  // removes that line from the seat it was added on; the seat is named so
  // that an undo on another seat than the first still finds the line.
  void showFlex(const QString& text, double screenWidth, std::optional<QString> lineId = std::nullopt,
                int seatIndex = 0);
  Q_INVOKABLE void undo();

  QString text() const;
  bool undoable() const { return lineId_.has_value() && !text().isEmpty(); }
  double barWidth() const { return width_; }
  double margin() const { return margin_; }

 signals:
  void changed();

 private:
  Undo undo_;
  TimedMessage message_;
  TimedMessage flex_;
  std::optional<QString> lineId_;
  int seatIndex_ = 0;
  double width_ = kMaxWidth;
  double margin_ = 0;
  bool flexShown_ = false;
};

// The small decisions of the Dravon register's pieces, without rendering.
namespace DravonRegisterParts {

// A category tile's colour from its "color_button": "#RRGGBB" opaque,
// "AARRGGBB" with its alpha; an empty or unreadable text takes the tile
// colour of a category without one.
ShownColour categoryColour(const std::optional<QString>& text);

// The discount tile's title: its first letter raised, a title shorter than
// two characters raised whole.
QString discountTileTitle(const QString& title);

}  // namespace DravonRegisterParts

// What the Dravon register's QML asks of C++ as it binds.
class DravonRegisterKit : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit DravonRegisterKit(QObject* parent = nullptr) : QObject(parent) {}
  Q_INVOKABLE QString discountTileTitle(const QString& title) const {
    return DravonRegisterParts::discountTileTitle(title);
  }
  Q_INVOKABLE QString capitalizeFirst(const QString& text) const;
};
