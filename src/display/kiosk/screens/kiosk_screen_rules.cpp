/*
 * Pure decisions for the kiosk's start and menu screens: each function answers from its arguments
 * alone, and no state is kept between calls. feedKey is the one that writes to an argument,
 * growing or shortening the scanner text its caller owns. The checkout functions answer with a
 * step for the caller to carry out, and the remaining ones turn names, options and counts into
 * what the screens show.
 */
#include "display/kiosk/screens/kiosk_screen_rules.h"

#include <algorithm>

namespace KioskScreenRules {

namespace {

bool kioskListHas(const std::vector<int>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

bool showsAContactField(const std::vector<int>& fields) {
  return kioskListHas(fields, 3) || kioskListHas(fields, 4) || kioskListHas(fields, 5);
}

}  // namespace

// With "12" typed, "3" gives "123" and Backspace gives "1", whether it carries "\b" or no text; on
// an empty text it changes nothing. A release returns before Enter is looked at, so one press
// reports Enter once.
bool feedKey(QString& text, const KioskKey& key) {
  if (!key.down) return false;
  // Enter carries a line break of its own ("\r" here, "\n" elsewhere): it
  // is never part of a code.
  const bool noCharacter = key.text.isEmpty() || key.text == QLatin1String("\n") ||
                           key.text == QLatin1String("\r") || key.text == QLatin1String("\b");
  if (noCharacter) {
    if (key.backspace && !text.isEmpty()) text.chop(1);
  } else {
    text += key.text;
  }
  return key.enter;
}

// The text is tested first, so a result count left with an empty text adds nothing.
KioskEnterOutcome enterOutcome(const QString& text, int results) {
  if (text.isEmpty()) return KioskEnterOutcome::nothing;
  if (results == 0) return KioskEnterOutcome::notFound;
  if (results == 1) return KioskEnterOutcome::addDirectly;
  return KioskEnterOutcome::manyFound;
}

// Dining stays unset because the customer has just chosen it, so the caller has nothing to
// overwrite.
KioskCheckoutStep afterDiningChosen(const std::vector<int>& requiredFields) {
  return {
      showsAContactField(requiredFields) ? KioskCheckoutStep::askContacts : KioskCheckoutStep::openCheckout,
      std::nullopt};
}

KioskCheckoutStep checkoutStep(const KioskCheckoutFacts& facts) {
  if (!facts.hasLines) return {};
  // An empty option list asks too; only exactly one option, or an earlier answer, skips the
  // question.
  if (facts.orderOptions.size() != 1 && !facts.answered) return {KioskCheckoutStep::askDining, std::nullopt};
  KioskCheckoutStep step;
  if (!facts.answered)
    step.dining = kioskListHas(facts.orderOptions, 0) ? kiosk::OrderType::dineIn : kiosk::OrderType::takeOut;
  const std::vector<int>& fields = facts.requiredFields;
  // One filled field among the shown ones is enough: with fields 3 and 4, a phone without a name
  // goes straight to checkout.
  const bool filled = (kioskListHas(fields, 3) && !facts.name.isEmpty()) ||
                      (kioskListHas(fields, 4) && !facts.phone.isEmpty()) ||
                      (kioskListHas(fields, 5) && !facts.email.isEmpty());
  // Asked once a session: a second checkout asks nothing again.
  step.kind = facts.answered || filled || !showsAContactField(fields) ? KioskCheckoutStep::openCheckout
                                                                      : KioskCheckoutStep::askContacts;
  return step;
}

// "* Drinks *" becomes "DRINKS", while a star with no blank beside it stays, as in "A*B".
QString rootCategoryName(const QString& name) {
  QString shown = name.toUpper();
  shown.remove(QStringLiteral("* "));
  shown.remove(QStringLiteral(" *"));
  return shown;
}

QString innerCategoryName(const QString& name) {
  QString shown = name.toUpper();
  shown.remove(QLatin1Char('*'));
  return QStringLiteral("  ") + shown;
}

double rootRowShade(bool selected, bool hasSecondLevel) {
  if (!selected) return 0;
  return hasSecondLevel ? 0.5 : 0.7;
}

// The third level is tested first, so its rows are shaded 0.3 whether selected or not.
double innerRowShade(bool selected, bool hasChildren, bool thirdLevel) {
  if (thirdLevel) return 0.3;
  if (!selected) return 0;
  return hasChildren ? 0.5 : 0.7;
}

// Options are positions in this list, so its order must not change: 3, 0, 3, 9 gives "ru", "en",
// dropping the repeat and the unknown 9. If nothing valid remains, all are offered, so the answer
// is never empty.
QStringList offeredLanguages(const std::vector<int>& options) {
  static const QStringList all = {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("kk"),
                                  QStringLiteral("ru"), QStringLiteral("uz"), QStringLiteral("zh")};
  if (options.empty()) return all;
  QStringList offered;
  for (int index : options) {
    if (index >= 0 && index < all.size() && !offered.contains(all[index])) offered << all[index];
  }
  return offered.isEmpty() ? all : offered;
}

QString firstLanguage(const QStringList& offered, const QString& workplaceLanguage) {
  if (offered.contains(workplaceLanguage)) return workplaceLanguage;
  return offered.isEmpty() ? workplaceLanguage : offered.front();
}

KioskGridContent gridContent(const QString& searchText, int results, int categoryProducts,
                             const std::optional<QString>& categoryTitle) {
  // A search text wins over the category, even when the category has products.
  if (!searchText.isEmpty()) return results > 0 ? KioskGridContent::results : KioskGridContent::nothingFound;
  if (categoryProducts > 0) return KioskGridContent::products;
  return categoryTitle ? KioskGridContent::emptyCategory : KioskGridContent::chooseCategory;
}

QString gridTitle(const QString& searchText, int results, const std::optional<QString>& categoryTitle,
                  const QString& searchWord) {
  if (results > 0 || !searchText.isEmpty()) return searchWord.toUpper();
  return categoryTitle ? categoryTitle->toUpper() : QString();
}

int gridColumns(bool portrait) {
  return portrait ? 3 : 4;
}

// Dividing by 100.0 keeps the fraction: 35 gives 0.35, and 150 is held at 1.
double backgroundOpacity(int percent) {
  return std::clamp(percent, 0, 100) / 100.0;
}

}  // namespace KioskScreenRules
