/*
 * Turns a list of print priorities into the labels and orange marks a wheel shows, and turns the
 * position chosen there back into a priority. Labels, marks and the confirmed index all refer to
 * positions in `choices_`, so they keep its order and length.
 */
#include "display/order/quenda/quenda_priority_wheel_dialog.h"

#include "display/order/quenda/quenda_line_list_rules.h"

QuendaPriorityWheelDialog::QuendaPriorityWheelDialog(std::vector<qint64> choices, int start,
                                                     std::function<void(qint64)> confirmed, QObject* parent)
    : KitOverlayDialog(parent),
      choices_(std::move(choices)),
      start_(start),
      confirmed_(std::move(confirmed)) {}

QUrl QuendaPriorityWheelDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/quenda/QuendaPriorityWheelPanel.qml"));
}

QStringList QuendaPriorityWheelDialog::labels() const {
  QStringList labels;
  for (qint64 choice : choices_) labels << QuendaLineRules::statusPriority(choice);
  return labels;
}

QList<bool> QuendaPriorityWheelDialog::orange() const {
  QList<bool> marks;
  // Only -1 is marked; a 0 among the choices stays unmarked.
  for (qint64 choice : choices_) marks << (choice == -1);
  return marks;
}

void QuendaPriorityWheelDialog::confirm(int index) {
  if (!isOpen()) return;
  // Closed before the range check, so a position outside the choices still closes the wheel but
  // hands nothing on.
  close();
  if (index < 0 || index >= static_cast<int>(choices_.size())) return;
  if (confirmed_) confirmed_(choices_[static_cast<std::size_t>(index)]);
}
