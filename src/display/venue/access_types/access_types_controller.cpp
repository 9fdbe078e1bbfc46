#include "display/venue/access_types/access_types_controller.h"

#include <QPointer>

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "display/venue/venue_logging.h"
#include "domain/rights/access_pin_port.h"
#include "display/venue/venue_questions.h"

namespace {

const char* const kAccessTypeListKeys[] = {"accessTypesGuides", "accessTypesOrderOperations", "accessTypesOther"};

// The flag of a column, writable when the right is.
template <class Type>
auto* flagAt(Type& type, int column) {
  switch (column) {
    case AccessTypesController::ViewColumn:
      return &type.view;
    case AccessTypesController::EditColumn:
      return &type.edit;
    case AccessTypesController::AddColumn:
      return &type.add;
    case AccessTypesController::DeleteColumn:
      return &type.remove;
    case AccessTypesController::PrintColumn:
      return &type.print;
    default:
      return decltype(&type.view){nullptr};
  }
}

bool flagOfColumn(const AccessType& type, int column) {
  const bool* flag = flagAt(type, column);
  return flag && *flag;
}

void setFlagOfColumn(AccessType& type, int column, bool on) {
  if (bool* flag = flagAt(type, column)) *flag = on;
}

bool sameFlags(const std::vector<AccessType>& a, const std::vector<AccessType>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].view != b[i].view || a[i].edit != b[i].edit || a[i].add != b[i].add || a[i].remove != b[i].remove ||
        a[i].print != b[i].print) {
      return false;
    }
  }
  return true;
}

}  // namespace

AccessTypesController::AccessTypesController(AccessTypesServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  rolesBloc_ = std::make_shared<AccessTypesRolesBloc>(s_.repository);
  rolesFollowing_ = rolesBloc_->onState([this](const AccessTypesRolesState& state) { followRoles(state); });
}

AccessTypesController::~AccessTypesController() {
  rolesFollowing_.cancel();
  rightsFollowing_.cancel();
  rolesBloc_->close();
  if (rightsBloc_) rightsBloc_->close();
}

QString AccessTypesController::requiredText() { return AppLocalizations::instance().text(u"requiredField"); }

QString AccessTypesController::nameError() const {
  if (!nameTouched_) return QString();
  if (name_.isEmpty()) return requiredText();
  // A name stored before the rule was is not refused until it is changed.
  if (!rolesBloc_ || (role_ && !isNew_ && name_.trimmed() == role_->name)) return QString();
  QStringList others;
  for (const SRole& role : rolesBloc_->state().roles) {
    if (!role_ || isNew_ || role.id != role_->id) others << role.name;
  }
  return FieldInputValidator::String::Unique(others).refusal(name_, AppLocalizations::instance()).value_or(QString());
}

void AccessTypesController::start() {
  wide_ = s_.wide && s_.wide();
  emit paneChanged();
  rolesBloc_->add(AccessTypesRolesFetch{});
}

void AccessTypesController::updateLayout() {
  const bool wide = s_.wide && s_.wide();
  if (wide == wide_) return;
  wide_ = wide;
  emit paneChanged();
}

AccessTypesController::Pane AccessTypesController::pane() const {
  if (editing_) return Pane::EditorPane;
  return wide_ ? Pane::PlaceholderPane : Pane::ListPane;
}

AccessTypesController::Roles AccessTypesController::rolesStatus() const {
  switch (rolesBloc_->state().status) {
    case AccessTypesRolesStatus::loaded:
      return Roles::RolesLoaded;
    case AccessTypesRolesStatus::error:
      return Roles::RolesFailed;
    case AccessTypesRolesStatus::loading:
      break;
  }
  return Roles::RolesLoading;
}

AccessTypesController::Editor AccessTypesController::editorStatus() const {
  if (!rightsBloc_ || !editing_) return Editor::EditorNone;
  switch (rightsBloc_->state().status) {
    case AccessTypesRightsStatus::loaded:
      return Editor::EditorLoaded;
    case AccessTypesRightsStatus::error:
      return Editor::EditorFailed;
    case AccessTypesRightsStatus::loading:
      return Editor::EditorLoading;
    case AccessTypesRightsStatus::initial:
      break;
  }
  return Editor::EditorNone;
}

void AccessTypesController::followRoles(const AccessTypesRolesState& state) {
  if (state.status == AccessTypesRolesStatus::error && s_.snack) s_.snack(state.error);
  showRoles();
  emit rolesChanged();
}

