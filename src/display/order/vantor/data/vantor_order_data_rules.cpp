/*
 * Turns order lines and seat labels into the texts, rows and decisions that an order panel and its
 * header show, keeping no order state between calls. panelRows joins the smaller functions: it
 * takes each seat's head from seatHead, then fills a row per main line through lineShade,
 * lineHeader, modifierRows, discountText and sentText. A seat is known by its index in the label
 * list, and the map of lines is keyed by that same index, so both must come from the same state.
 * seatsOfLines builds such a pair from a flat list.
 */
#include "display/order/vantor/data/vantor_order_data_rules.h"

#include <QRegularExpression>

#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/seat_tabs.h"

namespace VantorOrderDataRules {

namespace {

QString vantorDataText(const char16_t* key, const QVariantMap& args = {}) {
  return AppLocalizations::instance().format(QString::fromUtf16(key), args);
}

bool vantorDataOpenLine(const TOrder& line) {
  return line.printed == 0 && !line.isDisabled;
}

}  // namespace

QString seatHead(const QString& label) {
  if (label == SeatTabs::kCenter) return vantorDataText(u"vantorDataShare");
  return vantorDataText(u"vantorDataSeat", {{QStringLiteral("label"), label}});
}

// The first match wins, so the order of the tests is the priority: a line both sent and disabled
// is shaded as sent.
LineShade lineShade(const TOrder& line, bool selected) {
  if (selected) return LineShade::selected;
  if (line.printed != 0) return LineShade::sent;
  if (line.isDisabled) return LineShade::disabled;
  return LineShade::plain;
}

// At a price of 3.5, a quantity of 2 gives a unit price of 3.5 and a total of 7; a quantity of 1
// leaves unitPrice empty, as the total already says it. A voided line keeps all three texts empty
// and does not call formatPrice.
LineHeader lineHeader(const TOrder& line, const std::function<QString(double)>& formatPrice) {
  LineHeader header;
  // A part of a unit is still on the order: only nothing left is a void.
  header.voided = line.quantity <= 0;
  header.struck = header.voided;
  if (!header.voided) {
    header.badge = DecimalExtension::formatQuantityInt(line.quantity);
    if (line.quantity != 1) header.unitPrice = formatPrice(line.price);
    header.total = formatPrice(DecimalExtension::correct(line.price * line.quantity));
  }
  return header;
}

// The parent line's quantity does not enter the amount: a modifier at 0.5 with its own quantity of
// 2 gives 1.
std::vector<ModifierRow> modifierRows(const TOrder& line, const std::function<QString(double)>& formatPrice) {
  std::vector<ModifierRow> rows;
  rows.reserve(line.modifiers.size());
  for (const TOrder& modifier : line.modifiers) {
    rows.push_back(
        {DecimalExtension::formatQuantityInt(modifier.quantity) + QStringLiteral("x ") + modifier.name,
         formatPrice(DecimalExtension::correct(modifier.price * modifier.quantity))});
  }
  return rows;
}

QString discountText(const TOrder& line, const std::function<QString(double)>& formatPrice) {
  if (!(line.discountsum > 0)) return {};
  return QStringLiteral("- ") + formatPrice(line.discountsum);
}

QString sentText(const TOrder& line) {
  if (line.printed == 0) return {};
  const int blank = line.dt.lastIndexOf(QLatin1Char(' '));
  const QString time = line.dt.mid(blank + 1);
  // "18:42:07" shows as "18:42"; a time without its seconds is not cut to nothing.
  if (time.size() <= 3) return {};
  return vantorDataText(u"vantorDataSent", {{QStringLiteral("time"), time.left(time.size() - 3)}});
}

// One label stands for the shared seat, so three labels give 2 guests; an empty list gives 1, not
// -1.
int guestCount(const QStringList& labels) {
  if (labels.size() <= 1) return 1;
  return static_cast<int>(labels.size()) - 1;
}

GuestsChange guestsChange(const QStringList& labels, const std::map<int, std::vector<TOrder>>& tabs,
                          const QString& entered) {
  GuestsChange change;
  const QString text = entered.trimmed();
  bool ok = false;
  const int wanted = text.toInt(&ok);
  // An entry that is no whole number, or too big for an int, returns the default change, which
  // does nothing.
  if (text.isEmpty() || !ok) return change;
  const int seats = static_cast<int>(labels.size()) - (labels.contains(SeatTabs::kCenter) ? 1 : 0);
  if (seats < wanted) {
    change.addTabs = wanted - seats;
    return change;
  }
  if (wanted >= seats) return change;
  // The 1 is the shared seat, which stays. With it and seats 1 to 4 there are 5 labels, so an
  // entry of 2 gives 5 - 2 - 1 = 2 seats to remove.
  const int needed = static_cast<int>(labels.size()) - wanted - 1;
  // Walking down from the last tab gives the highest index first, so each removal leaves the lower
  // indexes still waiting in the list valid.
  for (int index = static_cast<int>(labels.size()) - 1; index >= 0; --index) {
    if (static_cast<int>(change.removeTabs.size()) >= needed) break;
    if (labels.at(index) == SeatTabs::kCenter) continue;
    // A tab missing from the map counts as empty. Any line at all keeps its seat, even a sent or
    // disabled one.
    const auto lines = tabs.find(index);
    if (lines != tabs.end() && !lines->second.empty()) continue;
    change.removeTabs.push_back(index);
  }
  // All or nothing: if 2 of 5 labels should go but a single seat is empty, 5 - 1 = 4 is not 2 + 1,
  // so the partial list is dropped.
  if (static_cast<int>(labels.size()) - static_cast<int>(change.removeTabs.size()) != wanted + 1) {
    change.removeTabs.clear();
    change.noEmptySeats = true;
  }
  return change;
}

QString diningOption(DOrderType type) {
  QString text = DOrderTypes::key(type);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

std::optional<QString> waiterName(const std::vector<SEmployee>& employees, const QString& employeeId) {
  for (const SEmployee& employee : employees) {
    if (employee.id == employeeId) return employee.fio;
  }
  return std::nullopt;
}

QString phoneDigits(const QString& typed) {
  static const QRegularExpression others(QStringLiteral("[^0-9+]"));
  QString text = typed;
  return text.remove(others);
}

bool hasUnsavedLines(const std::map<int, std::vector<TOrder>>& tabs) {
  for (const auto& [tab, lines] : tabs) {
    for (const TOrder& line : lines) {
      if (vantorDataOpenLine(line)) return true;
    }
  }
  return false;
}

LeaveTo leaveTo(int pagesOnStack) {
  return pagesOnStack < 4 ? LeaveTo::vantorMenu : LeaveTo::back;
}

}  // namespace VantorOrderDataRules

namespace VantorOrderDataRules {

std::vector<VantorOrderPanelRow> panelRows(const QStringList& seatLabels,
                                           const std::map<int, std::vector<TOrder>>& tabOrders,
                                           int currentTab,
                                           const std::function<bool(const QString& lineId)>& selected,
                                           const std::function<QString(double)>& formatPrice,
                                           bool withAddSeat) {
  std::vector<VantorOrderPanelRow> rows;
  size_t lineCount = 0;
  for (const auto& [tab, lines] : tabOrders) lineCount += lines.size();
  // An upper bound, so the vector does not reallocate while it fills: 3 seats with 5 lines reserve
  // 5 for the lines, 6 for heads and empty notes and 1 for the add row.
  rows.reserve(lineCount + 2 * static_cast<size_t>(seatLabels.size()) + 1);
  for (int tab = 0; tab < seatLabels.size(); ++tab) {
    const bool current = tab == currentTab;
    VantorOrderPanelRow head;
    head.kind = VantorOrderPanelRow::head;
    head.tab = tab;
    head.framed = current;
    head.frameEnds = current;
    head.title = seatHead(seatLabels.at(tab));
    rows.push_back(std::move(head));
    const size_t first = rows.size();
    const auto lines = tabOrders.find(tab);
    if (lines != tabOrders.end()) {
      // The position is the index in the seat's full list, so it still fits tabOrders where
      // skipped modifier lines leave gaps.
      for (size_t position = 0; position < lines->second.size(); ++position) {
        const TOrder& line = lines->second[position];
        // A modifier line is drawn under its line.
        if (line.parentid != QLatin1String("0")) continue;
        VantorOrderPanelRow row;
        row.kind = VantorOrderPanelRow::line;
        row.tab = tab;
        row.position = static_cast<int>(position);
        row.framed = current;
        row.lineId = line.id;
        row.title = line.name;
        row.shade = static_cast<int>(lineShade(line, selected && selected(line.id)));
        const LineHeader header = lineHeader(line, formatPrice);
        row.badge = header.badge;
        row.struck = header.struck;
        row.voided = header.voided;
        row.unitPrice = header.unitPrice;
        row.total = header.total;
        for (const ModifierRow& modifier : modifierRows(line, formatPrice)) {
          row.modifierTexts << modifier.text;
          row.modifierAmounts << modifier.amount;
        }
        row.discount = discountText(line, formatPrice);
        row.note = line.note;
        row.sent = sentText(line);
        rows.push_back(std::move(row));
      }
    }
    // Tests the rows added, not the lines found: a seat holding nothing but modifier lines gets
    // the note too.
    if (rows.size() == first) {
      VantorOrderPanelRow none;
      none.kind = VantorOrderPanelRow::empty;
      none.tab = tab;
      none.framed = current;
      none.title = AppLocalizations::instance().text(u"orderOrderScreenOrderGoodsNoItems");
      rows.push_back(std::move(none));
    }
    // At least one row follows the head by now, so the frame closes on the last line or the note.
    if (current) rows.back().frameEnds = true;
  }
  if (withAddSeat) {
    VantorOrderPanelRow add;
    add.kind = VantorOrderPanelRow::addSeat;
    add.title = AppLocalizations::instance().text(u"vantorDataAddSeat");
    rows.push_back(std::move(add));
  }
  return rows;
}

// Writes the flag on every row, so marks from an earlier call are cleared as well.
void markKept(std::vector<VantorOrderPanelRow>& rows, const QSet<QString>& keptLineIds) {
  for (VantorOrderPanelRow& row : rows)
    row.kept = row.kind == VantorOrderPanelRow::line && keptLineIds.contains(row.lineId);
}

std::pair<QStringList, std::map<int, std::vector<TOrder>>> seatsOfLines(const std::vector<TOrder>& lines) {
  const auto labelOf = [](const TOrder& line) {
    return line.label.isEmpty() ? SeatTabs::kCenter : line.label;
  };
  QStringList labels;
  for (const TOrder& line : lines) {
    if (line.mark_deleted == 0 && !labels.contains(labelOf(line))) labels << labelOf(line);
  }
  labels = SeatTabs::ordered(labels);
  std::map<int, std::vector<TOrder>> tabs;
  for (int tab = 0; tab < labels.size(); ++tab) tabs[tab] = {};
  for (const TOrder& line : lines) {
    // Relies on SeatTabs::ordered keeping every label it is given; a label it dropped would put
    // its lines under the key -1.
    if (line.mark_deleted == 0) tabs[static_cast<int>(labels.indexOf(labelOf(line)))].push_back(line);
  }
  return {labels, tabs};
}

}  // namespace VantorOrderDataRules
