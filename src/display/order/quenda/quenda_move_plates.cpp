/*
 * Turns the loaded order into a flat list of rows, and a drag between two of those rows into a
 * move event for the engine. refresh() builds the rows from the current state and modes, and
 * dropAt() passes those same rows to drop(), which translates row indexes into seats and places.
 * Two orderings meet here: a row's position counts lines as shown, while the event counts them as
 * they stand in state.tOrders. Row indexes mean something only against the rows last built.
 */
#include "display/order/quenda/quenda_move_plates.h"

#include <algorithm>

#include "core/clock.h"
#include "core/money/decimal_extension.h"
#include "display/order/quenda/quenda_line_list_rules.h"
#include "ui_kit/theme/role_palette.h"

namespace QuendaMovePlates {

namespace {

// The engine's own list of a seat: its main lines in the order it keeps
// them, which the list's sort by course and time does not show.
std::vector<TOrder> quendaPlateEngineSeat(const OrderLoaded& state, int seat) {
  // Lines with another parentid take up no index. A seat out of range gives an empty list, in
  // which drop() cannot find the held line and so sends nothing.
  std::vector<TOrder> lines;
  if (seat < 0 || seat >= state.seatLabels.size()) return lines;
  const QString& label = state.seatLabels.at(seat);
  for (const TOrder& line : state.tOrders)
    if (line.label == label && line.parentid == QLatin1String("0")) lines.push_back(line);
  return lines;
}

int quendaPlateIndexOf(const std::vector<TOrder>& lines, const QString& id) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<QuendaPlateRow> rows(const OrderLoaded& state, bool allSeatsTab,
                                 const QuendaOrderRules::Modes& modes, const QDateTime& now,
                                 const std::function<QString(double)>& price) {
  std::vector<QuendaPlateRow> built;
  for (const QuendaLineRules::Section& section : QuendaLineRules::sections(state, allSeatsTab)) {
    QuendaPlateRow header;
    header.kind = QuendaPlateKind::Header;
    header.seatIndex = section.seatIndex;
    // Each section keeps its header here, with a single seat too: it is
    // where a plate lands at the top of the seat.
    header.sectionTitle = QuendaLineRules::sectionHeader(section.label, 2);
    built.push_back(std::move(header));
    // An empty seat yields header, placeholder and drop zone, in that order; endsWithEmptySeat()
    // counts on the placeholder standing just before the zone.
    if (section.lines.empty()) {
      QuendaPlateRow empty;
      empty.kind = QuendaPlateKind::Placeholder;
      empty.seatIndex = section.seatIndex;
      built.push_back(std::move(empty));
    }
    // Read below at the same index as section.lines, so it must hold one entry per line in the
    // same order.
    const std::vector<QuendaLineRules::Entry> entries = QuendaLineRules::entries(section.lines);
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
      const TOrder& line = section.lines[i];
      QuendaPlateRow row;
      row.kind = QuendaPlateKind::Line;
      row.seatIndex = section.seatIndex;
      // The place as shown, not the index in state.tOrders; drop() gets from one to the other
      // through lineId.
      row.position = static_cast<int>(i);
      row.lineId = line.id;
      if (const auto& course = entries[i].header) {
        row.courseHeader = true;
        row.courseTitle = course->title;
        row.courseEnabled = course->enabled();
        row.courseAllFired = !course->hasUnfired;
        row.course = course->course;
        row.firePriority = course->firePriority();
      }
      // Compared by itemid, so picking one line colors other lines of the same item too.
      const bool selected = std::any_of(modes.selected.begin(), modes.selected.end(),
                                        [&](const TOrder& picked) { return picked.itemid == line.itemid; });
      row.background = RolePalette::steady(
          QuendaLineRules::lineColor(QuendaLineRules::lineState(line, now), selected, true),
          ThemeFamily::quenda);
      row.title = QuendaLineRules::title(line);
      row.priceText = price ? price(QuendaLineRules::lineAmount(line))
                            : DecimalExtension::correctWithMark(QuendaLineRules::lineAmount(line));
      row.statusText = line.quantity > 0 ? QuendaLineRules::statusPriority(line.print_priority) : QString();
      row.draggable = line.quantity > 0;
      row.dimmed = QuendaLineRules::dimmed(line, selected);
      row.struck = line.quantity <= 0;
      row.infoMode = modes.info;
      for (const QuendaLineRules::InfoModifier& modifier : QuendaLineRules::infoModifiers(line))
        row.infoModifiers << modifier.text;
      row.note = line.note;
      built.push_back(std::move(row));
    }
    QuendaPlateRow zone;
    zone.kind = QuendaPlateKind::DropZone;
    zone.seatIndex = section.seatIndex;
    // One past the last line: with lines at 0, 1 and 2 the zone has 3, which drop() reads as the
    // end of the seat.
    zone.position = static_cast<int>(section.lines.size());
    built.push_back(std::move(zone));
  }
  return built;
}

std::optional<OrderEventMovePlatesQuenda> drop(const OrderLoaded& state,
                                               const std::vector<QuendaPlateRow>& rows, int from, int to) {
  const int count = static_cast<int>(rows.size());
  if (from < 0 || from >= count || to < 0 || to >= count) return std::nullopt;
  const QuendaPlateRow& held = rows[static_cast<std::size_t>(from)];
  if (held.kind != QuendaPlateKind::Line || !held.draggable) return std::nullopt;
  const QuendaPlateRow& target = rows[static_cast<std::size_t>(to)];
  int position =
      target.kind == QuendaPlateKind::Line || target.kind == QuendaPlateKind::DropZone ? target.position : 0;
  const bool sameSeat = target.seatIndex == held.seatIndex;
  // Before itself or before its next neighbor is no move: a line at 2 let go at 2 or 3 stays where
  // it is. This also covers the last line dropped on its own seat's zone.
  if (sameSeat && (position == held.position || position == held.position + 1)) return std::nullopt;

  // The lines of the target seat as shown once the held line has left.
  QStringList shown;
  for (const QuendaPlateRow& row : rows)
    if (row.kind == QuendaPlateKind::Line && row.seatIndex == target.seatIndex) shown << row.lineId;
  if (sameSeat) {
    shown.removeAll(held.lineId);
    // Taking the held line out shifts the later ones up. With A B C D, moving A (0) before D (3)
    // gives 2, which is D's place in B C D.
    if (position > held.position) --position;
  }

  std::vector<TOrder> source = quendaPlateEngineSeat(state, held.seatIndex);
  const int sourceIndex = quendaPlateIndexOf(source, held.lineId);
  // The rows may be older than the state; a held line that has since left the seat ends the drop
  // here.
  if (sourceIndex < 0) return std::nullopt;
  std::vector<TOrder> into = sameSeat ? source : quendaPlateEngineSeat(state, target.seatIndex);
  // Keeps into in step with shown: both now describe the seat without the held line.
  if (sameSeat) into.erase(into.begin() + sourceIndex);

  OrderEventMovePlatesQuenda event{held.seatIndex, sourceIndex, target.seatIndex, 0};
  const int size = static_cast<int>(into.size());
  // At the top, or past the last line: the engine gives the seat's lowest course.
  if (position <= 0 || position >= shown.size()) {
    event.targetPosition = position <= 0 ? 0 : size;
    return event;
  }
  // Between two lines the engine gives the course of the line before the
  // place: the line just above as shown, or, when that one ends the
  // engine's list, the last of its course that does not.
  const int above = quendaPlateIndexOf(into, shown.at(position - 1));
  // A line above that is not in the engine's list has index -1, which makes this place 0.
  int place = above + 1;
  // Example: the engine holds A, B, C with courses 1, 2, 1, shown as A, C, B. A drop before B has
  // C above it, and C is last, so place would be 3, the end. The search back finds A with course 1
  // and gives place 1, right after A. With no other line of that course, the end stays.
  if (above >= 0 && place >= size) {
    for (int i = size - 2; i >= 0; --i) {
      if (into[static_cast<std::size_t>(i)].cooking_priority ==
          into[static_cast<std::size_t>(above)].cooking_priority) {
        place = i + 1;
        break;
      }
    }
  }
  event.targetPosition = std::clamp(place, 0, size);
  return event;
}

}  // namespace QuendaMovePlates

