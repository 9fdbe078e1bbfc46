/*
 * Builds the end-of-day controller and connects its Services to the terminal's ports,
 * repositories, printers and dialogs. eodMachineServices() supplies the shift machine's data
 * sources for both public functions here, and each of them makes a machine of its own. Many of the
 * stored functions keep a reference to ports, so ports must outlive the screen and the dialogs
 * opened from it. Settings for the formats are read once at opening, while the clock and the
 * dialog window are asked for at each use. quendaEodScreen() starts the first fetch itself before
 * it hands the controller over.
 */
#include "display/reports/quenda_eod/quenda_eod_route.h"

#include <QCoreApplication>

#include "core/async/callback_answer.h"
#include "core/async/guarded.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/formats/venue_date_time_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/reports_repository.h"
#include "display/reports/quenda_eod/quenda_eod_controller.h"
#include "display/reports/reports_logging.h"
#include "display/reports/void_report/void_report_dialog.h"
#include "display/reports/waiter_report/shift_report_dialog.h"
#include "display/reports/void_report/void_report_figures.h"
#include "display/reports/reports_screens.h"
#include "display/reports/sales_overview/sales_overview_controller.h"
#include "display/reports/sales_overview/sales_overview_dialog.h"
#include "display/waiter_report_views.h"
#include "domain/reports/waiter_report_bloc.h"
#include "domain/clock_time/clock_time_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/drawer_info.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/shifts/get_remote_transactions.h"
#include "domain/usecases/staff/staff.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

