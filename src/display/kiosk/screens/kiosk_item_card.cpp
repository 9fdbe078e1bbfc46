/*
 * Holds one product's choices while its card is open and hands the result to the kiosk's bloc.
 * Quantity, note and picked offers change here at once, while modifier taps go to the bloc as
 * events and come back as a state that onState() takes over. rebuild() then turns groups_, chosen_
 * and picks_ into the rows the view shows. add() and back() end the exchange: sent_ is set before
 * the closing events go out, and from then on tile taps and a second ending send nothing more.
 */
#include "display/kiosk/screens/kiosk_item_card.h"

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "display/kiosk/screens/kiosk_panel_rules.h"

namespace {

// The literal word "null" counts as no text, just like an empty string, so neither ends up on the
// card.
bool kioskCardShowsText(const QString& text) {
  return !text.isEmpty() && text != QLatin1String("null");
}

}  // namespace

// chosen_ is given an empty list when the card brings none, and onState() replaces it only with a
// non-null one, so the other methods dereference it without a check. groups_ may stay null.
KioskItemCard::KioskItemCard(Services services, const KioskItemModifiersSelectRequiredState& card,
                             QObject* parent)
    : KitOverlayDialog(parent),
      s_(std::move(services)),
      item_(card.item),
      line_(card.tOrder),
      groups_(card.groupedModifiers),
      chosen_(card.selectedModifiers ? card.selectedModifiers : std::make_shared<std::vector<TOrder>>()) {
  // The plain card edits a line without offers; the modifier card offers
  // what it is given, whatever the price, also while it edits.
  if (hasGroups())
    offered_ = card.recommendedItems;
  else if (!line_)
    offered_ = KioskPanelRules::positivePriced(card.recommendedItems);
  if (line_) {
    // The line's quantity is cut to a whole number and raised to at least 1: 2.0 gives 2, 0.5
    // gives 0 and then 1. add() repeats this rounding for its comparison.
    quantity_ = std::max(1, static_cast<int>(line_->quantity));
    note_ = line_->note;
  }
  // The stock a line may take: the menu's record of the item, less the
  // order's other lines of it.
  std::optional<SItem> stocked = item_;
  if (line_ && s_.bloc && s_.bloc->allItems) {
    const auto found = std::find_if(s_.bloc->allItems->begin(), s_.bloc->allItems->end(),
                                    [&](const SItem& i) { return i.id == line_->itemid; });
    if (found != s_.bloc->allItems->end()) stocked = *found;
  }
  // Worked out once, when the card opens. Without a bloc, or without any record of the item,
  // limit_ stays empty.
  if (stocked && s_.bloc) limit_ = KioskPanelRules::stockLimit(*stocked, s_.bloc->tOrders, line_);
  if (s_.bloc) watching_ = s_.bloc->onState([this](const KioskMenuState& state) { onState(state); });
  rebuild();
}

KioskItemCard::~KioskItemCard() = default;

QUrl KioskItemCard::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskItemCardView.qml"));
}

// A plain edit shows the name stored in the order line; a new item, or an edit with modifier
// groups, shows the menu's name. The line's name also serves when an edit comes without a menu
// item.
QString KioskItemCard::name() const {
  if (line_ && (!hasGroups() || !item_)) return line_->name;
  return item_ ? item_->name : QString();
}

QString KioskItemCard::price() const {
  const double value = line_ && (!hasGroups() || !item_) ? line_->price : item_ ? item_->price : 0;
  // The plain card leaves a free product's price out; the modifier card
  // always shows it.
  if (!hasGroups() && value <= 0) return QString();
  return formatted(value);
}

// Empty while a line is edited on the plain card, even if the menu has a description for the item.
QString KioskItemCard::description() const {
  if ((line_ && !hasGroups()) || !item_ || !kioskCardShowsText(item_->description)) return QString();
  return item_->description;
}

QString KioskItemCard::picture() const {
  const std::optional<QString>& address = line_ && (!hasGroups() || !item_) ? line_->picture : item_->picture;
  return address.value_or(QString()).trimmed();
}

bool KioskItemCard::canMore() const {
  return KioskPanelRules::mayAddOne(limit_, quantity_);
}

// A product without groups has nothing to meet and counts as met.
bool KioskItemCard::allMet() const {
  return !groups_ || !KioskPanelRules::firstShortGroup(*groups_, *chosen_);
}

int KioskItemCard::requiredTotal() const {
  return groups_ ? KioskPanelRules::requiredTotal(*groups_, *chosen_) : 0;
}

