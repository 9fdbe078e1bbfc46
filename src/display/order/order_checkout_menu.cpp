/*
 * Asks the questions behind the checkout's order actions and passes changes on to the machines and
 * use cases that carry them out. The central helper is checkoutPortsAsk: it raises a dialog with
 * an OrderDialogQuestion as its host, waits for the question to settle and returns the answer, or
 * none when the dialog closed without one. The table pick uses the same question object but waits
 * on the tables page instead of a dialog. The auto-gratuity value is asked before its reason,
 * because the reason step closes the calculator that the value step left behind.
 */
#include "display/order/order_checkout_menu.h"

#include <QDate>

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/money/money_settings.h"
#include "display/order/employee_picker_bloc.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_actions_dialogs.h"
#include "display/order/order_actions_flows.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_log_report.h"
#include "display/order/order_logging.h"
#include "display/order/order_reasons_bloc.h"
#include "display/tax_exempt_flow.h"
#include "domain/checkout/new_order_checkout_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/table_pick_result.h"
#include "domain/order/order_operations.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/reports/log_operations_report_bloc.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/interface_settings.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "ui_kit/dialogs/quenda_reason_dialog.h"

namespace {

QString checkoutPortsText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// The checkout engine shows the order again, behind its loading overlay.
void checkoutPortsReload(ScreenPorts& ports, const QString& orderId) {
  ports.machine<NewOrderCheckoutBloc>()->add(LoadEvent{orderId, true, false, false});
}

// Asks through the dialog `make` builds with the question's host and the
// setter of its answer; none when it closed without one or no window shows it.
template <typename T, typename Make>
QCoro::Task<std::optional<T>> checkoutPortsAsk(ScreenPorts& ports, Make make) {
  // The question stands in as the dialog host, so further dialogs raised through it are counted
  // too, and the wait lasts until the last one has closed or an answer arrives.
  auto question = std::make_shared<OrderDialogQuestion>(ports.dialogHostLookup());
  auto answer = std::make_shared<std::optional<T>>();
  const KitDialogHostLookup host = [question]() -> KitDialogHost* { return question.get(); };
  const std::function<void(T)> answered = [answer,
                                           weak = std::weak_ptr<OrderDialogQuestion>(question)](T value) {
    if (*answer) return;
    *answer = std::move(value);
    if (auto asked = weak.lock()) asked->settle();
  };
  if (!question->raise(make(host, answered))) {
    qCWarning(lcDisplayOrder) << "no window for a dialog of the checkout actions";
    co_return std::nullopt;
  }
  // An answer given while the dialog was being raised has already emitted done, and done comes
  // only once: waiting for it then would never end.
  if (!question->settled()) co_await qCoro(question.get(), &OrderDialogQuestion::done);
  co_return *answer;
}

}  // namespace

OrderDialogQuestion::OrderDialogQuestion(KitDialogHostLookup host, QObject* parent)
    : QObject(parent), host_(std::move(host)) {}

// Passes the dialog to the real host and, if it was open beforehand, counts it until it closes.
// False means nothing was raised: no dialog, no host, or the host declined.
bool OrderDialogQuestion::raise(std::shared_ptr<KitOverlayDialog> dialog) {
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
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The count is read again because another dialog may have been raised since. When A
          // closes, the count goes from 1 to 0; if A then raises B in the same turn, the count is
          // 1 here and nothing settles until B closes.
          if (open_ == 0) settle();
        },
        Qt::QueuedConnection);
  });
  return true;
}

// Emits done at most once. The flag is set before the signal, so a slot that calls settle again
// returns at once.
void OrderDialogQuestion::settle() {
  if (settled_) return;
  settled_ = true;
  emit done();
}

OrderCheckoutMenu::OrderCheckoutMenu(ScreenPorts& ports) : ports_(ports) {}

bool OrderCheckoutMenu::has(Dialog) const {
  return true;
}

QCoro::Task<std::optional<QString>> OrderCheckoutMenu::editNote(QString note) {
  co_return co_await checkoutPortsAsk<QString>(
      ports_, [note](KitDialogHostLookup, std::function<void(QString)> answered) {
        return std::make_shared<OrderLineNoteDialog>(note, std::move(answered));
      });
}

// A failed write is only logged; the caller gets no result. The header is taken by value so that
// it stays valid while the write is awaited.
QCoro::Task<> OrderCheckoutMenu::updateNote(DOrder header, QString note) {
  std::shared_ptr<OrderOperations> operations = ports_.use<OrderOperations>();
  if (!co_await operations->updateOrderNote(header, std::move(note))) {
    qCWarning(lcDisplayOrder) << "the note of order" << header.id << "was not stored";
  }
}

