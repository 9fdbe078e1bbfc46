#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_modifier.h"
#include "domain/order/modifier_rules.h"

// The modifier selector's rules: the groups of an item's modifiers, the one
// selection they share, what a tap, a plus or a minus does to it, the group
// headers, whether Apply is enabled and what Apply sends. The views only lay
// this out.
class ModifierSelector {
 public:
  struct Group {
    QString id;
    std::vector<SModifier> modifiers;
    bool requiredSingle = false;  // exactly one of the group is chosen
    bool optionalSingle = false;  // one or none
    double recordedMinimum = 0;   // what the pre-selection noted as the group's minimum
  };

  // `modifiers` as the reader returns them; an edited line starts the note
  // and the counts (from its modifier lines' unit quantities).
  ModifierSelector(std::vector<SModifier> modifiers, std::optional<TOrder> editedLine = std::nullopt);

  const std::vector<Group>& groups() const { return groups_; }
  const ModifierSelection& selection() const { return selection_; }
  const QString& note() const { return note_; }
  // Keeps the text without the characters a note may not hold.
  void setNote(const QString& text) { note_ = filteredNote(text); }
  static QString filteredNote(const QString& text);

  // The header of a group: its name (empty: none, the view writes "No group"),
  // the count part (" (2/3)", " *2" or nothing) and whether a red " *" follows.
  struct Header {
    QString name;
    QString counts;
    bool required = false;
  };
  Header header(size_t group) const;
  // The most a tile may count to.
  static double tileMaximum(const SModifier& modifier, const SModifier& groupModifier);

  // Each answers true when the change has just filled the group, so that the
  // next group comes into view.
  bool tap(size_t group, const SModifier& modifier);
  bool increment(size_t group, const SModifier& modifier);
  void decrement(size_t group, const SModifier& modifier);

  // False while a group with a minimum holds less than it.
  bool applyEnabled() const;

  // What Apply does with the current seat's lines of this item.
  struct Apply {
    enum class Kind { editLine, incrementLine, addLine } kind = Kind::addLine;
    QString lineId;  // the edited or the raised line
    QString note;    // trimmed
  };
  Apply apply(const std::vector<TOrder>& sameItemLines) const;

 private:
  void preselect(Group& group);
  void preselectDefaults(const Group& group);
  double groupTotal(const Group& group) const;

  std::vector<Group> groups_;
  ModifierSelection selection_;
  QString note_;
  std::optional<TOrder> editedLine_;
};
