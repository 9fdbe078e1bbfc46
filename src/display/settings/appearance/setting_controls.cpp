/*
 * Turns what an appearance editor holds into the text its row stores, and checks such texts before
 * they are saved. A key's value is read for its field by openingText, and on save goes back
 * through calculatorResult for numbers or storedText for other text. The refusal checks return a
 * message key to show, or nothing when the text passes. Apart from the ticks held by
 * SwitchSelection, no state is kept between calls.
 */
#include "display/settings/appearance/setting_controls.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "data/db/aes_helper.h"

namespace SettingControls {

namespace {

// The key whose value is encrypted in the row; storedText and shownText must agree on it, or the
// field would show cipher text.
const QString kControlsOrderOutKey = QStringLiteral("orderout_id");

bool controlsAllHex(const QString& digits) {
  // The "+" makes an empty text fail too.
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
  return hex.match(digits).hasMatch();
}

}  // namespace

// Ticking a ticked position changes nothing, but unticking and ticking again moves it to the end:
// from 2,0, doing so with 2 gives 0,2. That order reaches the stored text.
void SwitchSelection::set(int position, bool ticked) {
  const auto at = std::find(positions_.begin(), positions_.end(), position);
  if (ticked && at == positions_.end()) positions_.push_back(position);
  if (!ticked && at != positions_.end()) positions_.erase(at);
}

bool SwitchSelection::ticked(int position) const {
  return std::find(positions_.begin(), positions_.end(), position) != positions_.end();
}

QString SwitchSelection::result() const {
  QStringList parts;
  for (int position : positions_) parts << QString::number(position);
  return parts.join(QLatin1Char(','));
}

QString joinedEntries(const QStringList& entries) {
  QStringList kept;
  for (const QString& entry : entries) {
    // Entries of blanks alone count as filled, so callers trim first, as SettingsDelayDialog::edit
    // does.
    if (!entry.isEmpty()) kept << entry;
  }
  return kept.join(QLatin1Char(','));
}

std::vector<DOrderType> selectableOrderTypes() {
  return {DOrderType::tableService, DOrderType::togo,       DOrderType::delivery,
          DOrderType::pickUp,       DOrderType::quickOrder, DOrderType::kiosk};
}

QString orderTypeCodes(const std::vector<DOrderType>& ticked) {
  QStringList codes;
  // Stores the type's code, which is not its position in selectableOrderTypes.
  for (DOrderType type : ticked) codes << QString::number(DOrderTypes::code(type));
  return codes.join(QLatin1Char(','));
}

std::optional<QString> colourText(const QString& colour) {
  // Checking first guarantees at least six digits after the "#", so right(6) takes a whole colour:
  // "#80ffa500" gives "#FFA500".
  if (refusedColour(colour)) return std::nullopt;
  const QString digits = colour.mid(1);
  // Eight digits carry the alpha first: the last six are the colour.
  return QLatin1Char('#') + digits.right(6).toUpper();
}

std::optional<QString> refusedColour(const QString& text) {
  const QString digits = text.mid(1);
  if (!text.startsWith(QLatin1Char('#')) || (digits.size() != 6 && digits.size() != 8) || !controlsAllHex(digits)) {
    return QStringLiteral("settingsControlsColourRefused");
  }
  return std::nullopt;
}

std::optional<QString> refusedInterval(const QString& text) {
  // Hours have no upper limit, so "100:00:00" passes, while "00:60:00" is refused.
  static const QRegularExpression interval(QStringLiteral("^([0-9]{2,}):([0-5][0-9]):([0-5][0-9])$"));
  if (!interval.match(text).hasMatch()) return QStringLiteral("settingsControlsIntervalRefused");
  return std::nullopt;
}

std::optional<QString> refusedDelays(const QString& text) {
  static const QRegularExpression minutes(QStringLiteral("^[0-9]+$"));
  // An empty text means no delays and may be stored. Without this exit, split would give one empty
  // part and refuse it. An empty part between others, as in "5,,10", is refused.
  if (text.isEmpty()) return std::nullopt;
  for (const QString& part : text.split(QLatin1Char(','))) {
    if (!minutes.match(part).hasMatch()) return QStringLiteral("settingsControlsDelaysRefused");
  }
  return std::nullopt;
}

std::optional<QString> refusedPercent(const QString& text) {
  // Takes a comma or a point as the decimal mark and no sign. There is no upper limit: "250"
  // passes.
  static const QRegularExpression number(QStringLiteral("^[0-9]+([.,][0-9]+)?$"));
  if (!number.match(text.trimmed()).hasMatch()) return QStringLiteral("settingsControlsPercentRefused");
  return std::nullopt;
}

std::optional<QString> refusedDecimalDigits(const QString& text) {
  static const QRegularExpression digit(QStringLiteral("^[0-4]$"));
  if (!digit.match(text.trimmed()).hasMatch()) return QStringLiteral("settingsControlsDecimalDigitsRefused");
  return std::nullopt;
}

QString openingText(const Json& section, const QString& key, NumberEntry entry) {
  const std::string name = key.toStdString();
  QString text = section.is_object() && section.contains(name) ? json::textForm(section[name]) : QString();
  // Decrypts before the number check below, so that check sees the text the user will see.
  if (key == kControlsOrderOutKey) text = shownText(key, text);
  if (entry.wholeNumber) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    // A value below 1 opens as an empty field, ready for typing; text that is no number is shown
    // unchanged.
    if (ok && number < 1) text.clear();
  }
  return text;
}

