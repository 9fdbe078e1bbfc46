/*
 * Runs a number pad whose keys are plain labels: the view sends a label to the dialog's `press()`,
 * which handles "Done" itself and leaves the text change to `VantorCalculatorKeys::press`. `keys`
 * is a CONSTANT property, so `setDecimalPoint` has to be called before the view reads it.
 */
#include "display/order/vantor/data/vantor_calculator_dialog.h"

namespace VantorCalculatorKeys {

QStringList labels(bool point) {
  return {QStringLiteral("1"),
          QStringLiteral("2"),
          QStringLiteral("3"),
          QStringLiteral("⌫"),
          QStringLiteral("4"),
          QStringLiteral("5"),
          QStringLiteral("6"),
          QString(),
          QStringLiteral("7"),
          QStringLiteral("8"),
          QStringLiteral("9"),
          QString(),
          point ? QStringLiteral(".") : QString(),
          QStringLiteral("0"),
          QStringLiteral("C"),
          kDone};
}

QString press(const QString& text, const QString& key) {
  // On an empty text the length passed is -1, for which `left` returns the whole, still empty
  // text.
  if (key == QStringLiteral("⌫")) return text.left(text.size() - 1);
  if (key == QStringLiteral("C")) return {};
  if (key == QStringLiteral(".")) {
    if (text.contains(QLatin1Char('.'))) return text;
    // A point typed first gets its zero: ".", "0", "5" gives "0.", "0.0", "0.05".
    return text.isEmpty() ? QStringLiteral("0.") : text + key;
  }
  bool digit = false;
  key.toInt(&digit);
  // The length check keeps out labels such as "12" or "-5", which also read as numbers.
  if (!digit || key.size() != 1) return text;
  // No leading zero; "0." goes on with its decimals.
  if (key == QStringLiteral("0") && (text.isEmpty() || text == QStringLiteral("0"))) return text;
  return text + key;
}

}  // namespace VantorCalculatorKeys

// `start` is taken as it is; the key rules apply only to what is typed after it.
VantorCalculatorDialog::VantorCalculatorDialog(QString title, Done done, bool mobile, QString start,
                                               QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      done_(std::move(done)),
      mobile_(mobile),
      text_(std::move(start)) {}

QUrl VantorCalculatorDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/data/VantorCalculatorPanel.qml"));
}

void VantorCalculatorDialog::press(const QString& key) {
  if (!isOpen()) return;
  if (key == VantorCalculatorKeys::kDone) {
    // The callback gets the pad itself, even with an empty text, and may close it, so nothing
    // follows the call.
    if (done_) done_(*this);
    return;
  }
  if (key == QStringLiteral(".") && !point_) return;
  const QString next = VantorCalculatorKeys::press(text_, key);
  if (next == text_) return;
  text_ = next;
  emit textChanged();
}