QuendaMovePlatesList::QuendaMovePlatesList(Services services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  // The service callbacks are called from here already, so whatever they reach must be ready
  // before the list is made.
  refresh();
}

void QuendaMovePlatesList::refresh() {
  const OrderLoaded* state = s_.loaded ? s_.loaded() : nullptr;
  const QuendaOrderRules::Modes modes = s_.modes ? s_.modes() : QuendaOrderRules::Modes{};
  // Built only while the list is shown.
  if (!state || !modes.movePlates) {
    // With no rows left, dropAt(), fireCourse() and cancelCourse() refuse any index that comes in
    // late.
    rows_.updateRecords({});
    emit rowsChanged();
    return;
  }
  const bool allSeatsTab = state->currentTab >= 0 && state->currentTab < state->seatLabels.size() &&
                           state->seatLabels.at(state->currentTab) == QLatin1String("center");
  // Read once, so the states of all lines are judged at the same moment.
  const QDateTime now = s_.clock ? s_.clock->now() : Clock::instance().now();
  rows_.updateRecords(QuendaMovePlates::rows(*state, allSeatsTab, modes, now, s_.formatPrice));
  emit rowsChanged();
}

bool QuendaMovePlatesList::endsWithEmptySeat() const {
  const auto& rows = rows_.records();
  // The final row is a section's drop zone, so the placeholder is looked for one before it. The
  // size check comes first because size() - 2 would wrap around on a shorter list.
  return rows.size() > 1 && rows[rows.size() - 2].kind == QuendaPlateKind::Placeholder;
}

bool QuendaMovePlatesList::dropAt(int from, int to) {
  const OrderLoaded* state = s_.loaded ? s_.loaded() : nullptr;
  if (!state || !s_.toOrder) return false;
  std::optional<OrderEventMovePlatesQuenda> event = QuendaMovePlates::drop(*state, rows_.records(), from, to);
  if (!event) return false;
  s_.toOrder(*event);
  return true;
}

void QuendaMovePlatesList::fireCourse(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.records().size()) || !s_.toOrder) return;
  const QuendaPlateRow& plate = rows_.records()[static_cast<std::size_t>(row)];
  // Firing needs an enabled course; cancelCourse() asks only for a course header and names the
  // course by the line under it.
  if (!plate.courseHeader || !plate.courseEnabled) return;
  s_.toOrder(OrderEventCourseFireTapped{plate.course, plate.firePriority});
}

void QuendaMovePlatesList::cancelCourse(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.records().size()) || !s_.toOrder) return;
  const QuendaPlateRow& plate = rows_.records()[static_cast<std::size_t>(row)];
  if (plate.courseHeader) s_.toOrder(OrderEventCourseChanged{plate.lineId, true});
}
