#include "app/screens/checkout_action_ports.h"

#include <qcoro/qcorosignal.h>

#include "app/registry/service_registry.h"
#include "app/router/app_dialogs.h"
#include "app/gui/shell_dialog_host.h"
#include "app/screens/order_action_machines.h"
#include "app/screens/order_screen_services.h"
#include "app/state/bloc_utils.h"
#include "core/l10n/app_localizations.h"
#include "core/money/money_settings.h"
#include "display/checkout/checkout_logging.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_actions_dialogs.h"
#include "display/order/order_actions_flows.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_reasons_bloc.h"
#include "ui_kit/dialogs/quenda_reason_dialog.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/table_pick_result.h"
#include "domain/order/order_operations.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/orders/order_use_cases.h"

namespace {

QString checkoutPortsText(const char16_t* key) { return AppLocalizations::instance().text(key); }

void checkoutPortsSnack(const QString& text, int ms) {
  if (AppDialogs* dialogs = AppDialogs::current()) dialogs->showSnackBar(text, ms);
}

// The checkout engine shows the order again, behind its loading overlay.
void checkoutPortsReload(const QString& orderId) {
  BlocUtils::field<NewOrderCheckoutBloc>()->add(LoadEvent{orderId, true, false, false});
}

// Asks through the dialog `make` builds with the question's host and the
// setter of its answer; none when it closed without one or no window shows it.
template <typename T, typename Make>
QCoro::Task<std::optional<T>> checkoutPortsAsk(Make make) {
  auto question = std::make_shared<ShellDialogQuestion>(&ShellDialogHost::current);
  auto answer = std::make_shared<std::optional<T>>();
  const KitDialogHostLookup host = [question]() -> KitDialogHost* { return question.get(); };
  const std::function<void(T)> answered = [answer, weak = std::weak_ptr<ShellDialogQuestion>(question)](T value) {
    if (*answer) return;
    *answer = std::move(value);
    if (auto asked = weak.lock()) asked->settle();
  };
  if (!question->raise(make(host, answered))) {
    qCWarning(lcDisplayCheckout) << "no window for a dialog of the checkout actions";
    co_return std::nullopt;
  }
  if (!question->settled()) co_await qCoro(question.get(), &ShellDialogQuestion::done);
  co_return *answer;
}

}  // namespace

ShellDialogQuestion::ShellDialogQuestion(KitDialogHostLookup host, QObject* parent)
    : QObject(parent), host_(std::move(host)) {}

bool ShellDialogQuestion::raise(std::shared_ptr<KitOverlayDialog> dialog) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!dialog || !host) return false;
  KitOverlayDialog* raised = dialog.get();
  const bool open = raised->isOpen();
  if (!host->raise(std::move(dialog))) return false;
  if (!open) return true;
  ++open_;
  connect(raised, &KitOverlayDialog::closed, this, [this] {
    // A dialog may close before it hands its answer on, or just before it
    // raises the next one: the question waits for the event loop's turn.
    if (--open_ > 0) return;
    QMetaObject::invokeMethod(this, [this] {
      if (open_ == 0) settle();
    }, Qt::QueuedConnection);
  });
  return true;
}

void ShellDialogQuestion::settle() {
  if (settled_) return;
  settled_ = true;
  emit done();
}

ShellVelmarCheckoutPorts::ShellVelmarCheckoutPorts(ServiceRegistry& registry, Navigator& navigator)
    : registry_(registry), navigator_(navigator) {}

bool ShellVelmarCheckoutPorts::has(Dialog dialog) const { return dialog != Dialog::log; }

QCoro::Task<std::optional<QString>> ShellVelmarCheckoutPorts::editNote(QString note) {
  co_return co_await checkoutPortsAsk<QString>([note](KitDialogHostLookup, std::function<void(QString)> answered) {
    return std::make_shared<OrderLineNoteDialog>(note, std::move(answered));
  });
}

QCoro::Task<> ShellVelmarCheckoutPorts::updateNote(DOrder header, QString note) {
  std::shared_ptr<OrderOperations> operations = registry_.get<OrderOperations>();
  if (!co_await operations->updateOrderNote(header, std::move(note))) {
    qCWarning(lcDisplayCheckout) << "the note of order" << header.id << "was not stored";
  }
}

QCoro::Task<> ShellVelmarCheckoutPorts::changeClient(DOrder header, QString clientId) {
  std::shared_ptr<OrderOperations> operations = registry_.get<OrderOperations>();
  if (!co_await operations->changeOrderClient(header, std::move(clientId))) {
    qCWarning(lcDisplayCheckout) << "the client of order" << header.id << "was not stored";
  }
}

