/*
 * Works out what the kiosk's item and contacts panels show and accept: stock left, modifier group
 * counts and limits, tile states, and checks of typed contacts. Group limits arrive as text, are
 * parsed by one helper, and are compared with quantities summed from the chosen lines. The group
 * header, the required total and the search for the first short group share one test for an unmet
 * minimum, so they agree on which groups are short. No state is kept between calls, apart from
 * constant tables.
 */
#include "display/kiosk/screens/kiosk_panel_rules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "display/kiosk/engine/kiosk_setup.h"

namespace KioskPanelRules {

namespace {

std::optional<double> kioskPanelNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Drops the fraction without rounding: 2.9 becomes "2".
QString kioskPanelWhole(double value) {
  return QString::number(static_cast<long long>(std::trunc(value)));
}

// A missing minimum, 0 and -1 all ask for nothing. With a minimum of 2, a count of 1 is unmet and
// a count of 2 is met.
bool kioskPanelUnmet(std::optional<double> minimum, double count) {
  return minimum && *minimum != 0 && *minimum != -1 && count < *minimum;
}

}  // namespace

// None means the stock sets no limit, while 0 means nothing is left. The edited line is left out,
// so its own quantity does not count against it. With a stock of 5 and other lines of 1.5 and 1,
// the 2.5 rounds up to 3 and leaves 2.
std::optional<int> stockLimit(const SItem& item, const std::vector<TOrder>& lines,
                              const std::optional<TOrder>& edited) {
  if (!KioskSetup::isStockLimited(item)) return std::nullopt;
  double elsewhere = 0;
  for (const TOrder& line : lines)
    if (line.itemid == item.id && !(edited && line.id == edited->id)) elsewhere += line.quantity;
  const int left = item.stock_quantity.value_or(0) - static_cast<int>(std::ceil(elsewhere));
  return std::max(0, left);
}

// `quantity` is the amount before adding: with a limit of 3, a quantity of 2 may grow and 3 may
// not.
bool mayAddOne(std::optional<int> limit, int quantity) {
  return !limit || quantity < *limit;
}

// Items priced 0 are kept too; only negative prices drop out.
std::vector<SItem> positivePriced(const std::vector<SItem>& offered) {
  std::vector<SItem> kept;
  for (const SItem& item : offered)
    if (item.price >= 0) kept.push_back(item);
  return kept;
}

// The result follows the order of the picked ids, not of the offer. An id that is not offered is
// skipped, and a repeated id yields its item again.
std::vector<SItem> picked(const std::vector<SItem>& offered, const std::vector<QString>& pickedIds) {
  std::vector<SItem> out;
  for (const QString& id : pickedIds) {
    const auto found =
        std::find_if(offered.begin(), offered.end(), [&](const SItem& item) { return item.id == id; });
    if (found != offered.end()) out.push_back(*found);
  }
  return out;
}

// Every refused symbol fits in one UTF-16 unit, so comparing unit by unit is enough.
QString filterNote(const QString& typed) {
  static const QString refused = QString::fromUtf8(
      "@#$%^&*,.\":{}|<>"
      "\u00A9\u00AE\u2122\u00A7\u00B6\u00B0\u2022\u2023\u2020\u2021\u2713\u2717\u2192\u2190\u2191"
      "\u2193\u2194\u2195\u21E7\u21E9\u2665\u2666\u2663\u2660\u2600\u2601\u2602\u2603\u2611\u2610");
  QString kept;
  kept.reserve(typed.size());
  for (const QChar c : typed)
    if (!refused.contains(c)) kept.append(c);
  return kept;
}

// Sums unit quantities, not lines: one line of 2 and one of 1 count as 3.
double groupCount(const QString& groupId, const std::vector<TOrder>& chosen) {
  double count = 0;
  for (const TOrder& line : chosen)
    if (line.isgroup == groupId) count += line.unit_quantity;
  return count;
}

// Both id and name must match, so a line with the same id under another name is not counted.
double modifierCount(const SModifier& modifier, const std::vector<TOrder>& chosen) {
  double count = 0;
  for (const TOrder& line : chosen)
    if (line.itemid == modifier.modifier_id && line.name == modifier.name) count += line.unit_quantity;
  return count;
}

// The first modifier's limits stand for the whole group. An empty group gets only its title, with
// the other fields left at their defaults.
KioskGroupHeader groupHeader(const QString& name, const std::vector<SModifier>& group,
                             const std::vector<TOrder>& chosen, const QString& requiredWord) {
  KioskGroupHeader header;
  header.title = name.toUpper();
  if (group.empty()) return header;
  const SModifier& first = group.front();
  const double count = groupCount(first.groupid, chosen);
  const std::optional<double> minimum = kioskPanelNumber(first.groupmin);
  const std::optional<double> maximum = kioskPanelNumber(first.groupmax);
  // A maximum of 0 or an unreadable one adds no counter. With 2 chosen of 3, the title gains "
  // (2/3)".
  if (maximum && *maximum != 0) {
    header.title += QStringLiteral(" (%1/%2)").arg(kioskPanelWhole(count), kioskPanelWhole(*maximum));
    header.reachedMax = count >= *maximum;
  }
  // The number is printed only when it tells more than the word: a minimum of 2 shows "2", a
  // minimum of 1 shows the word alone.
  const QString number = minimum && *minimum > 0 && *minimum != 1 ? kioskPanelWhole(*minimum) : QString();
  header.required = QStringLiteral("  %1 %2  ").arg(requiredWord, number);
  header.unmet = kioskPanelUnmet(minimum, count);
  header.hasMinimum = minimum && *minimum != 0;
  return header;
}

// A short group adds its whole minimum, not the shortfall: with a minimum of 3 and 1 chosen it
// adds 3. Groups whose minimum is met add nothing.
int requiredTotal(const GroupedModifiers& groups, const std::vector<TOrder>& chosen) {
  double total = 0;
  for (const auto& [name, group] : groups) {
    if (group.empty()) continue;
    const std::optional<double> minimum = kioskPanelNumber(group.front().groupmin);
    // The test is true only when a minimum exists, so it can be dereferenced here.
    if (kioskPanelUnmet(minimum, groupCount(group.front().groupid, chosen))) total += *minimum;
  }
  return static_cast<int>(total);
}

// The index counts empty groups as well, so it points into `groups` as passed in.
std::optional<int> firstShortGroup(const GroupedModifiers& groups, const std::vector<TOrder>& chosen) {
  for (size_t i = 0; i < groups.size(); ++i) {
    const std::vector<SModifier>& group = groups[i].second;
    if (group.empty()) continue;
    if (kioskPanelUnmet(kioskPanelNumber(group.front().groupmin), groupCount(group.front().groupid, chosen)))
      return static_cast<int>(i);
  }
  return std::nullopt;
}

KioskModifierTile modifierTile(const SModifier& modifier, const std::vector<TOrder>& chosen) {
  KioskModifierTile tile;
  const std::optional<double> groupMax = kioskPanelNumber(modifier.groupmax);
  std::optional<double> ownMax;
  // A modifier without its own limit, or in a group that allows just one, takes the group's
  // maximum, or 1 if that is unreadable. Otherwise its own limit applies, and 0 or unreadable text
  // leaves it unlimited.
  if (modifier.maxcount == QLatin1String("-1.0") || modifier.maxcount == QLatin1String("-1") ||
      (groupMax && *groupMax == 1)) {
    ownMax = groupMax.value_or(1);
  } else if (const std::optional<double> parsed = kioskPanelNumber(modifier.maxcount);
             parsed && *parsed != 0) {
    ownMax = parsed;
  }
  // Only a limit of 1 or a negative one turns counting off. A 0 can come only from the group's
  // maximum and means no limit.
  tile.counted = !ownMax || *ownMax > 1 || *ownMax == 0;
  tile.count = modifierCount(modifier, chosen);
  tile.price = modifier.price + kioskPanelNumber(modifier.groupprice).value_or(0);
  const bool reached = groupMax && *groupMax != 0 && groupCount(modifier.groupid, chosen) >= *groupMax;
  // Once the group is full, the tiles not chosen are dimmed; chosen ones stay as they are.
  tile.dimmed = reached && tile.count == 0;
  return tile;
}

// Codes 3, 4 and 5 show the name, phone and email; 0, 1 and 2 make them required, but only if
// shown. So {3, 4, 1} shows name and phone and requires just the phone.
KioskContactFields contactFields(const std::vector<int>& requiredOptions) {
  const auto has = [&](int code) {
    return std::find(requiredOptions.begin(), requiredOptions.end(), code) != requiredOptions.end();
  };
  KioskContactFields fields;
  fields.showName = has(3);
  fields.showPhone = has(4);
  fields.showEmail = has(5);
  fields.needName = fields.showName && has(0);
  fields.needPhone = fields.showPhone && has(1);
  fields.needEmail = fields.showEmail && has(2);
  return fields;
}

bool nameAccepted(const QString& name) {
  // Going by whole code points keeps letters outside the basic plane from being judged as two
  // halves.
  for (const char32_t c : name.toUcs4()) {
    if (QChar::isLetter(c) || QChar::isMark(c) || QChar::isDigit(c) || QChar::isSpace(c)) continue;
    // This range covers the apostrophe, parentheses, asterisk, plus, comma, hyphen and full stop.
    if (c >= U'\'' && c <= U'.') continue;
    return false;
  }
  return true;
}

// The mask serves only as a minimum length, so an empty mask accepts any length.
bool phoneAccepted(const QString& phone, const QString& mask) {
  static const QRegularExpression letters(QStringLiteral(u"[a-zA-ZЁёА-я]"));
  return !phone.contains(letters) && phone.size() >= mask.size();
}

// Returns a message key, or an empty string when there is nothing to report. A blank field is
// judged only on whether it is required, never on its format.
QString fieldMessage(KioskContactField field, const QString& text, const KioskContactFields& fields,
                     const QString& mask) {
  const QString required = QStringLiteral("kioskMessagesRequired");
  switch (field) {
    case KioskContactField::name:
      if (text.trimmed().isEmpty()) return fields.needName ? required : QString();
      return nameAccepted(text) ? QString() : QStringLiteral("kioskMessagesCorrectName");
    case KioskContactField::phone:
      if (text.trimmed().isEmpty()) return fields.needPhone ? required : QString();
      return phoneAccepted(text, mask) ? QString() : QStringLiteral("kioskMessagesCorrectPhone");
    case KioskContactField::email:
      if (text.trimmed().isEmpty()) return fields.needEmail ? required : QString();
      return KioskSetup::isEmailValid(text.trimmed()) ? QString()
                                                      : QStringLiteral("kioskMessagesCorrectEmail");
  }
  return QString();
}

// One failing field rejects the whole form. Optional fields may stay blank, but once filled they
// must pass their check as well.
std::optional<KioskContacts> acceptContacts(const KioskContacts& typed, const KioskContactFields& fields,
                                            const QString& mask) {
  const KioskContacts trimmed{typed.name.trimmed(), typed.phone.trimmed(), typed.email.trimmed()};
  if (fields.needName && trimmed.name.isEmpty()) return std::nullopt;
  if (fields.needPhone && trimmed.phone.isEmpty()) return std::nullopt;
  if (fields.needEmail && trimmed.email.isEmpty()) return std::nullopt;
  if (!trimmed.name.isEmpty() && !nameAccepted(trimmed.name)) return std::nullopt;
  if (!trimmed.phone.isEmpty() && !phoneAccepted(trimmed.phone, mask)) return std::nullopt;
  // The same check as the field's own message: an address it marks wrong
  // never reaches the client search or the receipt.
  if (!trimmed.email.isEmpty() && !KioskSetup::isEmailValid(trimmed.email)) return std::nullopt;
  KioskContacts saved = trimmed;
  // Shortened only after the checks, which need the full name as typed.
  saved.name = formatName(trimmed.name);
  return saved;
}

// Keeps the first word and the initial of the second, dropping the rest: "Anna Maria Lee" becomes
// "Anna M.". A single word is only trimmed.
QString formatName(const QString& name) {
  const QStringList words =
      name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (words.size() < 2) return name.trimmed();
  const QString& second = words.at(1);
  // A character stored as a surrogate pair takes two units; cutting after one would leave half a
  // character.
  const qsizetype initial = second.at(0).isHighSurrogate() && second.size() > 1 ? 2 : 1;
  return words.at(0) + QLatin1Char(' ') + second.left(initial) + QLatin1Char('.');
}

}  // namespace KioskPanelRules
