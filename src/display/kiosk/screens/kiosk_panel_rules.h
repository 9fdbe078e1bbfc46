#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "display/kiosk/engine/kiosk_menu_selected_events.h"

// What the kiosk's item card, modifier tiles, order panel and dialogs decide
// without drawing: stock limits, group headers and required totals, the
// note filter, the contacts' checks and the shortened name.
namespace KioskPanelRules {

// How many of `item` one line may hold: its stock less what the order's
// other lines of that item hold, never below 0; none when the stop list
// does not limit it. The line being edited counts its own quantity back.
std::optional<int> stockLimit(const SItem& item, const std::vector<TOrder>& lines,
                              const std::optional<TOrder>& edited = std::nullopt);
// Whether a quantity may go one higher under that limit.
bool mayAddOne(std::optional<int> limit, int quantity);

// The offered products the item card shows: those priced 0 or more.
std::vector<SItem> positivePriced(const std::vector<SItem>& offered);
// The offered products in the order the customer picked them.
std::vector<SItem> picked(const std::vector<SItem>& offered, const std::vector<QString>& pickedIds);

// The note as the notes field lets it in: without the characters a
// kitchen ticket or receipt template would read as markup.
QString filterNote(const QString& typed);

// One modifier group as its section shows it.
struct KioskGroupHeader {
  QString title;     // "SAUCES (1/3)"
  QString required;  // "  Required 2  "
  bool unmet = false;
  bool hasMinimum = false;  // a minimum other than 0
  bool reachedMax = false;
};
// The count of a group: the unit quantities of its chosen lines.
double groupCount(const QString& groupId, const std::vector<TOrder>& chosen);
double modifierCount(const SModifier& modifier, const std::vector<TOrder>& chosen);
KioskGroupHeader groupHeader(const QString& name, const std::vector<SModifier>& group,
                             const std::vector<TOrder>& chosen, const QString& requiredWord);
// The minimums of the short groups summed: 0 when every group is met.
int requiredTotal(const GroupedModifiers& groups, const std::vector<TOrder>& chosen);
// The first short group, by its place in the map.
std::optional<int> firstShortGroup(const GroupedModifiers& groups, const std::vector<TOrder>& chosen);

// One modifier tile.
struct KioskModifierTile {
  double price = 0;  // its own and its group's
  double count = 0;
  bool counted = false;  // a counter, else a single choice
  bool dimmed = false;   // its group is full and it is not chosen
};
KioskModifierTile modifierTile(const SModifier& modifier, const std::vector<TOrder>& chosen);

// The contacts dialog: which fields show and must be filled.
struct KioskContactFields {
  bool showName = false, showPhone = false, showEmail = false;
  bool needName = false, needPhone = false, needEmail = false;
};
KioskContactFields contactFields(const std::vector<int>& requiredOptions);
// Letters of any script, digits, blanks and ' ( ) * + , - . only.
bool nameAccepted(const QString& name);
bool phoneAccepted(const QString& phone, const QString& mask);
// The message key under a field while typing, empty when it is fine.
enum class KioskContactField { name, phone, email };
QString fieldMessage(KioskContactField field, const QString& text, const KioskContactFields& fields,
                     const QString& mask);
// The entries the next button saves, or none when it stays.
struct KioskContacts {
  QString name, phone, email;
};
std::optional<KioskContacts> acceptContacts(const KioskContacts& typed, const KioskContactFields& fields,
                                            const QString& mask);
// A name of two or more words as its first word and initial ("Maria L.").
QString formatName(const QString& name);

}  // namespace KioskPanelRules
