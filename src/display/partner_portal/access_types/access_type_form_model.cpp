/*
 * Holds an editable copy of a permission tree with its name and shows the tree as one flat list:
 * for each group a header row, then one row per access. A tap builds a new group value, and
 * replaceGroup stores it and rewrites that group's rows in place, which works because a tap never
 * changes how many accesses a group has. The name and the flattened rights taken at construction
 * are the baseline that changed() compares with.
 */
#include "display/partner_portal/access_types/access_type_form_model.h"

#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"

namespace {

// The kit checkbox's values: 0 off, 1 on, 2 mixed.
int checkStateOf(std::optional<bool> value) {
  if (!value) return 2;
  return *value ? 1 : 0;
}

}  // namespace

namespace {

// Every access of the tree, allowed or not, in the tree's order.
std::vector<bool> rightsOf(const PartnerAccessGroups& groups) {
  std::vector<bool> rights;
  for (const PartnerAccessGroup& group : groups) {
    for (const PartnerAccessValue& access : *group.accesses) rights.push_back(access.value);
  }
  return rights;
}

}  // namespace

// The two baselines are read from name_ and groups_, not from the moved-from parameter, so name_
// and groups_ must stay declared before openedName_ and openedRights_.
PartnerAccessTypeFormModel::PartnerAccessTypeFormModel(std::optional<QString> initialName, PartnerAccessGroups groups,
                                                       QObject* parent)
    : QObject(parent),
      name_(initialName.value_or(QString())),
      groups_(std::move(groups)),
      openedName_(name_),
      openedRights_(rightsOf(groups_)) {
  std::vector<PartnerAccessFormRow> all;
  firstRow_.reserve(groups_.size());
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    // The header counts as a row: groups with 2 and 3 accesses start at rows 0 and 3.
    firstRow_.push_back(static_cast<int>(all.size()));
    std::vector<PartnerAccessFormRow> rows = rowsOf(g);
    all.insert(all.end(), rows.begin(), rows.end());
  }
  rows_.setRecords(std::move(all));
}

void PartnerAccessTypeFormModel::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  Q_EMIT nameChanged();
}

QString PartnerAccessTypeFormModel::nameError() const {
  if (!nameChecked_) return QString();
  return FieldInputValidator::String::Title(AppLocalizations::instance().text(u"formsFieldRequired"))
      .refusal(name_, AppLocalizations::instance())
      .value_or(QString());
}

bool PartnerAccessTypeFormModel::acceptName() {
  // Must be set before nameError() is asked, which answers with no error until then. The signal
  // makes bindings read the error again although the name is the same.
  nameChecked_ = true;
  Q_EMIT nameChanged();
  return nameError().isEmpty();
}

std::vector<PartnerAccessFormRow> PartnerAccessTypeFormModel::rowsOf(int index) const {
  const PartnerAccessGroup& group = groups_[static_cast<size_t>(index)];
  std::vector<PartnerAccessFormRow> rows;
  rows.reserve(group.accesses->size() + 1);
  rows.push_back({true, index, -1, group.name, checkStateOf(group.generalValue())});
  int a = 0;
  for (const PartnerAccessValue& access : *group.accesses) {
    rows.push_back({false, index, a++, access.name, access.value ? 1 : 0});
  }
  return rows;
}

void PartnerAccessTypeFormModel::tapHeader(int group) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return;
  const PartnerAccessGroup& current = groups_[static_cast<size_t>(group)];
  // The three-state switch reports true after false, none after true and
  // false after none: only a group with nothing allowed is switched on.
  const bool allow = current.generalValue() == std::optional<bool>(false);
  std::vector<PartnerAccessValue> accesses;
  accesses.reserve(current.accesses->size());
  for (const PartnerAccessValue& access : *current.accesses) accesses.push_back(access.updatedValue(allow));
  replaceGroup(group, current.updatedAccesses(std::move(accesses)));
}

void PartnerAccessTypeFormModel::tapAccess(int group, int access) {
  if (group < 0 || group >= static_cast<int>(groups_.size())) return;
  const PartnerAccessGroup& current = groups_[static_cast<size_t>(group)];
  if (access < 0 || access >= static_cast<int>(current.accesses->size())) return;
  // The list is copied before the edit because groups handed out by submit() share it; a change in
  // place would show in them too.
  std::vector<PartnerAccessValue> accesses = *current.accesses;
  PartnerAccessValue& tapped = accesses[static_cast<size_t>(access)];
  tapped = tapped.updatedValue(!tapped.value);
  replaceGroup(group, current.updatedAccesses(std::move(accesses)));
}

void PartnerAccessTypeFormModel::replaceGroup(int index, PartnerAccessGroup group) {
  groups_[static_cast<size_t>(index)] = std::move(group);
  // The header is rewritten along with the accesses, since its check state is derived from them. A
  // group with a different number of accesses would run into the next group's rows or leave old
  // ones behind.
  const int first = firstRow_[static_cast<size_t>(index)];
  int row = first;
  for (PartnerAccessFormRow& record : rowsOf(index)) rows_.updateRecord(row++, std::move(record));
}

bool PartnerAccessTypeFormModel::changed() const {
  // Rights are compared by position, so an access switched on and off again counts as unchanged.
  return name_ != openedName_ || rightsOf(groups_) != openedRights_;
}
