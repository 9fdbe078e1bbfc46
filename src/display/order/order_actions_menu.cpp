/*
 * Shows the order actions as a menu and takes a tapped entry through its checks to its action.
 * open() raises the menu, whose tap starts run(); that asks the first refusal rules, the access
 * right and the second refusal rules before it looks the action up. The state given to open() is
 * copied and used throughout, so checks and action see the same order.
 */
#include "display/order/order_actions_menu.h"

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_logging.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

QString orderActionsMenuText(const char16_t* key) { return AppLocalizations::instance().text(key); }

}  // namespace

OrderActionsMenu::OrderActionsMenu(std::vector<OrderActionsRules::MenuEntry> entries,
                                   std::function<void(OrderActionsRules::MenuEntry)> chosen, QObject* parent)
    : KitOverlayDialog(parent), entries_(std::move(entries)), chosen_(std::move(chosen)) {
  std::vector<OrderActionsMenuRow> rows;
  rows.reserve(entries_.size());
  // Rows keep the order of entries_, which lets tap() use a row's index directly.
  for (const OrderActionsRules::MenuEntry& entry : entries_) rows.push_back({entry.label, entry.key, entry.enabled});
  rows_.setRecords(std::move(rows));
}

QUrl OrderActionsMenu::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderActions.qml"));
}

void OrderActionsMenu::tap(int index) {
  if (!isOpen() || index < 0 || index >= static_cast<int>(entries_.size())) return;
  const OrderActionsRules::MenuEntry entry = entries_[static_cast<size_t>(index)];
  if (!entry.enabled) return;
  // Closed before the callback, so that the menu is not left open under whatever the action
  // raises.
  close();
  if (chosen_) chosen_(entry);
}

OrderActionsController::OrderActionsController(Services services) : s_(std::move(services)) {}

bool OrderActionsController::open(const OrderLoaded& state) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host) return false;
  const OrderActionsRules::MenuContext context = s_.context ? s_.context() : OrderActionsRules::MenuContext{};
  std::weak_ptr<bool> alive = alive_;
  auto menu = std::make_shared<OrderActionsMenu>(
      OrderActionsRules::entries(state, context), [this, alive, state](OrderActionsRules::MenuEntry entry) {
        // The menu can outlive the controller, so the token is tested before `this` is used.
        if (alive.expired()) return;
        spawnGuarded([this, entry, state]() { return run(entry, state); }, lcDisplayOrder(),
                     QStringLiteral("OrderActionsController"), QStringLiteral("run"));
      });
  return host->raise(std::move(menu));
}

QCoro::Task<> OrderActionsController::run(OrderActionsRules::MenuEntry entry, OrderLoaded state) {
  std::weak_ptr<bool> alive = alive_;
  // Asked first, so nobody is prompted for access to an action that would be refused anyway.
  if (const auto refusal = OrderActionsRules::refusalBeforeAccess(entry.action, state)) {
    refuse(*refusal);
    co_return;
  }
  if (!s_.accessPin) {
    qCWarning(lcDisplayOrder) << "no access check for the order action" << entry.key;
    co_return;
  }
  const bool granted =
      co_await s_.accessPin->showAccessToFeatureDialog(RightRefs{&OrderActionsRules::accessRight(entry.action)});
  // The controller may have ended during the access question; `alive` has to be tested before s_
  // is touched again.
  if (alive.expired() || !granted) co_return;
  if (const auto refusal = OrderActionsRules::refusalAfterAccess(entry.action, state)) {
    refuse(*refusal);
    co_return;
  }
  const auto action = s_.actions.find(entry.action);
  // An empty function counts as absent, because calling it would throw std::bad_function_call.
  if (action == s_.actions.end() || !action->second) {
    qCInfo(lcDisplayOrder) << "the order action" << entry.key << "has no dialog yet; nothing was done";
    co_return;
  }
  co_await action->second(std::move(state));
}

// A snack refusal is dropped without a snack port; any other form needs the dialog host and is
// logged when it cannot be shown.
void OrderActionsController::refuse(const OrderActionsRules::Refusal& refusal) {
  if (refusal.form == OrderActionsRules::RefusalForm::snack) {
    if (s_.snack) s_.snack(refusal.message, refusal.ms);
    return;
  }
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host || !host->raise(std::make_shared<KitAlertDialog>(refusal.title, refusal.message,
                                                            orderActionsMenuText(u"orderScreenOk"), true))) {
    qCWarning(lcDisplayOrder) << "no window for the order action's refusal" << refusal.message;
  }
}