// Restarts the session's idle time. The handlers call it before their own checks, so a refused
// tap, such as minus at quantity 1, still counts as the customer being there.
void KioskItemCard::touched() {
  if (s_.bloc) s_.bloc->startSessionTimer();
}

void KioskItemCard::less() {
  touched();
  if (!canLess()) return;
  --quantity_;
  emit choiceChanged();
}

void KioskItemCard::more() {
  touched();
  if (!canMore()) return;
  ++quantity_;
  emit choiceChanged();
}

// The filtered text is returned even when the note stays the same. If the filter drops the one
// character just typed, kept equals note_ and no signal goes out, so the return value is how the
// caller learns to take that character back.
QString KioskItemCard::editNote(const QString& typed) {
  touched();
  const QString kept = KioskPanelRules::filterNote(typed);
  if (kept != note_) {
    note_ = kept;
    emit choiceChanged();
  }
  return kept;
}

// Toggles the offer. Picks are kept by product id, not by row, and rebuild() looks the ids up
// again to mark the rows.
void KioskItemCard::pickOffer(int row) {
  touched();
  if (row < 0 || row >= static_cast<int>(offered_.size())) return;
  const QString& id = offered_[static_cast<size_t>(row)].id;
  const auto found = std::find(picks_.begin(), picks_.end(), id);
  if (found != picks_.end())
    picks_.erase(found);
  else
    picks_.push_back(id);
  rebuild();
}

std::vector<SItem> KioskItemCard::pickedOffers() const {
  return KioskPanelRules::picked(offered_, picks_);
}

// The pointer leads into the list held by groups_ and is good until onState() puts another list
// there, so use it at once or copy the modifier, as sendTile() does.
const SModifier* KioskItemCard::modifierAt(int group, int tile) const {
  if (!groups_ || group < 0 || group >= static_cast<int>(groups_->size())) return nullptr;
  const std::vector<SModifier>& list = (*groups_)[static_cast<size_t>(group)].second;
  if (tile < 0 || tile >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(tile)];
}

// Leaves chosen_ alone: the bloc works out the new selection and answers with
// KioskModifiersOrderChangedState. The line and item travel along.
void KioskItemCard::sendTile(int group, int tile, ModifiersOrderChangeType type) {
  touched();
  const SModifier* modifier = modifierAt(group, tile);
  if (!modifier || !s_.bloc || sent_) return;
  KioskModifiersOrderChangeEvent change;
  change.selectedModifiers = chosen_;
  change.modifier = *modifier;
  change.type = type;
  change.tOrder = line_;
  change.groupedModifiers = groups_ ? groups_ : std::make_shared<GroupedModifiers>();
  change.item = item_;
  s_.bloc->add(change);
}

// The tile's body is a switch: a count above 0 removes the modifier, a count of 0 creates it.
// Changing the count by one is left to tileMore() and tileLess().
void KioskItemCard::tapTile(int group, int tile) {
  const SModifier* modifier = modifierAt(group, tile);
  if (!modifier) return;
  const bool chosen = KioskPanelRules::modifierCount(*modifier, *chosen_) > 0;
  sendTile(group, tile, chosen ? ModifiersOrderChangeType::remove : ModifiersOrderChangeType::create);
}

void KioskItemCard::tileMore(int group, int tile) {
  sendTile(group, tile, ModifiersOrderChangeType::increase);
}

void KioskItemCard::tileLess(int group, int tile) {
  sendTile(group, tile, ModifiersOrderChangeType::decrease);
}

// A group short of its minimum ends the call before sent_ is set, so the customer can complete it
// and try again.
int KioskItemCard::add() {
  touched();
  if (!isOpen() || sent_ || !s_.bloc) return -1;
  if (groups_) {
    if (const std::optional<int> shortGroup = KioskPanelRules::firstShortGroup(*groups_, *chosen_))
      return *shortGroup;
  }
  sent_ = true;
  if (!line_) {
    if (!item_) return -1;
    KioskItemSelectEvent select;
    select.item = *item_;
    select.modifiers = *chosen_;
    select.recommendedItems = pickedOffers();
    if (hasGroups()) select.isModifiersSelected = true;
    select.note = note_;
    select.count = quantity_;
    select.addDirectly = true;
    s_.bloc->add(select);
  } else {
    // Rounded as in the constructor, so a quantity the customer left alone compares equal and
    // sends no change event.
    const int before = std::max(1, static_cast<int>(line_->quantity));
    if (quantity_ != before) {
      KioskOrderChangeEvent change;
      change.tOrders = s_.bloc->tOrders;
      change.tOrder = line_;
      // The type gives the direction while quantity carries the final number, not the difference:
      // going from 2 to 5 sends increase with 5.
      change.type = before < quantity_ ? OrderChangeType::increase : OrderChangeType::decrease;
      change.quantity = quantity_;
      change.note = note_;
      s_.bloc->add(change);
    }
    // The line goes back carrying the chosen quantity, so that it never
    // undoes the change above, with what was picked to go with it.
    KioskModifiersSelectCancelEvent done;
    TOrder edited = *line_;
    edited.quantity = quantity_;
    edited.note = hasGroups() ? note_.trimmed() : note_;
    // The plain card leaves the line's own modifiers as they were, since it shows no tiles to
    // change them with.
    if (hasGroups()) edited.modifiers = *chosen_;
    done.tOrder = edited;
    done.note = edited.note;
    done.recommendedItems = pickedOffers();
    s_.bloc->add(done);
  }
  close();
  return -1;
}

