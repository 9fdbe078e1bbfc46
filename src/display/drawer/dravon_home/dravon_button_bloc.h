#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

#include "core/bloc/bloc.h"

struct LoadDravonButtons {};
// A drop: `target` is the tile that received it, `dropped` the one let go on it.
struct SwapButtonEvent {
  QString target;
  QString dropped;
};
using DravonButtonEvent = std::variant<LoadDravonButtons, SwapButtonEvent>;

struct DravonButtonState {
  enum class Status { initial, loaded };
  Status status = Status::initial;
  QStringList keys;  // in grid order
  bool dragEnabled = false;

  bool operator==(const DravonButtonState&) const = default;
};

// The home launcher's tile order and whether tiles may be dragged.
//
//   load:  initial -> loaded (stored order, employee tiles by the workplace, drag flag)
//   swap:  initial -> loaded (two keys exchanged, the whole list stored)
//
// The order is the device's, not the employee's. Lives for the run of the
// application (the device scope keeps it), so the order and the drag flag
// persist between visits to the home; each new grid loads them again.
class DravonButtonBloc : public Bloc<DravonButtonEvent, DravonButtonState> {
 public:
  struct Services {
    // The device's preference ("apid", "wpid").
    std::function<std::optional<QString>(const QString& key)> preference;
    // The stored list "dravon_buttons", none when absent.
    std::function<std::optional<QStringList>()> readList;
    std::function<QCoro::Task<>(QStringList)> writeList;
    // The workplace's "yorv.drag_drop" value, none when the row is absent.
    std::function<QCoro::Task<std::optional<QString>>()> dragSetting;
  };

  explicit DravonButtonBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("DravonButtonBloc"); }

 private:
  QCoro::Task<> onLoad(const LoadDravonButtons& event, Emit& emitter);
  QCoro::Task<> onSwap(const SwapButtonEvent& event, Emit& emitter);

  Services services_;
  // The list the next load starts from when nothing is stored yet.
  QStringList current_;
};
