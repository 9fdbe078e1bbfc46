#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The Vantor screens' number pad: the digits append (no leading zero), "⌫"
// takes the last character off, "C" clears and "Done" hands the text to
// the caller, which closes the pad when it is done with it; the close icon
// closes it and hands nothing on. No point, no sign, no limit: the caller
// reads and checks the text.
namespace VantorCalculatorKeys {
// The keys row by row, four to a row; an empty label is a cell without a key.
// A weight takes a point in the free cell before "0".
QStringList labels(bool point = false);
// The text after a key other than "Done".
QString press(const QString& text, const QString& key);
inline const QString kDone = QStringLiteral("Done");
}  // namespace VantorCalculatorKeys

class VantorCalculatorDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor order screen")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(QStringList keys READ keys CONSTANT)
  Q_PROPERTY(bool mobile READ mobile CONSTANT)

 public:
  using Done = std::function<void(VantorCalculatorDialog&)>;
  VantorCalculatorDialog(QString title, Done done, bool mobile, QString start = {},
                         QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString text() const { return text_; }
  QStringList keys() const { return VantorCalculatorKeys::labels(point_); }
  // A weight's pad: one point may be typed.
  void setDecimalPoint(bool point) { point_ = point; }
  bool mobile() const { return mobile_; }

  Q_INVOKABLE void press(const QString& key);

 signals:
  void textChanged();

 private:
  QString title_;
  Done done_;
  bool mobile_ = false;
  bool point_ = false;
  QString text_;
};