QCoro::Task<> OrderCheckoutMenu::changeClient(DOrder header, QString clientId) {
  std::shared_ptr<OrderOperations> operations = ports_.use<OrderOperations>();
  if (!co_await operations->changeOrderClient(header, std::move(clientId))) {
    qCWarning(lcDisplayOrder) << "the client of order" << header.id << "was not stored";
  }
}

// The offered discounts are read before the dialog is built, so it starts with the list in hand.
// None means that neither applying nor removing was chosen.
QCoro::Task<std::optional<VelmarCheckoutPorts::DiscountChoice>> OrderCheckoutMenu::orderDiscount(
    DOrder header, std::vector<TOrderDiscounts> discounts, double most) {
  OrderDiscountsState::Setup setup;
  setup.orderMode = true;
  setup.order = std::move(header);
  setup.orderDiscounts = std::move(discounts);
  setup.maximumAmount = most;
  setup.offered = co_await ports_.use<GetLocalDiscounts>()->handle();
  const QString currency = MoneySettings::currentSymbol();
  // `setup` is captured by reference and then moved into the dialog. That holds because this
  // coroutine's frame lives through the wait and checkoutPortsAsk calls the builder only once.
  co_return co_await checkoutPortsAsk<DiscountChoice>(
      ports_, [&setup, currency](KitDialogHostLookup host, std::function<void(DiscountChoice)> answered) {
        OrderDiscountsDialog::Actions actions;
        actions.dialogHost = host;
        // The checkout engine stores the discount and writes its audit row; the
        // dialog only hands the choice on.
        actions.apply = [answered](DiscountType type, double value, QString reason) -> QCoro::Task<bool> {
          answered(ApplyDiscount{type == DiscountType::percent, value, std::move(reason)});
          co_return true;
        };
        actions.remove = [answered] { answered(RemoveDiscount{}); };
        return std::make_shared<OrderDiscountsDialog>(
            checkoutPortsText(u"orderOrderScreenActionsDiscountApplyAll"), std::move(setup), currency,
            std::move(actions), nullptr);
      });
}

QCoro::Task<std::optional<SObjectWithOrderId>> OrderCheckoutMenu::pickTable() {
  // The tables drop the receiver when they are left without a pick: its
  // last copy going settles the question with nothing.
  auto question = std::make_shared<OrderDialogQuestion>(KitDialogHostLookup());
  auto picked = std::make_shared<std::optional<SObjectWithOrderId>>();
  // A shared pointer runs its deleter even when it holds null, once the last copy goes. The
  // receiver below owns a copy, so dropping the receiver wakes the wait. After a real pick the
  // deleter can run as well, and settle then ignores the second call.
  std::shared_ptr<void> unanswered(nullptr, [weak = std::weak_ptr<OrderDialogQuestion>(question)](void*) {
    if (auto asked = weak.lock()) {
      QMetaObject::invokeMethod(
          asked.get(), [asked] { asked->settle(); }, Qt::QueuedConnection);
    }
  });
  openTablePick(ports_.navigator(), false, [picked, unanswered, question](const SObjectWithOrderId& table) {
    *picked = table;
    // The table is stored before the question settles, since settling ends the wait and the stored
    // value is what gets returned.
    question->settle();
  });
  // This function gives up its own copy before waiting. Kept, it would be the last one, and an
  // abandoned pick would never end the wait.
  unanswered.reset();
  if (!question->settled()) co_await qCoro(question.get(), &OrderDialogQuestion::done);
  co_return *picked;
}

void OrderCheckoutMenu::moveOrder(SObjectWithOrderId table, DOrder header) {
  // The move machine reloads the checkout once the order moved.
  ports_.machine<MoveOrderBloc>(ScreenPorts::Scope::device)
      ->add(MoveDOrderEvent{std::move(table), std::move(header)});
}

QCoro::Task<> OrderCheckoutMenu::pickEmployee(DOrder header, NavigateTo) {
  // The id is copied first because the header is moved into the picker call, and the reload needs
  // it afterwards.
  const QString id = header.id;
  if (co_await pickOrderEmployee(ports_, std::move(header))) checkoutPortsReload(ports_, id);
}

// True only when the sheet reported a change; closing it, or having no window, counts as
// unchanged. `ports` is captured by reference for the snack bar, so it has to outlive the sheet.
QCoro::Task<bool> pickOrderEmployee(ScreenPorts& ports, DOrder header) {
  std::shared_ptr<EmployeePickerBloc> picker = ports.machine<EmployeePickerBloc>(ScreenPorts::Scope::device);
  const std::optional<bool> changed = co_await checkoutPortsAsk<bool>(
      ports, [&ports, picker, header](KitDialogHostLookup, std::function<void(bool)> answered) {
        EmployeePickerSheet::Actions actions;
        actions.changed = [answered] { answered(true); };
        actions.showError = [&ports](const QString& text) { ports.showSnackBar(text, 3000); };
        return std::make_shared<EmployeePickerSheet>(picker, header, false, std::move(actions));
      });
  co_return changed.value_or(false);
}

