#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

#include "domain/rights/access_pin_port.h"

// The access PIN as a screen asks it: the rights asked, in turn, and the answer.
class RecordingAccessPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    flags.push_back(options.flag);
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
  std::vector<RightFlag> flags;  // the flag of each check
};

// The access PIN as the shell decides it, with the flags of the employee
// whose PIN is typed: the signed-in employee's own flag in force spares the
// PIN; else the typed PIN grants only when its employee holds, on every
// asked right, the flag the action asks. `typed` is that employee's flags
// (the signed-in employee typing their own PIN: the same flags as in force).
class TypedPinAccessPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    flags.push_back(options.flag);
    if (!options.askPassowrd && ApplicationRights::allGrant(rights, options.flag)) co_return true;
    ++typedPins;
    co_return typed.grants(options.flag);
  }
  ApplicationRightModel typed;
  QStringList asked;
  std::vector<RightFlag> flags;
  int typedPins = 0;
};

// An employee's flags of a right: every flag but `missing`, or `flag` alone.
inline ApplicationRightModel flagsAllBut(RightFlag missing) {
  ApplicationRightModel flags;
  flags.view = flags.edit = flags.add = flags.delete_ = flags.print = true;
  if (missing == RightFlag::edit) flags.edit = false;
  if (missing == RightFlag::add) flags.add = false;
  if (missing == RightFlag::remove) flags.delete_ = false;
  return flags;
}
inline ApplicationRightModel flagsOnly(RightFlag flag) {
  ApplicationRightModel flags;
  flags.edit = flag == RightFlag::edit;
  flags.add = flag == RightFlag::add;
  flags.delete_ = flag == RightFlag::remove;
  return flags;
}

// One case of an editor's rights table: the signed-in employee holds every
// flag of `right` but `flag`; the PIN then typed is their own or one whose
// employee holds `flag` alone.
inline void signInWithoutFlag(TypedPinAccessPin& pin, ApplicationRightModel& right, RightFlag flag, bool grantingPin) {
  right.copyFlags(flagsAllBut(flag));
  pin.typed = grantingPin ? flagsOnly(flag) : flagsAllBut(flag);
  pin.flags.clear();
}

// An editor's rights table: for each case, with one's own PIN and then with
// a PIN that holds the case's flag (as signInWithoutFlag sets them up),
// `act(c, grantingPin)` makes the change and answers how many writes reached
// the back office. Each case asks its own flag alone; one's own PIN writes
// nothing, the other PIN one write.
template <typename Case, typename Act>
void expectEachFlagAskedAndOnlyItGrants(TypedPinAccessPin& pin, ApplicationRightModel& right,
                                        const std::vector<Case>& cases, Act act) {
  for (const Case& c : cases) {
    for (const bool grantingPin : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (grantingPin ? ", a PIN that holds the flag" : ", one's own PIN"));
      signInWithoutFlag(pin, right, c.flag, grantingPin);
      const std::size_t writes = act(c, grantingPin);
      EXPECT_EQ(pin.flags, std::vector<RightFlag>{c.flag});
      EXPECT_EQ(writes, grantingPin ? 1u : 0u);
    }
  }
  right.clearFlags();
}

// One case of an editor whose create, update and delete each send one row:
// the change, the flag it asks and the back office's endpoint it writes to.
struct RowRightCase {
  const char* name;
  RightFlag flag;
  const char* endpoint;
};

// A new record (`added` names it) asks add and creates; an edit asks edit
// and a delete asks delete, each an update.
inline std::vector<RowRightCase> addEditDeleteCases(const char* added) {
  return {{added, RightFlag::add, "create"},
          {"an edit", RightFlag::edit, "update"},
          {"a delete", RightFlag::remove, "update"}};
}