Stored calculatorResult(const QString& key, const QString& text, NumberEntry entry) {
  QString cleaned = text.trimmed();
  // Allows a decimal comma: "5,5" is read as 5.5 and stored as "5.50" for a decimal entry.
  cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = true;
  // An empty text is 0 with ok still true, so it passes for most keys but is refused by the two
  // minimum checks below.
  double number = cleaned.isEmpty() ? 0 : cleaned.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return {std::nullopt, QStringLiteral("settingsControlsNumberRefused")};
  if (key == QLatin1String("menu_columns_number") && number < 1) {
    return {std::nullopt, QStringLiteral("settingsControlsMoreThanZero")};
  }
  // The kiosk's letters drawn at no size.
  if (key == QLatin1String("font_scale") && number <= 0) {
    return {std::nullopt, QStringLiteral("settingsControlsMoreThanZero")};
  }
  // Out-of-range numbers are pulled in, not refused: 250 becomes 100 and -3 becomes 0.
  number = std::clamp(number, 0.0, 100.0);
  if (entry.decimal) return {QString::number(number, 'f', 2), std::nullopt};
  // Whole numbers are cut, not rounded: 7.9 is stored as "7".
  return {QString::number(static_cast<qint64>(std::trunc(number))), std::nullopt};
}

QString textResult(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("0") : trimmed;
}

QString storedText(const QString& key, const QString& text) {
  // An emptied API key is no key: "0" would be taken for one.
  if (key == QLatin1String("api_key")) return text.trimmed();
  if (key != kControlsOrderOutKey) return textResult(text);
  const QString trimmed = text.trimmed();
  // Empty is stored as empty instead of encrypted, matching shownText, which returns an empty
  // value without decrypting it.
  return trimmed.isEmpty() ? QString() : AESHelper::encrypt(trimmed);
}

QString shownText(const QString& key, const QString& stored) {
  if (key != kControlsOrderOutKey || stored.isEmpty()) return stored;
  const QString plain = AESHelper::decrypt(stored, QStringLiteral("orderOut settings"));
  // An empty result is taken as a failed decryption, so the field shows the stored text instead of
  // looking unset.
  return plain.isEmpty() ? stored : plain;
}

}  // namespace SettingControls
