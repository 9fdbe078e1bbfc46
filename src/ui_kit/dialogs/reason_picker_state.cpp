/*
 * Filters the loaded note rows down to the names that belong to one reason kind, and decides when
 * to ask for free text instead. Both setters and the end of QML construction go through update(),
 * which rebuilds the list from scratch and emits changed(). Typed text is stripped by
 * formatTyped() and trimmed by added().
 */
#include "ui_kit/dialogs/reason_picker_state.h"

#include <QVariantMap>

#include <array>

#include "core/l10n/app_localizations.h"

namespace {

// The characters that would end up in receipts and audit rows as markup or
// separators.
const QString& forbidden() {
  // Each entry is a single UTF-16 unit, which the per-QChar test in withoutForbidden() relies on.
  static const QString set = QStringLiteral("@#$%^&*,.\":{}|<>\u00A9\u00AE\u2122\u00A7\u00B6\u00B0\u2022\u2023\u2020"
                                            "\u2021\u2713\u2717\u2192\u2190\u2191\u2193\u2194\u2195\u21E7\u21E9"
                                            "\u2665\u2666\u2663\u2660\u2600\u2601\u2602\u2603\u2611\u2610");
  return set;
}

}  // namespace

ReasonPickerState::ReasonPickerState(QObject* parent) : QObject(parent) {}

void ReasonPickerState::componentComplete() {
  // QML may set kind and notes in either order; until this flag is set, an empty list does not
  // turn on own-reason mode, which is never turned off again.
  built_ = true;
  update();
}

QString ReasonPickerState::reasonCode(ReasonType kind) {
  switch (kind) {
    case ReasonType::surcharge:
      return QStringLiteral("-6");
    case ReasonType::compliment:
      return QStringLiteral("-5");
    case ReasonType::priceAdjustment:
      return QStringLiteral("-4");
    case ReasonType::customDiscount:
      return QStringLiteral("-3");
    case ReasonType::voided:
      break;
  }
  // Reached by voided, and by a value that matches no enumerator.
  return QStringLiteral("-1");
}

QString ReasonPickerState::withoutForbidden(const QString& typed) {
  QString kept;
  kept.reserve(typed.size());
  // For example, "Too hot, #4" becomes "Too hot 4": the comma and the # go, the blanks stay.
  for (const QChar c : typed)
    if (!forbidden().contains(c)) kept.append(c);
  return kept;
}

void ReasonPickerState::setKind(int kind) {
  // The range is checked before the cast, with voided as the upper bound, so it has to stay the
  // last enumerator: 0 to 4 pass, -1 and 5 are ignored.
  if (kind < 0 || kind > static_cast<int>(ReasonType::voided) || kind == this->kind()) return;
  kind_ = static_cast<ReasonType>(kind);
  update();
}

void ReasonPickerState::setNotes(const QVariantList& notes) {
  notes_ = notes;
  update();
}

QString ReasonPickerState::title() const {
  return AppLocalizations::instance().text(reasonTitleKey(kind_));
}

void ReasonPickerState::chooseOwnReason() {
  if (customMode_) return;
  customMode_ = true;
  emit changed();
}

QString ReasonPickerState::formatTyped(const QString&, int, int, const QString& newText) const {
  return withoutForbidden(newText);
}

QString ReasonPickerState::added(const QString& typed) const { return typed.trimmed(); }

void ReasonPickerState::update() {
  const QString code = reasonCode(kind_);
  reasons_.clear();
  for (const QVariant& note : notes_) {
    const QVariantMap row = note.toMap();
    // Compared as text, so an itemid stored as the number -5 matches "-5" as well.
    if (row.value(QStringLiteral("itemid")).toString() == code)
      reasons_.append(row.value(QStringLiteral("name")).toString());
  }
  // Before any load has completed the list is empty too: the picker asks
  // for the operator's own reason and stays so.
  if (built_ && reasons_.isEmpty()) customMode_ = true;
  emit changed();
}