QCoro::Task<std::optional<VelmarCheckoutPorts::DiscountChoice>> ShellVelmarCheckoutPorts::orderDiscount(
    DOrder header, std::vector<TOrderDiscounts> discounts, double most) {
  OrderDiscountsState::Setup setup;
  setup.orderMode = true;
  setup.order = std::move(header);
  setup.orderDiscounts = std::move(discounts);
  setup.maximumAmount = most;
  setup.offered = co_await registry_.get<GetLocalDiscounts>()->handle();
  const QString currency = MoneySettings::current().currencySymbol.value_or(QStringLiteral("$"));
  co_return co_await checkoutPortsAsk<DiscountChoice>(
      [&setup, currency](KitDialogHostLookup host, std::function<void(DiscountChoice)> answered) {
    OrderDiscountsDialog::Actions actions;
    actions.dialogHost = host;
    // The checkout engine stores the discount and writes its audit row; the
    // dialog only hands the choice on.
    actions.apply = [answered](DiscountType type, double value, QString reason) -> QCoro::Task<bool> {
      answered(ApplyDiscount{type == DiscountType::percent, value, std::move(reason)});
      co_return true;
    };
    actions.remove = [answered] { answered(RemoveDiscount{}); };
    return std::make_shared<OrderDiscountsDialog>(checkoutPortsText(u"orderOrderScreenActionsDiscountApplyAll"),
                                                  std::move(setup), currency, std::move(actions), nullptr);
  });
}

QCoro::Task<std::optional<SObjectWithOrderId>> ShellVelmarCheckoutPorts::pickTable() {
  // The tables drop the receiver when they are left without a pick: its
  // last copy going settles the question with nothing.
  auto question = std::make_shared<ShellDialogQuestion>(KitDialogHostLookup());
  auto picked = std::make_shared<std::optional<SObjectWithOrderId>>();
  std::shared_ptr<void> unanswered(nullptr, [weak = std::weak_ptr<ShellDialogQuestion>(question)](void*) {
    if (auto asked = weak.lock()) {
      QMetaObject::invokeMethod(asked.get(), [asked] { asked->settle(); }, Qt::QueuedConnection);
    }
  });
  openTablePick(navigator_, false, [picked, unanswered, question](const SObjectWithOrderId& table) {
    *picked = table;
    question->settle();
  });
  unanswered.reset();
  if (!question->settled()) co_await qCoro(question.get(), &ShellDialogQuestion::done);
  co_return *picked;
}

void ShellVelmarCheckoutPorts::moveOrder(SObjectWithOrderId table, DOrder header) {
  // The move machine reloads the checkout once the order moved.
  BlocUtils::field<MoveOrderBloc>(BlocUtils::Scope::device)->add(MoveDOrderEvent{std::move(table), std::move(header)});
}

QCoro::Task<> ShellVelmarCheckoutPorts::pickEmployee(DOrder header, NavigateTo) {
  const QString id = header.id;
  if (co_await shellEmployeePicker(std::move(header))) checkoutPortsReload(id);
}

QCoro::Task<bool> shellEmployeePicker(DOrder header) {
  std::shared_ptr<EmployeePickerBloc> picker = BlocUtils::field<EmployeePickerBloc>(BlocUtils::Scope::device);
  const std::optional<bool> changed = co_await checkoutPortsAsk<bool>(
      [picker, header](KitDialogHostLookup, std::function<void(bool)> answered) {
    EmployeePickerSheet::Actions actions;
    actions.changed = [answered] { answered(true); };
    actions.showError = [](const QString& text) { checkoutPortsSnack(text, 3000); };
    return std::make_shared<EmployeePickerSheet>(picker, header, false, std::move(actions));
  });
  co_return changed.value_or(false);
}

QCoro::Task<std::optional<QString>> ShellVelmarCheckoutPorts::pickClient(QString clientId) {
  auto chosen = std::make_shared<std::optional<QString>>();
  const std::optional<bool> picked =
      co_await pickOrderClient(orderClientsViews([chosen](QString id) { *chosen = std::move(id); }), std::move(clientId));
  if (!picked || !*picked) co_return std::nullopt;
  co_return *chosen;
}

QCoro::Task<std::optional<DOrderType>> ShellVelmarCheckoutPorts::pickOrderType(DOrderType current) {
  co_return co_await checkoutPortsAsk<DOrderType>(
      [current](KitDialogHostLookup, std::function<void(DOrderType)> answered) {
    return std::make_shared<OrderTypeModalSheet>(current, std::move(answered));
  });
}

