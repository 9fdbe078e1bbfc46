#pragma once

#include <QString>

#include "core/json/json.h"

// One access right: its name and flags. `view` decides whether an entry or
// action is shown, `edit` whether the employee may go ahead without another
// employee's PIN; add, delete and print are kept but consulted nowhere.
// The flag of a right that an action needs: editing (the default), adding,
// deleting.
enum class RightFlag { edit, add, remove };

struct ApplicationRightModel {
  QString rightname;
  bool edit = false;
  bool view = false;
  bool add = false;
  bool delete_ = false;  // the flag "delete"
  bool print = false;

  // A flag is granted by the number 1 or the text "1" (the rights tables
  // store flags either way). Throws std::invalid_argument when "rightname"
  // is not a text.
  static ApplicationRightModel fromJson(const Json& map);

  // The caption of the right in the current language.
  QString localize() const;

  bool grants(RightFlag flag) const {
    switch (flag) {
      case RightFlag::add:
        return add;
      case RightFlag::remove:
        return delete_;
      case RightFlag::edit:
        break;
    }
    return edit;
  }

  void clearFlags() { edit = view = add = delete_ = print = false; }
  void copyFlags(const ApplicationRightModel& other);

  bool operator==(const ApplicationRightModel&) const = default;
};