// Two results are combined: the picker's return says whether a client was taken, and the callback
// delivers the id. A false or missing return gives none, even if the callback has stored an id.
QCoro::Task<std::optional<QString>> OrderCheckoutMenu::pickClient(QString clientId) {
  auto chosen = std::make_shared<std::optional<QString>>();
  const std::optional<bool> picked = co_await pickOrderClient(
      orderClientsViews(ports_, [chosen](QString id) { *chosen = std::move(id); }), std::move(clientId));
  if (!picked || !*picked) co_return std::nullopt;
  co_return *chosen;
}

QCoro::Task<std::optional<DOrderType>> OrderCheckoutMenu::pickOrderType(DOrderType current) {
  co_return co_await checkoutPortsAsk<DOrderType>(
      ports_, [current](KitDialogHostLookup, std::function<void(DOrderType)> answered) {
        return std::make_shared<OrderTypeModalSheet>(current, std::move(answered));
      });
}

QCoro::Task<std::optional<VelmarCheckoutPorts::ExemptChoice>> OrderCheckoutMenu::taxExempt(
    QString currentId) {
  co_return co_await checkoutPortsAsk<ExemptChoice>(
      ports_, [currentId](KitDialogHostLookup, std::function<void(ExemptChoice)> answered) {
        TaxExemptFlow flow;
        flow.apply = [answered](QString reason) { answered(ApplyExempt{std::move(reason)}); };
        flow.edit = [answered](QString reason) { answered(EditExempt{std::move(reason)}); };
        flow.remove = [answered] { answered(RemoveExempt{}); };
        return taxExemptSheet(std::move(flow), !currentId.isEmpty());
      });
}

QCoro::Task<std::optional<VelmarCheckoutPorts::GratuityValue>> OrderCheckoutMenu::autoGratuityValue(
    QString hint) {
  // Made before the question waits: nothing of this object is read after it.
  co_return co_await checkoutPortsAsk<GratuityValue>(
      ports_, [this, hint](KitDialogHostLookup, std::function<void(GratuityValue)> answered) {
        auto calculator = std::make_shared<OrderCalculatorDialog>(
            checkoutPortsText(u"orderOrderScreenActionsAutoGratuityTitle"), hint, true,
            [answered](QString text, bool percent) {
              answered(GratuityValue{std::move(text), percent});
            });
        // Kept so that autoGratuityReason can close the calculator after the reason dialog.
        gratuityCalculator_ = calculator;
        return calculator;
      });
}

// Follows autoGratuityValue. The notes are a copy of the reasons machine's state at the time of
// the call, so later loads do not reach this dialog, unlike the one in pickOrderReason.
QCoro::Task<std::optional<QString>> OrderCheckoutMenu::autoGratuityReason() {
  std::vector<SNote> notes = ports_.machine<OrderReasonsBloc>(ScreenPorts::Scope::device)->state().notes;
  // Taking the pointer out of the member before the wait keeps a later question from closing this
  // calculator again, and nothing of the object has to be read afterwards.
  std::weak_ptr<OrderCalculatorDialog> calculator = std::exchange(gratuityCalculator_, {});
  const std::optional<QString> reason = co_await checkoutPortsAsk<QString>(
      ports_, [&notes](KitDialogHostLookup, std::function<void(QString)> answered) {
        return std::make_shared<OrderReasonDialog>(ReasonType::surcharge,
                                                   checkoutPortsText(u"orderActionsAutoGratuityCause"), notes,
                                                   std::move(answered));
      });
  if (auto shown = calculator.lock()) shown->close();
  co_return reason;
}

QCoro::Task<std::optional<QString>> OrderCheckoutMenu::reason(ReasonType type) {
  co_return co_await pickOrderReason(ports_, type);
}

static QVariantList orderReasonNotes(const std::vector<SNote>& notes) {
  QVariantList rows;
  for (const SNote& note : notes) {
    rows << QVariantMap{{QStringLiteral("id"), note.id},
                        {QStringLiteral("name"), note.name},
                        {QStringLiteral("itemid"), note.itemid},
                        {QStringLiteral("parentid"), note.parentid}};
  }
  return rows;
}

