#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_automated_point.h"
#include "data/models/t_workplace.h"

// The choice of this terminal's workplace after a login that named none:
// the account's workplaces grouped by sales point, numbered from 1 across
// all sales points, and the sign-in to the chosen one.
//
//   initial ──(opened)──> loading ──> completed ──(selection)──> completed
//                                         └──(log in)──> the sign-in verifies
//
// One instance lives as long as the application: the sales-point numbers of
// a later opening go on from where the last one left them.

struct SelectWorkplaceOpened {};
struct SelectWorkplaceMadeVisible {
  int position = 0;  // of the sales point, from 0
};
struct SelectWorkplaceChangedRadio {
  int number = 0;  // of the workplace, from 1
};
struct SelectSalesSelectedPoint {
  int salesRadio = 0;
};
struct SelectWorkplaceSelectedPoint {
  int number = 0;
};
using SelectWorkplaceEvent =
    std::variant<SelectWorkplaceOpened, SelectWorkplaceMadeVisible, SelectWorkplaceChangedRadio,
                 SelectSalesSelectedPoint, SelectWorkplaceSelectedPoint>;

// One sales point as the screen lists it.
struct SalesPointEntry {
  QString name;
  std::vector<QString> workplaces;
  std::vector<int> radioSelect;  // the workplaces' numbers, same order
  int salesRadio = 0;

  bool operator==(const SalesPointEntry&) const = default;
};

struct SelectWorkplaceState {
  enum class Status { initial, loading, completed };

  Status status = Status::initial;
  std::vector<SalesPointEntry> salesPoints;
  int radioSelect = 0;
  std::vector<int> isVisible;
  int salesRadioSelect = 0;
  bool isButtonOn = false;
  // The last failure's text; failureCount tells a new one from one shown before.
  std::optional<QString> failure;
  int failureCount = 0;

  bool operator==(const SelectWorkplaceState&) const = default;
};

class SelectWorkplaceBloc : public Bloc<SelectWorkplaceEvent, SelectWorkplaceState> {
 public:
  struct Services {
    // The back office's live workplaces by sales point and name.
    std::function<QCoro::Task<std::vector<TWorkplace>>()> workplaces;
    // The back office's live sales points by name.
    std::function<QCoro::Task<SAutomatedPoints>()> salesPoints;
    // The workplace's token, or a text holding "error" when refused.
    std::function<QCoro::Task<QString>(QString workplaceId)> authWorkplace;
    // Hands the sign-in back to the terminal sign-in, which verifies it.
    std::function<void()> verified;
  };

  explicit SelectWorkplaceBloc(Services services, QObject* parent = nullptr);

  // The workplace ids in display order (number n at n - 1).
  const std::vector<QString>& workplaceIds() const { return workplaceIds_; }

 private:
  using Status = SelectWorkplaceState::Status;

  QCoro::Task<> onOpened(const SelectWorkplaceOpened& event, Emit& emitter);
  QCoro::Task<> onMadeVisible(const SelectWorkplaceMadeVisible& event, Emit& emitter);
  QCoro::Task<> onChangedRadio(const SelectWorkplaceChangedRadio& event, Emit& emitter);
  QCoro::Task<> onSalesSelected(const SelectSalesSelectedPoint& event, Emit& emitter);
  QCoro::Task<> onSelectedPoint(const SelectWorkplaceSelectedPoint& event, Emit& emitter);
  void emitSelection(Emit& emitter);
  void emitFailure(Emit& emitter, const QString& text);

  Services services_;
  std::vector<SalesPointEntry> salesPoints_;
  std::vector<int> isVisible_;
  std::vector<QString> workplaceIds_;
  std::vector<QString> salesPointIds_;
  int radioSelect_ = 1;
  int salesRadio_ = 1;
};
