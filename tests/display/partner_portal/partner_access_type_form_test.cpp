/*
 * Checks the access-type form model alone, with no window or server. Groups are built from plain
 * lists of flags, changed through header and access taps, and read back both as flags and as the
 * check state the row model reports. The tests pin how a header tap chooses between allowing and
 * clearing, that a tap stays within its group, and that a submitted result is a snapshot which
 * later edits leave alone.
 */
#include <gtest/gtest.h>

#include "display/partner_portal/access_types/access_type_form_model.h"

namespace {

PartnerAccessGroup formGroup(qint64 id, std::vector<bool> allowed) {
  std::vector<PartnerAccessValue> values;
  for (size_t i = 0; i < allowed.size(); ++i) {
    // The id combines group and position, so group 2 with two flags gets 20 and 21. Ids stay
    // distinct across groups while a group has at most ten flags.
    values.push_back({id * 10 + static_cast<qint64>(i), QStringLiteral("A%1").arg(i), QStringLiteral("k%1").arg(i),
                      allowed[i]});
  }
  return PartnerAccessGroup{id, QStringLiteral("G%1").arg(id), {}}.updatedAccesses(std::move(values));
}

std::vector<bool> flagsOf(const PartnerAccessGroup& group) {
  std::vector<bool> flags;
  for (const PartnerAccessValue& access : *group.accesses) flags.push_back(access.value);
  return flags;
}

// The header row's check state as the form draws it (0 off, 1 on, 2 mixed).
int headerState(PartnerAccessTypeFormModel& form, int group) {
  QAbstractItemModel* rows = form.rows();
  for (int r = 0; r < rows->rowCount(); ++r) {
    const QModelIndex at = rows->index(r, 0);
    // Roles are found by name, so the helper does not depend on the model's role numbers. A group
    // without a header row gives -1, which no real state uses.
    const QHash<int, QByteArray> roles = rows->roleNames();
    QVariant header, index, state;
    for (auto it = roles.begin(); it != roles.end(); ++it) {
      if (it.value() == "header") header = rows->data(at, it.key());
      if (it.value() == "group") index = rows->data(at, it.key());
      if (it.value() == "checkState") state = rows->data(at, it.key());
    }
    if (header.toBool() && index.toInt() == group) return state.toInt();
  }
  return -1;
}

TEST(PartnerAccessTypeFormTest, AHeaderTapAllowsAGroupWithNothingAllowedAndClearsAnyOther) {
  struct Case {
    const char* name;
    std::vector<bool> before;
    std::vector<bool> after;
    int headerBefore;
    int headerAfter;
  };
  const std::vector<Case> cases = {
      {"nothing allowed", {false, false, false}, {true, true, true}, 0, 1},
      {"all allowed", {true, true}, {false, false}, 1, 0},
      {"partly allowed", {true, false, true}, {false, false, false}, 2, 0},
      {"no accesses", {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartnerAccessTypeFormModel form(QStringLiteral("Managers"), {formGroup(1, c.before)});
    EXPECT_EQ(headerState(form, 0), c.headerBefore);
    form.tapHeader(0);
    EXPECT_EQ(flagsOf(form.groups()[0]), c.after);
    EXPECT_EQ(headerState(form, 0), c.headerAfter);
  }
}

TEST(PartnerAccessTypeFormTest, ClearingOneAccessOfAFullGroupShowsTheMixedStateAndEditsStayInTheirGroups) {
  PartnerAccessTypeFormModel form(std::nullopt, {formGroup(1, {true, true}), formGroup(2, {false, false})});
  form.tapAccess(0, 1);
  EXPECT_EQ(headerState(form, 0), 2);
  form.tapAccess(1, 0);
  EXPECT_EQ(headerState(form, 1), 2);
  // Group 0 is mixed at this point, {true, false}, so the header tap clears it instead of filling
  // it. Group 1 must keep its own single edit.
  form.tapHeader(0);
  const PartnerAccessTypeFormResult saved = form.submit();
  EXPECT_EQ(flagsOf(saved.groups[0]), (std::vector<bool>{false, false}));
  EXPECT_EQ(flagsOf(saved.groups[1]), (std::vector<bool>{true, false}));
  EXPECT_EQ(saved.name, QString());
}

TEST(PartnerAccessTypeFormTest, ASubmittedTreeIsNotChangedByLaterEdits) {
  const PartnerAccessGroups given = {formGroup(1, {false, true})};
  PartnerAccessTypeFormModel form(QStringLiteral("Bar"), given);
  // Taken before the edits below, so a result sharing its groups with the live form would show the
  // cleared flags.
  const PartnerAccessTypeFormResult first = form.submit();
  form.tapHeader(0);
  form.setName(QStringLiteral("Pub"));
  EXPECT_EQ(flagsOf(first.groups[0]), (std::vector<bool>{false, true}));
  EXPECT_EQ(first.name, QStringLiteral("Bar"));
  EXPECT_EQ(flagsOf(given[0]), (std::vector<bool>{false, true}));
  EXPECT_EQ(flagsOf(form.submit().groups[0]), (std::vector<bool>{false, false}));
  EXPECT_EQ(form.submit().name, QStringLiteral("Pub"));
}

}  // namespace