void AccessTypesController::showRoles() {
  std::vector<AccessTypeRoleRow> rows;
  for (const SRole& role : rolesBloc_->state().roles) rows.push_back({role.name, role.id == selectedId_});
  roles_.updateRecords(std::move(rows));
}

void AccessTypesController::openRole(int row) {
  const std::vector<SRole>& roles = rolesBloc_->state().roles;
  if (row < 0 || row >= static_cast<int>(roles.size())) return;
  const SRole role = roles[static_cast<std::size_t>(row)];
  // Tapping the highlighted role again clears the highlight; its editor still opens.
  if (wide_) selectedId_ = selectedId_ == role.id ? QString() : role.id;
  showRoles();
  open(role, false);
}

void AccessTypesController::add() {
  SRole role;
  role.id = s_.newId ? s_.newId() : QString();
  open(role, true);
}

void AccessTypesController::open(SRole role, bool isNew) {
  rightsFollowing_.cancel();
  if (rightsBloc_) rightsBloc_->close();
  AccessTypesRightsBloc::Services machine{s_.repository, s_.knownNames, s_.newId};
  rightsBloc_ = std::make_shared<AccessTypesRightsBloc>(std::move(machine));
  rightsFollowing_ = rightsBloc_->onState([this](const AccessTypesRightsState& state) { followRights(state); });
  editing_ = true;
  role_.reset();
  shown_ = loaded_ = AccessTypesGroup{};
  showLines();
  emit paneChanged();
  emit editorChanged();
  rightsBloc_->add(AccessTypesRightsFetch{std::move(role), isNew});
}

void AccessTypesController::followRights(const AccessTypesRightsState& state) {
  switch (state.status) {
    case AccessTypesRightsStatus::loaded:
      role_ = state.role;
      isNew_ = state.isNew;
      loaded_ = shown_ = state.group;
      name_ = role_ ? role_->name : QString();
      nameTouched_ = false;
      showLines();
      emit nameChanged();
      break;
    case AccessTypesRightsStatus::error:
      // An empty editor without a role or lists in place of the failed one.
      if (s_.snack) s_.snack(state.error);
      role_.reset();
      loaded_ = shown_ = AccessTypesGroup{};
      name_.clear();
      showLines();
      emit nameChanged();
      break;
    case AccessTypesRightsStatus::initial:
      // A save or a delete ended.
      if (editing_ && role_) {
        closeEditor();
        selectedId_.clear();
        rolesBloc_->add(AccessTypesRolesFetch{});
      }
      break;
    case AccessTypesRightsStatus::loading:
      break;
  }
  emit editorChanged();
}

void AccessTypesController::closeEditor() {
  editing_ = false;
  role_.reset();
  selectedId_.clear();
  showRoles();
  emit paneChanged();
  emit editorChanged();
}

std::vector<AccessType>* AccessTypesController::listAt(int list) {
  switch (list) {
    case 0:
      return &shown_.guides;
    case 1:
      return &shown_.orderOperations;
    case 2:
      return &shown_.other;
    default:
      return nullptr;
  }
}

int AccessTypesController::headOf(const std::vector<AccessType>& list, Column column) {
  const auto on = std::count_if(list.begin(), list.end(), [column](const AccessType& t) { return flagOfColumn(t, column); });
  if (on == 0) return 0;
  return on == static_cast<long>(list.size()) ? 1 : 2;
}

void AccessTypesController::showLines() {
  std::vector<AccessTypeLine> lines;
  for (int list = 0; list < 3; ++list) {
    const std::vector<AccessType>& rights = *listAt(list);
    if (rights.empty()) continue;
    AccessTypeLine head;
    head.kind = AccessTypeLineKind::Head;
    head.list = list;
    head.label = QString::fromLatin1(kAccessTypeListKeys[list]);
    head.view = headOf(rights, ViewColumn);
    head.edit = headOf(rights, EditColumn);
    head.add = headOf(rights, AddColumn);
    head.remove = headOf(rights, DeleteColumn);
    head.print = headOf(rights, PrintColumn);
    head.allFlags = list == kTablesList;
    lines.push_back(head);
    for (std::size_t i = 0; i < rights.size(); ++i) {
      AccessTypeLine line;
      line.list = list;
      line.position = static_cast<int>(i);
      line.label = rights[i].category.localize();
      line.view = rights[i].view ? 1 : 0;
      line.edit = rights[i].edit ? 1 : 0;
      line.add = rights[i].add ? 1 : 0;
      line.remove = rights[i].remove ? 1 : 0;
      line.print = rights[i].print ? 1 : 0;
      line.allFlags = list == kTablesList;
      lines.push_back(std::move(line));
    }
  }
  lines_.updateRecords(std::move(lines));
}

