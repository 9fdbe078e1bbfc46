/*
 * Holds the order of the home tiles and carries out loads and swaps. A load takes the stored list,
 * or stores the current one if there is none, then fits it to the workplace and reads the drag
 * setting. A swap exchanges two keys in that fitted list and stores the result. Both emit the
 * initial state before the loaded one, so listeners see the grid cleared and filled again.
 */
#include "display/drawer/dravon_home/dravon_button_bloc.h"

#include "core/async/guarded.h"
#include "display/drawer/dravon_home/dravon_home_tiles.h"
#include "display/drawer/drawer_logging.h"

namespace {

bool dravonHasText(const std::optional<QString>& value) {
  return value && !value->isEmpty();
}

}  // namespace

DravonButtonBloc::DravonButtonBloc(Services services, QObject* parent)
    : Bloc(DravonButtonState{}, parent),
      services_(std::move(services)),
      current_(DravonHomeTiles::dravonMainButtonsList()) {
  on<LoadDravonButtons>(&DravonButtonBloc::onLoad, sequential());
  on<SwapButtonEvent>(&DravonButtonBloc::onSwap, sequential());
}

QCoro::Task<> DravonButtonBloc::onLoad(const LoadDravonButtons&, Emit& emitter) {
  emitter(DravonButtonState{});
  // The copy lives in the coroutine's frame, so the hooks stay valid across the awaits.
  const Services s = services_;
  const bool atWorkplace = s.preference && (dravonHasText(s.preference(QStringLiteral("apid"))) ||
                                            dravonHasText(s.preference(QStringLiteral("wpid"))));
  const std::optional<QStringList> stored = s.readList ? s.readList() : std::nullopt;
  QStringList list = current_;
  if (stored) {
    list = *stored;
  } else if (s.writeList) {
    co_await s.writeList(list);
    // After each await the emitter is asked again before `current_` is touched or a state is
    // emitted.
    if (!emitter.isActive()) co_return;
  }
  current_ = list;
  // The employee tiles follow the workplace on every load but are not stored.
  const QStringList shown = DravonHomeTiles::shownOrder(list, atWorkplace);
  std::optional<QString> drag;
  if (s.dragSetting) drag = co_await s.dragSetting();
  if (!emitter.isActive()) co_return;
  // Later swaps work on the order as shown, so their keys are looked up in the same list the grid
  // displays.
  current_ = shown;
  // Dragging is on only for the exact value "1"; an absent row turns it off.
  emitter(DravonButtonState{DravonButtonState::Status::loaded, shown, drag && *drag == QStringLiteral("1")});
}

QCoro::Task<> DravonButtonBloc::onSwap(const SwapButtonEvent& event, Emit& emitter) {
  // Read before the initial state goes out, because that state resets `dragEnabled` to false.
  const DravonButtonState before = emitter.state();
  const std::optional<QStringList> next = DravonHomeTiles::swapped(current_, event.target, event.dropped);
  if (!next) co_return;
  current_ = *next;
  emitter(DravonButtonState{});
  emitter(DravonButtonState{DravonButtonState::Status::loaded, *next, before.dragEnabled});
  if (!services_.writeList) co_return;
  // Started, not awaited: the grid shows the new order at once.
  spawnGuarded([write = services_.writeList, list = *next] { return write(list); }, lcDisplayDrawer(),
               QStringLiteral("DravonButtonBloc"), QStringLiteral("swap"));
}