QCoro::Task<std::optional<VelmarCheckoutPorts::ExemptChoice>> ShellVelmarCheckoutPorts::taxExempt(QString currentId) {
  co_return co_await checkoutPortsAsk<ExemptChoice>(
      [currentId](KitDialogHostLookup host, std::function<void(ExemptChoice)> answered) {
    OrderTaxExemptDialog::Actions actions;
    actions.dialogHost = host;
    actions.apply = [answered](QString id) { answered(ApplyExempt{std::move(id)}); };
    actions.edit = [answered](QString id) { answered(EditExempt{std::move(id)}); };
    actions.remove = [answered] { answered(RemoveExempt{}); };
    return std::make_shared<OrderTaxExemptDialog>(!currentId.isEmpty(), std::move(actions));
  });
}

QCoro::Task<std::optional<VelmarCheckoutPorts::GratuityValue>> ShellVelmarCheckoutPorts::autoGratuityValue(
    QString hint) {
  // Made before the question waits: nothing of this object is read after it.
  co_return co_await checkoutPortsAsk<GratuityValue>(
      [this, hint](KitDialogHostLookup, std::function<void(GratuityValue)> answered) {
    auto calculator = std::make_shared<OrderCalculatorDialog>(
        checkoutPortsText(u"orderOrderScreenActionsAutoGratuityTitle"), hint, true,
        [answered](QString text, bool percent) { answered(GratuityValue{std::move(text), percent}); });
    gratuityCalculator_ = calculator;
    return calculator;
  });
}

QCoro::Task<std::optional<QString>> ShellVelmarCheckoutPorts::autoGratuityReason() {
  std::vector<SNote> notes = BlocUtils::field<OrderReasonsBloc>(BlocUtils::Scope::device)->state().notes;
  std::weak_ptr<OrderCalculatorDialog> calculator = std::exchange(gratuityCalculator_, {});
  const std::optional<QString> reason = co_await checkoutPortsAsk<QString>(
      [&notes](KitDialogHostLookup, std::function<void(QString)> answered) {
    return std::make_shared<OrderReasonDialog>(ReasonType::surcharge, checkoutPortsText(u"orderActionsAutoGratuityCause"),
                                               notes, std::move(answered));
  });
  if (auto shown = calculator.lock()) shown->close();
  co_return reason;
}

QCoro::Task<std::optional<QString>> ShellVelmarCheckoutPorts::reason(ReasonType type) {
  co_return co_await quendaReasonPicker(type);
}

static QVariantList quendaReasonNotes(const std::vector<SNote>& notes) {
  QVariantList rows;
  for (const SNote& note : notes) {
    rows << QVariantMap{{QStringLiteral("id"), note.id},
                        {QStringLiteral("name"), note.name},
                        {QStringLiteral("itemid"), note.itemid},
                        {QStringLiteral("parentid"), note.parentid}};
  }
  return rows;
}

QCoro::Task<std::optional<QString>> quendaReasonPicker(ReasonType type) {
  const std::shared_ptr<OrderReasonsBloc> reasons = BlocUtils::field<OrderReasonsBloc>(BlocUtils::Scope::device);
  co_return co_await checkoutPortsAsk<QString>([reasons, type](KitDialogHostLookup,
                                                               std::function<void(QString)> answered) {
    std::weak_ptr<OrderReasonsBloc> weak = reasons;
    auto dialog = std::make_shared<QuendaReasonDialog>(
        type, quendaReasonNotes(reasons->state().notes),
        [weak] {
          if (const auto held = weak.lock()) held->add(OrderReasonsLoadEvent{});
        },
        std::move(answered));
    // The picker shows every newer list of the reasons while it is open.
    QObject::connect(reasons.get(), &BlocBase::stateChanged, dialog.get(), [weak, raw = dialog.get()] {
      if (const auto held = weak.lock()) raw->setNotes(quendaReasonNotes(held->state().notes));
    });
    return dialog;
  });
}

QCoro::Task<bool> ShellVelmarCheckoutPorts::writeAutoGratuityChange(QString orderId, QString reason, GratuityValue value,
                                                                   std::optional<QString> changeRowId) {
  std::shared_ptr<OrderReasonsWriter> reasons = registry_.get<OrderReasonsWriter>();
  const std::optional<QString> failed = co_await reasons->createRTableRecord(OrderActionsFlows::autoGratuityChange(
      std::move(orderId), std::move(changeRowId), std::move(reason), std::move(value.value), value.percent));
  if (failed) checkoutPortsSnack(*failed, 3000);
  co_return !failed;
}

void ShellVelmarCheckoutPorts::showLog(QString orderId) {
  qCInfo(lcDisplayCheckout) << "the operations log of order" << orderId << "has no screen yet";
}