void AccessTypesController::setName(const QString& text) {
  if (text == name_ && nameTouched_) return;
  name_ = text;
  nameTouched_ = true;
  emit nameChanged();
}

void AccessTypesController::toggleHead(int list, int column) {
  std::vector<AccessType>* rights = listAt(list);
  if (!rights) return;
  // A head that is off turns the flag on everywhere; on or mixed turns it off.
  const bool on = headOf(*rights, static_cast<Column>(column)) == 0;
  for (AccessType& type : *rights) setFlagOfColumn(type, column, on);
  showLines();
}

void AccessTypesController::toggleRight(int list, int index, int column) {
  std::vector<AccessType>* rights = listAt(list);
  if (!rights || index < 0 || index >= static_cast<int>(rights->size())) return;
  AccessType& type = (*rights)[static_cast<std::size_t>(index)];
  setFlagOfColumn(type, column, !flagOfColumn(type, column));
  showLines();
}

bool AccessTypesController::changed() const {
  if (!role_) return true;
  if (name_.trimmed() != role_->name) return true;
  return !sameFlags(shown_.guides, loaded_.guides) || !sameFlags(shown_.orderOperations, loaded_.orderOperations) ||
         !sameFlags(shown_.other, loaded_.other);
}

void AccessTypesController::save() {
  spawnGuarded([this] { return saveNow(); }, lcDisplayVenue(), QStringLiteral("AccessTypesChangeWidget"),
               QStringLiteral("saveChanges"));
}

QCoro::Task<> AccessTypesController::saveNow() {
  nameTouched_ = true;
  emit nameChanged();
  // The check reads the text as typed; the name is stored trimmed.
  if (!nameError().isEmpty() || !role_ || !rightsBloc_) co_return;
  QPointer<AccessTypesController> self(this);
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = isNew_ ? RightFlag::add : RightFlag::edit;
  const bool granted =
      accessPin && co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sRole}, options);
  if (!granted || !self || !role_ || !rightsBloc_) co_return;
  AccessTypesRightsSaveChanges event;
  event.group = shown_;
  event.role = *role_;
  event.isNew = isNew_;
  event.name = name_.trimmed();
  rightsBloc_->add(std::move(event));
}

void AccessTypesController::clone() {
  if (!role_ || isNew_ || !rightsBloc_) return;
  AccessTypesRightsClone event;
  event.role = *role_;
  event.group = shown_;
  rightsBloc_->add(std::move(event));
}

bool AccessTypesController::ask(const char* messageKey, std::function<void(bool yes)> answered) {
  return askVenueQuestion(s_.dialogs, AppLocalizations::instance().text(QString::fromLatin1(messageKey)),
                          std::move(answered));
}

void AccessTypesController::remove() {
  if (!role_ || isNew_) return;
  QPointer<AccessTypesController> self(this);
  ask("accessTypesDeleteDialog", [self](bool yes) {
    if (!yes || !self) return;
    spawnGuarded([self] { return self->removeConfirmed(); }, lcDisplayVenue(), QStringLiteral("AccessTypesChangeWidget"),
                 QStringLiteral("delete"));
  });
}

QCoro::Task<> AccessTypesController::removeConfirmed() {
  if (!role_ || !rightsBloc_) co_return;
  QPointer<AccessTypesController> self(this);
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool granted =
      accessPin && co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sRole}, options);
  if (!granted || !self || !role_ || !rightsBloc_) co_return;
  rightsBloc_->add(AccessTypesRightsDelete{*role_});
}

void AccessTypesController::close() {
  if (!changed()) {
    closeEditor();
    return;
  }
  QPointer<AccessTypesController> self(this);
  // Yes saves, and a stored save closes the editor; no leaves it as unchanged.
  const bool asked = ask("accessTypesSaveChanges", [self](bool yes) {
    if (!self) return;
    if (yes) {
      self->save();
    } else {
      self->closeEditor();
    }
  });
  // Without a window to ask in, the editor closes as it is.
  if (!asked) closeEditor();
}

void AccessTypesController::openDrawer() {
  if (s_.openDrawer) s_.openDrawer();
}