// After add() has sent its events, sent_ keeps this from following them with a cancel; the card
// then just closes.
void KioskItemCard::back() {
  if (!isOpen()) return;
  if (s_.bloc && !sent_) {
    sent_ = true;
    // The machine waits for the card: an edited line goes back as it was.
    KioskModifiersSelectCancelEvent cancel;
    cancel.tOrder = line_;
    if (line_) cancel.note = line_->note;
    s_.bloc->add(cancel);
  }
  close();
}

void KioskItemCard::onState(const KioskMenuState& state) {
  if (const auto* changed = state.as<KioskModifiersOrderChangedState>()) {
    // A null list in the state means keeping the present one, which also keeps chosen_ non-null.
    if (changed->selectedModifiers) chosen_ = changed->selectedModifiers;
    if (changed->groupedModifiers) groups_ = changed->groupedModifiers;
    rebuild();
    emit choiceChanged();
  } else if (state.is<KioskMenuInitialState>() || state.is<KioskMenuFailureState>()) {
    // The session ended under the card.
    close();
  }
}

QString KioskItemCard::formatted(double value) const {
  return s_.formatPrice ? s_.formatPrice(value) : QString::number(value, 'f', 2);
}

// Rebuilds the three row lists from scratch. Tiles of all groups share one flat list, so a tile
// carries its group and slot, the two numbers that modifierAt() takes back when it is tapped.
void KioskItemCard::rebuild() {
  std::vector<KioskOfferRow> offers;
  for (const SItem& offer : offered_) {
    KioskOfferRow row;
    row.name = offer.name;
    row.price = formatted(offer.price);
    row.picture = offer.picture.value_or(QString()).trimmed();
    row.chosen = std::find(picks_.begin(), picks_.end(), offer.id) != picks_.end();
    offers.push_back(std::move(row));
  }
  offerRows_.setRecords(std::move(offers));
  std::vector<KioskGroupRow> groups;
  std::vector<KioskTileRow> tiles;
  if (groups_) {
    const QString word = AppLocalizations::instance().text(u"kioskMessagesRequiredWord");
    for (const auto& [groupName, list] : *groups_) {
      const KioskPanelRules::KioskGroupHeader header =
          KioskPanelRules::groupHeader(groupName, list, *chosen_, word);
      KioskGroupRow row;
      row.title = header.title;
      row.required = header.required;
      row.unmet = header.unmet;
      row.hasMinimum = header.hasMinimum;
      for (const SModifier& modifier : list) {
        const KioskPanelRules::KioskModifierTile tile = KioskPanelRules::modifierTile(modifier, *chosen_);
        KioskTileRow shown;
        // The group's own row is pushed after its tiles, so the size at this point is the group's
        // index: 0 for the first, 1 for the second.
        shown.group = static_cast<int>(groups.size());
        // The distance from the start of the list is the tile's index, 2 for the third modifier.
        // This needs the loop to run by reference; a copy would have an unrelated address.
        shown.slot = static_cast<int>(&modifier - list.data());
        shown.name = modifier.name;
        shown.description = kioskCardShowsText(modifier.description) ? modifier.description : QString();
        shown.picture = kioskCardShowsText(modifier.picture) ? modifier.picture : QString();
        shown.price = tile.price > 0 ? QStringLiteral("+ ") + formatted(tile.price) : QString();
        shown.count = static_cast<int>(tile.count);
        shown.counted = tile.counted;
        shown.dimmed = tile.dimmed;
        tiles.push_back(std::move(shown));
      }
      groups.push_back(std::move(row));
    }
  }
  groupRows_.setRecords(std::move(groups));
  tileRows_.setRecords(std::move(tiles));
}