namespace {

QString eodRouteText(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

ShiftReportBloc::Services eodMachineServices(ScreenPorts& ports) {
  ShiftReportBloc::Services s;
  // Kept as a pointer into ports, so the employee id is read anew on each call and follows a
  // change of who is signed in.
  const EmployeeUtils* signedIn = &ports.signedIn();
  // Both flags come from the right over other employees' orders: view lets the user pick an
  // employee, edit shows the report buttons.
  s.access = [signedIn] {
    const ApplicationRightModel& others = ApplicationRights::posOrdersAllowEditOtherEmployeesOrders;
    return ShiftReportAccess{others.view, others.edit, signedIn->employeeId().value_or(QString())};
  };
  // The use cases are looked up once here and shared with the functions, which keep them alive for
  // as long as the machine holds its services.
  std::shared_ptr<GetRemoteTransactions> cards = ports.use<GetRemoteTransactions>();
  s.timeCards = [cards] { return cards->handleAllPages(); };
  std::shared_ptr<GetLocalEmployees> employees = ports.use<GetLocalEmployees>();
  s.employees = [employees] { return employees->handle(); };
  std::shared_ptr<GetLocalEmployeePositions> positions = ports.use<GetLocalEmployeePositions>();
  s.positions = [positions] { return positions->handle(); };
  // Read from the terminal's store on every call; a missing entry gives an empty id, not a
  // failure.
  s.cardTypeId = [] { return SharedDB::instance().read(QStringLiteral("slipid")).value_or(QString()); };
  std::shared_ptr<ReportsRepository> reports = ports.use<ReportsRepository>();
  s.getReports = [reports](Json queries) { return reports->getReports(std::move(queries)); };
  std::shared_ptr<GetRemoteOrder> read = ports.use<GetRemoteOrder>();
  s.readOrder = [read](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
    RemoteOrderRead got = co_await read->handle(std::move(orderId));
    // A failed read is thrown, so it reaches the guarded task as an error. Returned as an empty
    // order it would end the payment action without a trace.
    if (got.failed()) throw std::runtime_error(got.failure->toStdString());
    co_return got.order;
  };
  s.now = [&ports] { return ports.clock().now(); };
  return s;
}

// The sales overview of the range in a dialog that closes once it printed.
SalesOverviewController::Services dayReportServices(ScreenPorts& ports, const ReportsShellLinks& links, QDateTime from,
                                                    QDateTime to) {
  // Starts from the services of the ordinary sales overview and changes only what differs in the
  // dialog.
  SalesOverviewController::Services s = salesOverviewServices(ports, links);
  s.navigator = nullptr;  // the dialog closes itself
  s.closeAfterPrinting = true;
  // Presets the overview to the range chosen on the end-of-day screen.
  s.fromDate = from;
  s.toDate = to;
  return s;
}

// Prints one employee's waiter report over its default period; the machine
// lives until the print is done, the screen may close before.
void printEodWaiterReport(ScreenPorts& ports, const ReportsShellLinks& links, QString employeeId) {
  std::shared_ptr<WaiterReportBloc> bloc = waiterReportMachine(ports, links);
  // The list holds just this one employee. The two nullopt values leave the period open, which is
  // what selects the default one.
  WaiterReportPrintMultiReport event{QStringList{std::move(employeeId)}, std::nullopt, std::nullopt, {}};
  spawnGuarded(
      [bloc, event]() mutable -> QCoro::Task<> {
        // Turns the machine's done callback into something the task can wait for. The task's
        // closure holds a share of the machine, and without that wait the last share could be
        // dropped before the print has finished.
        co_await callbackAnswer<bool>([bloc, event](std::function<void(bool)> done) mutable {
          event.done = std::move(done);
          bloc->add(std::move(event));
        });
      },
      lcDisplayReports(), QStringLiteral("QuendaEodScreen"), QStringLiteral("printReport"));
}

// The void report of the range read from the server at each opening and
// print; a failure is logged and leaves the view without figures.
VoidReportController::Services voidReportServices(ScreenPorts& ports, const ReportsShellLinks& links,
                                                  std::optional<QString> employeeId, QDateTime from, QDateTime to) {
  VoidReportController::Services v;
  // The employee to start with; the figures function below gets its employee as an argument on
  // each read and does not use this one.
  v.employeeId = std::move(employeeId);
  v.lines = links.voidReportLines;
  v.printTemplate = links.voidReportTemplate;
  v.print = links.printVoidReport;
  v.now = [&ports, dateTime = links.dateTime] {
    const QDateTime now = ports.clock().now();
    // Without a formatter in links the moment is printed in Qt's default text form.
    return dateTime ? dateTime(now) : now.toString();
  };
  std::shared_ptr<ReportsRepository> reports = ports.use<ReportsRepository>();
  auto textTemplate = links.voidReportTemplate;
  // A pointer and not a copy of the name, so the sales point is read when the figures are. The
  // settings must therefore outlive the dialog.
  const DrawerInfo* drawer = &ports.settings().drawer;
  // The range is captured by value and stays the same for the dialog's whole life, while the
  // employee can differ from one read to the next.
  v.figures = [reports, textTemplate, drawer, from, to](
                  std::optional<QString> employee) -> QCoro::Task<std::optional<VoidReportFigures>> {
    try {
      const QString point = SharedDB::instance().read(QStringLiteral("apid")).value_or(QString());
      // Thrown inside the try block on purpose of the shared exit: a terminal without a sales
      // point is logged and answered with nullopt just like a failed request.
      if (point.isEmpty()) throw std::runtime_error("no sales point is chosen on this terminal");
      const std::optional<Json> answer = co_await reports->getReports(VoidReportQueries::queries(point, employee, from, to));
      // The venue's name is the sales point this terminal signed in to.
      VoidReportFigures figures{VoidReportQueries::read(answer, drawer->salesPoint), QString()};
      // Waited for inside the same try block, so a template that fails to load also gives up the
      // figures already read.
      if (textTemplate) figures.textTemplate = co_await textTemplate();
      co_return figures;
    } catch (const std::exception& error) {
      qCWarning(lcDisplayReports) << "QuendaReportsBloc VoidReports:" << error.what();
    }
    co_return std::nullopt;
  };
  return v;
}

}  // namespace

// Returns false when there is no window to show the dialog in or the window does not take it; the
// caller has to tell the user.
bool showFirstShiftReport(ScreenPorts& ports, std::function<MultiReportController::Services()> report) {
  // The lookup itself can be unset, and a lookup that is set can still return null, so both are
  // checked.
  KitDialogHost* host = ports.dialogHostLookup() ? ports.dialogHostLookup()() : nullptr;
  if (!host) return false;
  ShiftReportDialog::Services s;
  // This dialog gets a separate machine, so its state is not shared with an open end-of-day
  // screen.
  s.bloc = std::make_shared<ShiftReportBloc>(eodMachineServices(ports));
  s.report = std::move(report);
  s.now = [&ports] { return ports.clock().now(); };
  return host->raise(std::make_shared<ShiftReportDialog>(std::move(s)));
}

std::unique_ptr<QObject> quendaEodScreen(ScreenPorts& ports, const ReportsShellLinks& links) {
  QuendaEodController::Services s;
  ShiftReportBloc::Services machine = eodMachineServices(ports);
  // access and readOrder are copied out before the machine's services are moved into the bloc two
  // lines below; after the move they could no longer be relied on. The controller and its machine
  // thus work with the same rights and the same order read.
  s.access = machine.access;
  s.readOrder = machine.readOrder;
  s.bloc = std::make_shared<ShiftReportBloc>(std::move(machine));
  s.flows = links.eodFlows;
  // ports owns the pin port, so the shared pointer gets a deleter that does nothing. Its count
  // does not keep the port alive.
  s.accessPin = std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
  s.reprint = [&ports](QString orderId) -> QCoro::Task<> {
    ReceiptPaymentArgs r;
    r.orderId = std::move(orderId);
    r.isCopy = true;
    // The local share holds the receipt for the whole of the wait below.
    std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(r);
    co_await receipt->handle();
  };
  s.clockOut = [&ports](ReportQvndEntity shift) {
    // Asks for the machine in the device scope, the same scope clockOuts listens to below, so a
    // clock-out sent from this screen is also heard by it and its report printed.
    std::shared_ptr<ClockTimeBloc> clock = ports.machine<ClockTimeBloc>(ScreenPorts::Scope::device);
    clock->add(ClockTimeClockOut{shift});
  };
  s.clockOuts = [&ports](std::function<void(QString)> heard) {
    std::shared_ptr<ClockTimeBloc> clock;
    try {
      clock = ports.machine<ClockTimeBloc>(ScreenPorts::Scope::device);
    } catch (const std::exception& error) {
      // A terminal without the clock-time machine has no clock-outs to hear.
      qCWarning(lcDisplayReports) << "the end of day hears no clock-outs:" << error.what();
      // An empty subscription lets the controller be built as usual, only without automatic
      // prints.
      return Subscription();
    }
    return clock->onState([heard](const ClockTimeState& state) {
      // The machine reports all its states here; only the clocked-out status is passed on, with
      // the employee id that state carries.
      if (state.status == ClockTimeBlocStatus::clockedOut) heard(state.transactionEmployeeId);
    });
  };
  // One set of views is shared by the closed shift's report, the open shift's report and the multi
  // report, and lives as long as one of those functions does.
  std::shared_ptr<WaiterReportViews> waiterReports = makeWaiterReportViews(ports, links);
  // Takes the text key of the report, which is translated only when the message is shown. For the
  // void report the key is quendaEodVoidsReport, and its text fills the "report" place in the
  // message.
  const auto noWindow = [&ports](const char* report) {
    ports.showSnackBar(AppLocalizations::instance().format(QStringLiteral("quendaEodReportMissing"),
                                                           {{QStringLiteral("report"), eodRouteText(report)}}),
                       3000);
  };
  s.shiftReport = [waiterReports, noWindow](WorkShift shift) {
    if (!waiterReports->showEmployeeReport(shift.employee, shift.clockIn, shift.clockOut))
      noWindow("orderListHintsMultiReport");
  };
  // Passes the result back without a message of its own, because the controller logs a false and
  // shows the notice itself.
  s.openShiftReport = [waiterReports](WorkShift shift, QDateTime until, std::function<QCoro::Task<>()> closeShift) {
    return waiterReports->showOpenShiftReport(shift.employee, shift.clockIn, until, eodRouteText("quendaEodCloseShift"),
                                              std::move(closeShift));
  };
  s.printReport = [&ports, links](QString employeeId) { printEodWaiterReport(ports, links, std::move(employeeId)); };
  // links is copied into the function, since the reference given to quendaEodScreen() need not
  // last beyond that call.
  s.dayReport = [&ports, links, noWindow](QDateTime from, QDateTime to) {
    KitDialogHost* host = ports.dialogHostLookup() ? ports.dialogHostLookup()() : nullptr;
    // The dialog and its services are built only once a window is found; a missing window and a
    // refused dialog lead to the same message.
    if (!host || !host->raise(std::make_shared<SalesOverviewDialog>(dayReportServices(ports, links, from, to))))
      noWindow("quendaEodPrintDayReport");
  };
  s.voidReport = [&ports, links, noWindow](std::optional<QString> employeeId, QDateTime from, QDateTime to) {
    KitDialogHost* host = ports.dialogHostLookup() ? ports.dialogHostLookup()() : nullptr;
    if (!host || !host->raise(std::make_shared<VoidReportDialog>(voidReportServices(ports, links, employeeId, from, to))))
      noWindow("quendaEodVoidsReport");
  };
  s.multiReport = [waiterReports, noWindow](std::vector<SEmployee> employees, QDateTime from, QDateTime to) {
    if (!waiterReports->showPrintSeveral(std::move(employees), from, to)) noWindow("orderListHintsMultiReport");
  };
  Navigator* navigator = &ports.navigator();
  s.history = [navigator] { navigator->push(TransactionsRouteArgs{}); };
  s.back = [&ports] {
    // Leaving is a coroutine, but the button's call is not, so it runs as a guarded task. The task
    // holds only ports and does not need the controller, which may be destroyed on the way back.
    spawnGuarded([&ports]() -> QCoro::Task<> { co_await ports.popToTableService(); }, lcDisplayReports(),
                 QStringLiteral("QuendaEodScreen"), QStringLiteral("back"));
  };
  s.notice = [&ports](const QString& text) { ports.showSnackBar(text, 3000); };
  // Stores the lookup, not the window it finds now, so each dialog asks for the window that is
  // current when it opens.
  s.dialogHost = ports.dialogHostLookup();
  // The patterns and the language are fixed from here on; a changed setting shows at the next
  // opening of the screen.
  s.formats.datePattern = VenueDateTimeFormat::datePatternOf(ports.settings().dateFormat.dateFormat());
  s.formats.timePattern = VenueDateTimeFormat::timePatternOf(ports.settings().timeFormat.timeFormat());
  s.formats.locale = AppLocalizations::instance().language();
  s.formats.decimals = [](double v) { return DecimalExtension::correctDecimal(v); };
  s.formats.price = [](double v) { return DecimalExtension::correctWithMark(v); };
  s.version = BuildUtils::buildVersion();
  s.now = [&ports] { return ports.clock().now(); };
  auto controller = std::make_unique<QuendaEodController>(std::move(s));
  // Adds the first fetch. Nothing else in this function does, so without it the machine would be
  // left in the state it was made with.
  controller->retry();
  return controller;
}