QCoro::Task<std::optional<QString>> pickOrderReason(ScreenPorts& ports, ReasonType type) {
  const std::shared_ptr<OrderReasonsBloc> reasons =
      ports.machine<OrderReasonsBloc>(ScreenPorts::Scope::device);
  co_return co_await checkoutPortsAsk<QString>(
      ports, [reasons, type](KitDialogHostLookup, std::function<void(QString)> answered) {
        // The callbacks hold the machine weakly. One of them is stored in the machine's own
        // connection, where a strong pointer would keep the machine alive as long as the
        // connection lasts.
        std::weak_ptr<OrderReasonsBloc> weak = reasons;
        auto dialog = std::make_shared<QuendaReasonDialog>(
            type, orderReasonNotes(reasons->state().notes),
            [weak] {
              if (const auto held = weak.lock()) held->add(OrderReasonsLoadEvent{});
            },
            std::move(answered));
        // The picker shows every newer list of the reasons while it is open.
        QObject::connect(reasons.get(), &BlocBase::stateChanged, dialog.get(), [weak, raw = dialog.get()] {
          // `raw` is valid here because the dialog is the connection's context: destroying it ends
          // the connection.
          if (const auto held = weak.lock()) raw->setNotes(orderReasonNotes(held->state().notes));
        });
        return dialog;
      });
}

// createRTableRecord hands back a text on failure, so a value there means the row was not written
// and the result is false. The text is shown for 3 seconds.
QCoro::Task<bool> OrderCheckoutMenu::writeAutoGratuityChange(QString orderId, QString reason,
                                                             GratuityValue value,
                                                             std::optional<QString> changeRowId) {
  std::shared_ptr<OrderReasonsWriter> reasons = ports_.use<OrderReasonsWriter>();
  const std::optional<QString> failed = co_await reasons->createRTableRecord(
      OrderActionsFlows::autoGratuityChange(std::move(orderId), std::move(changeRowId), std::move(reason),
                                            std::move(value.value), value.percent));
  if (failed) ports_.showSnackBar(*failed, 3000);
  co_return !failed;
}

void OrderCheckoutMenu::showLog(QString orderId) {
  showOrderLogReport(ports_, std::move(orderId));
}

void showOrderLogReport(ScreenPorts& ports, QString orderId) {
  KitDialogHost* host = ports.dialogHost();
  if (!host) {
    qCWarning(lcDisplayOrder) << "no window for the operations log";
    return;
  }
  host->raise(std::make_shared<OrderLogReportDialog>(
      ports.machine<LogOperationsReportBloc>(ScreenPorts::Scope::device), std::move(orderId),
      logReportFormats(ports)));
}

void openTablePick(Navigator& navigator, bool movingLines,
                   std::function<void(const SObjectWithOrderId&)> picked) {
  // The receiver is registered before the tables open, because the pick is answered through
  // TablePickResult.
  TablePickResult::expect(std::move(picked));
  TablesRouteArgs args;
  (movingLines ? args.isMovingTOrders : args.isChangingOrder) = true;
  Navigator* shown = &navigator;
  spawnGuarded(
      [shown, args]() -> QCoro::Task<> {
        // When the page does not open, nobody is left to answer, so the receiver is dropped; in
        // pickTable that is what ends the wait.
        if (!co_await shown->open(PageRouteInfo(routeTo(args)))) TablePickResult::drop();
      },
      lcDisplayOrder(), QStringLiteral("VelmarOrderActions"), QStringLiteral("pickTable"));
}

QString orderClientRequiredFields(ScreenPorts& ports) {
  const Json& settings = ports.settings().interface.orderSettings();
  // The default applies only when the key is missing or the settings are not an object; a stored
  // value is used even when it is empty.
  return settings.is_object() && settings.contains("requiredFields")
             ? json::textForm(settings["requiredFields"])
             : QStringLiteral("0,1,2");
}

// The callbacks keep a reference to `ports`, so the ports must outlive the views. The editor setup
// is built anew on each call, so it follows the settings as they are at that moment.
OrderClientsViews orderClientsViews(ScreenPorts& ports, std::function<void(QString clientId)> chosen) {
  OrderClientsViews views;
  views.clients = ports.machine<OrderClientsBloc>();
  views.dialogHost = ports.dialogHostLookup();
  views.toOrder = std::move(chosen);
  views.snack = [&ports](const QString& text, int ms) { ports.showSnackBar(text, ms); };
  views.editor = [&ports] {
    ClientEditorSetup setup = ClientEditor::setupOf(ports);
    setup.required = ClientRequiredFields::ofDigits(orderClientRequiredFields(ports));
    // The same digits switch the duplicate checks on.
    setup.refusesSamePhone = setup.required.phone;
    setup.refusesSameEmail = setup.required.email;
    return setup;
  };
  return views;
}
