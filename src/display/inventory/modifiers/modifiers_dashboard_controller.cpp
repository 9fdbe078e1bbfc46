#include "display/inventory/modifiers/modifiers_dashboard_controller.h"

#include "core/async/guarded.h"
#include "core/async/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/widgets/inventory_dialogs.h"
#include "domain/catalogue/add_edit_modifier_group_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString dashboardText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

const char* columnKey(ModifiersListField field) {
  switch (field) {
    case ModifiersListField::name:
      return "name";
    case ModifiersListField::price:
      return "price";
    case ModifiersListField::min:
      return "min";
    case ModifiersListField::max:
      return "max";
  }
  return "name";
}

bool endsADelete(AddEditModifierGroupStatus status) {
  return status == AddEditModifierGroupStatus::deleted || status == AddEditModifierGroupStatus::failed;
}

}  // namespace

ModifiersDashboardController::ModifiersDashboardController(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  if (!services_.list) return;
  subscription_ = services_.list->onState([this](const ModifierGroupListState& state) { follow(state); });
  // What the list holds already shows until a newer state comes.
  follow(services_.list->state());
  if (services_.loadOnOpen) services_.list->add(ModifierGroupListLoadEvent{});
}

ModifiersDashboardController::~ModifiersDashboardController() {
  *alive_ = false;
  subscription_.cancel();
}

QStringList ModifiersDashboardController::columns() const {
  QStringList keys;
  for (ModifiersListField field : fields_) keys << QLatin1String(columnKey(field));
  return keys;
}

void ModifiersDashboardController::follow(const ModifierGroupListState& state) {
  loading_ = state.status == ModifierGroupListStatus::initial;
  shown_ = state.shown;
  fields_ = state.visibleFields;
  std::vector<GroupModifierRow> rows;
  rows.reserve(shown_.size());
  for (const SModifier& g : shown_)
    rows.push_back(GroupModifierRow{g.id, g.name, g.mincount, g.maxcount, DecimalExtension::correctWithMark(g.price)});
  rows_.updateRecords(std::move(rows));
  emit groupsChanged();
}

void ModifiersDashboardController::setDeleting(bool on) {
  if (on == deleting_) return;
  deleting_ = on;
  emit deletingChanged();
}

void ModifiersDashboardController::setSearch(const QString& text) {
  if (services_.list) services_.list->add(ModifierGroupListSearchEvent{text});
}

void ModifiersDashboardController::addGroup() {
  if (services_.navigator) services_.navigator->push(AddEditModifierGroupRouteArgs{});
}

void ModifiersDashboardController::editGroup(int row) {
  if (row < 0 || row >= static_cast<int>(shown_.size()) || !services_.navigator) return;
  AddEditModifierGroupRouteArgs args;
  args.modifier = shown_[static_cast<size_t>(row)].toJson();
  services_.navigator->push(std::move(args));
}

void ModifiersDashboardController::copyGroup(int row) {
  if (row < 0 || row >= static_cast<int>(shown_.size()) || !services_.navigator) return;
  AddEditModifierGroupRouteArgs args;
  args.copiedModifier = shown_[static_cast<size_t>(row)].toJson();
  services_.navigator->push(std::move(args));
}

void ModifiersDashboardController::deleteGroup(int row) {
  if (row < 0 || row >= static_cast<int>(shown_.size()) || deleting_) return;
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  if (!host) return;
  const SModifier group = shown_[static_cast<size_t>(row)];
  const std::shared_ptr<bool> alive = alive_;
  host->raise(confirmDeleteDialog(
      QString(),
      [this, alive, group] {
        if (!*alive) return;
        spawnGuarded([this, group] { return deleteNow(group); }, lcDisplayInventory(),
                     QStringLiteral("ModifiersDashboardScreen"), QStringLiteral("delete"));
      },
      dashboardText(u"inventoryConfirmDeleteModifierGroup")));
}

QCoro::Task<bool> ModifiersDashboardController::deleteNow(SModifier group) {
  const std::shared_ptr<bool> alive = alive_;
  const Services s = services_;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool allowed = s.accessPin && co_await s.accessPin->showAccessToFeatureDialog(
                                          RightRefs{&ApplicationRights::sModifier}, options);
  if (!*alive) co_return false;
  if (!allowed || !s.groupEditor) {
    if (s.snack) s.snack(dashboardText(u"inventoryModifierGroupNotAllowed"), false);
    co_return false;
  }
  setDeleting(true);
  const std::shared_ptr<AddEditModifierGroupBloc> machine = s.groupEditor;
  const auto before = machine->stateHandle();
  machine->add(DeleteModifiersGroupEvent{group});
  std::shared_ptr<const AddEditModifierGroupState> now = machine->stateHandle();
  while (!(now != before && endsADelete(now->status)) && !machine->isClosed()) {
    co_await nextEmission(machine.get(), &BlocBase::stateChanged);
    now = machine->stateHandle();
  }
  if (!*alive) co_return false;
  setDeleting(false);
  const bool done = now->status == AddEditModifierGroupStatus::deleted;
  if (s.snack) {
    s.snack(done ? dashboardText(u"reportsContentModifierDeletedSuccessfully")
                 : (now->message.isEmpty() ? dashboardText(u"unknownError") : now->message),
            done);
  }
  co_return done;
}

void ModifiersDashboardController::applyColumns(const QStringList& keys) {
  std::vector<ModifiersListField> fields{ModifiersListField::name};
  for (const QString& key : keys) {
    for (ModifiersListField f : {ModifiersListField::price, ModifiersListField::min, ModifiersListField::max}) {
      if (key == QLatin1String(columnKey(f))) fields.push_back(f);
    }
  }
  if (services_.list) services_.list->add(ModifiersListVisibleSettingsEvent{std::move(fields)});
}

void ModifiersDashboardController::scrolled(double position, double largest) {
  // A page short enough not to scroll has no end to reach.
  if (largest <= 0 || position < largest) return;
  if (services_.list) services_.list->add(ModifierScrollToBottomEvent{});
}

void ModifiersDashboardController::openMenu() {
  if (services_.openMenu) services_.openMenu();
}
