#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/json/json.h"
#include "data/models/d_change.h"
#include "domain/reports/shift_device_sums.h"
#include "domain/usecases/devices/get_local_fiscalization.h"

enum class CurrentStatusBlocStatus { initial, loading, completed, failed };

struct CurrentStatusState {
  CurrentStatusBlocStatus status = CurrentStatusBlocStatus::initial;
  // The open batch's totals per device (shiftDeviceSums).
  Json shiftDeviceSum = Json::array();
  bool isClosed = false;
  // A cash-register service is configured (its X and Z reports).
  bool isRemoteKassa = false;
  bool openDrawerEnabled = false;
  bool closeBatchButtonEnabled = false;
  QString unpaidCheckCount = QStringLiteral("0");
  // The closed card checks waiting for their tips.
  QString paidCheckCount = QStringLiteral("0");
  QString clockedInEmployess = QStringLiteral("0");
  QString clockedInEmployeId = QStringLiteral("0");
  std::optional<QString> error;
  // The load was asked for by a close-batch button: its dialog is due.
  bool closeBatchPressed = false;
};

struct CurrentStatusScreenLoadEvent {
  bool closeBatch = false;
};
struct CurrentStatusScreenOpenWork {
  bool reload = false;
};
struct CurrentStatusScreenCloseWork {};
// The close-batch dialog of the last load has been shown: later states
// carry no request, so they do not raise it again.
struct CurrentStatusCloseBatchShown {};
using CurrentStatusEvent = std::variant<CurrentStatusScreenLoadEvent, CurrentStatusScreenOpenWork,
                                        CurrentStatusScreenCloseWork, CurrentStatusCloseBatchShown>;

// The state of the shift: whether one is open, the open batch per payment
// device, the unpaid checks, the checks waiting for tips and the clocked-in
// employees; opening and closing the shift.
//
//   load:  loading -> completed (closed without a stored "changeid") | failed
//   open:  loading -> (reload) the load's states | (no reload) completed open | failed
//   close: loading -> completed closed | failed (the refusal's text; the shift stays open)
//
// One instance for the run: the reports, the order and table screens and
// the terminal flow send it events. Handlers run as their events come and
// may overlap. A closed-in-this-run flag, set by a load without a stored
// shift and by a close, cleared by an open, says the shift is closed while
// the preference still holds the closed shift's id.
class CurrentStatusBloc : public Bloc<CurrentStatusEvent, CurrentStatusState> {
 public:
  struct Services {
    std::function<std::optional<QString>()> employeeId;
    std::function<std::optional<QString>(const QString& key)> preference;
    std::function<QCoro::Task<>(QString key, QString value)> storePreference;
    // Whether any printer opens a cash drawer.
    std::function<QCoro::Task<bool>()> hasDrawerPrinters;
    std::function<QCoro::Task<std::optional<AppFiscalName>>()> defaultFiscal;
    // The ids of the default payment devices.
    std::function<QCoro::Task<std::vector<QString>>()> defaultDeviceIds;
    ReportQueries getReports;
    // The newest clock row of every employee: their states ("1" clocked in).
    std::function<QCoro::Task<std::vector<QString>>()> clockStates;
    // The open orders and the closed card checks waiting for tips of the
    // sales point's shift, for all employees.
    std::function<QCoro::Task<std::vector<int>>(QString pointId)> orderCounts;
    // "tip_use" is "1".
    std::function<bool()> tipsOn;
    // Opens a shift: the server's answer, the new row under "data".
    std::function<QCoro::Task<Json>(QString apId, QString employeeId, QString wpId)> createShift;
    // The shift whose id is the stored "changeid"; none without one.
    std::function<QCoro::Task<std::optional<DChange>>()> currentShift;
    // PUT "/update" of d_changes with the data; throws with the server's
    // text when it refuses.
    std::function<QCoro::Task<>(Json data)> closeShift;
  };

  explicit CurrentStatusBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("CurrentStatusBloc"); }

  // The data of the close request, in the order the server reads it.
  static Json closeShiftData(const std::optional<DChange>& shift);

 private:
  QCoro::Task<> onLoad(const CurrentStatusScreenLoadEvent& event, Emit& out);
  QCoro::Task<> onOpenWork(const CurrentStatusScreenOpenWork& event, Emit& out);
  QCoro::Task<> onCloseWork(const CurrentStatusScreenCloseWork& event, Emit& out);
  QCoro::Task<> onCloseBatchShown(const CurrentStatusCloseBatchShown& event, Emit& out);

  Services services_;
  std::shared_ptr<bool> closedInRun_ = std::make_shared<bool>(false);
};
