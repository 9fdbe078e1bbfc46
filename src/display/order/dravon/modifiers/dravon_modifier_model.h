#pragma once

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_modifier.h"
#include "domain/order/modifier_rules.h"

// The Dravon modifier selector without its drawing: the item's groups in
// their order, the counts chosen in each, the group rules of a tap, a plus
// and a minus, the checks that enable Done, the tab and header badges, and
// what Done sends for a new item or an edited line.
class ModifierController {
 public:
  struct Group {
    QString id;
    QString name;  // empty: the view writes "No group"
    std::vector<SModifier> modifiers;
    std::optional<double> minimum;  // none: an unreadable "groupmin", which counts as optional
    double maximum = 0;             // 0: no maximum
    bool exactlyOne = false;
    bool oneOrNone = false;
    ModifierSelection picks;
  };

  static constexpr std::array<qint64, 7> kPriorities{-2, 0, 10, 15, 30, 45, 60};

  // For a line under edit: its priority's place among the choices (-1 when
  // it is none of them) and, once loaded, its modifier lines' counts.
  explicit ModifierController(std::optional<TOrder> edited = std::nullopt);

  // The item's modifiers as the reader answers them: groups by their
  // minimum, highest first, ties as they came.
  void load(const std::vector<SModifier>& modifiers);

  const std::vector<Group>& groups() const { return groups_; }
  const std::optional<TOrder>& edited() const { return edited_; }
  int printPriorityIndex() const { return priorityIndex_; }
  void setPrintPriorityIndex(int index);
  int selectedGroup() const { return selectedGroup_; }
  void selectGroup(int index);

  double groupCount(size_t group) const;
  double countOf(size_t group, const SModifier& modifier) const;
  bool isSelected(size_t group, const SModifier& modifier) const;
  bool groupComplete(size_t group) const;
  // Done goes ahead: every group with a minimum holds it (groups with an
  // unreadable, zero or -1 minimum are optional).
  bool minimumsMet() const;

  // The button's tap: a chosen modifier loses one, another goes by its
  // group's rule; a new choice moves on to the next group.
  void tap(size_t group, const SModifier& modifier);
  // Nothing at the modifier's own maximum count.
  void plus(size_t group, const SModifier& modifier);
  // Nothing at 0, nor while the group would fall under its minimum.
  void minus(size_t group, const SModifier& modifier);
  bool minusAllowed(size_t group, const SModifier& modifier) const;
  bool plusAllowed(size_t group, const SModifier& modifier) const;

  // The header's badge.
  struct Badge {
    enum class Kind { none, check, checkMax, pick } kind = Kind::none;
    int maximum = 0;
    bool met = true;  // green, else amber
    bool operator==(const Badge&) const = default;
  };
  Badge badge(size_t group) const;

  // Every group's picks in group order, without the ones taken back to 0.
  ModifierSelection chosen() const;
  // The seat's unsent line of the item with exactly these modifiers, which
  // Done grows instead of adding a twin.
  std::optional<QString> findExisting(const std::vector<TOrder>& seatLines, const QString& itemId) const;

  // What Done sends for the line under edit: its modifiers, its priority
  // (none keeps the line's own), and the typed note or else its own.
  struct EditUpdate {
    ModifierSelection selection;
    std::optional<qint64> priority;
    QString note;
  };
  EditUpdate editUpdate(const QString& typedNote) const;

 private:
  void afterChange(size_t group, const SModifier& tapped);
  void moveToNext(size_t group);

  std::optional<TOrder> edited_;
  std::vector<Group> groups_;
  int priorityIndex_ = 1;
  int selectedGroup_ = 0;
};
