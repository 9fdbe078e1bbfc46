#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "display/kiosk/engine/kiosk_menu_selected_events.h"
#include "domain/order/order_enums.h"

// What the kiosk's start and menu screens decide without drawing: the
// scanner's text, the way to checkout, the category names and folds, the
// offered languages and the grid's texts.
namespace KioskScreenRules {

// One key event as a keyboard or scanner sends it.
struct KioskKey {
  bool down = true;  // a release or repeat only hides the on-screen keyboard
  QString text;      // the character it carries, empty when none
  bool backspace = false;
  bool enter = false;
};

// Builds the typed text of a scanner: a character is appended; a key that
// carries none (or only a line break) removes the last character when it is
// Backspace. Answers whether the key was Enter.
bool feedKey(QString& text, const KioskKey& key);

// What Enter on the menu screen does with the search's results.
enum class KioskEnterOutcome { nothing, notFound, addDirectly, manyFound };
KioskEnterOutcome enterOutcome(const QString& text, int results);

// The way from the order panel's Next to the checkout.
struct KioskCheckoutFacts {
  bool hasLines = false;
  std::vector<int> orderOptions;    // 0 dine in, 1 take out
  std::vector<int> requiredFields;  // 3, 4, 5 show the name, phone, e-mail
  bool answered = false;            // asked already in this session
  QString name;
  QString phone;
  QString email;
};
struct KioskCheckoutStep {
  enum Kind { nothing, askDining, askContacts, openCheckout } kind = nothing;
  // The dining option set without asking (one option offered).
  std::optional<kiosk::OrderType> dining;
};
KioskCheckoutStep checkoutStep(const KioskCheckoutFacts& facts);
// After the dining dialog answered: the contacts, or straight to checkout.
KioskCheckoutStep afterDiningChosen(const std::vector<int>& requiredFields);

// A root category as the column shows it: capitals, "* " and " *" gone.
QString rootCategoryName(const QString& name);
// A second or third level row: two blanks, capitals, no "*".
QString innerCategoryName(const QString& name);

// The column's folds of one session: the selected root and its selected
// second level, each folded away by a second touch.
struct KioskCategoryFolds {
  bool rootFolded = false;
  bool secondFolded = false;
  // A touch on a root row (selected: it was the selected root already).
  void touchRoot(bool selected) { rootFolded = selected ? !rootFolded : false; }
  void touchSecond(bool selected) { secondFolded = selected ? !secondFolded : false; }
};

// The share of the primary colour behind a category row: 0 transparent.
double rootRowShade(bool selected, bool hasSecondLevel);
double innerRowShade(bool selected, bool hasChildren, bool thirdLevel);

// The offered language codes, in the option's order; an empty option
// offers all six.
QStringList offeredLanguages(const std::vector<int>& options);
// The language a new session starts in: the workplace's when offered, else
// the first offered one.
QString firstLanguage(const QStringList& offered, const QString& workplaceLanguage);

// The title over the grid and what fills it.
enum class KioskGridContent { products, results, nothingFound, chooseCategory, emptyCategory };
KioskGridContent gridContent(const QString& searchText, int results, int categoryProducts,
                             const std::optional<QString>& categoryTitle);
// The title's text key or text: "SEARCH" while searching, else the category.
QString gridTitle(const QString& searchText, int results, const std::optional<QString>& categoryTitle,
                  const QString& searchWord);

int gridColumns(bool portrait);
// The background picture's opacity: the percent option, at most opaque.
double backgroundOpacity(int percent);

}  // namespace KioskScreenRules
