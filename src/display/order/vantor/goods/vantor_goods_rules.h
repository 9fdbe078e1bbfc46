#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "display/order/order_tile_rules.h"

// What the Vantor goods panel, its tiles, its search bar and the open item
// decide without drawing.
namespace VantorGoodsRules {

// The tiles of the menu row, the top level and the categories take the
// palette by their place in their row; it has this many colours.
constexpr int kPaletteSize = 14;
int paletteIndex(int position);

// The stop-list state from the row's deletion mark ("null" without a row)
// and the stock.
StopListEnum stopListState(const QString& mark, std::optional<int> stock);

struct TileFlags {
  bool isMenu = false;
  bool isCategory = false;
  bool isMenuEntry = false;
  bool isHome = false;
};

enum class TileTap {
  nothing,     // no seat yet, or the home tile
  menu,        // a group or menu entry: the menu moves there
  outOfStock,  // "You can't add this item\nOut of stock!"
  askPrice,    // an open price is asked before anything else
  weight,      // the weight entry adds the line
  modifiers,   // the modifier panel opens on a new line
  increment,   // one more of the last open line of the item on the seat
  add,
};
struct TileDecision {
  TileTap tap = TileTap::nothing;
  bool isMenu = false;      // for a menu tap
  bool isCategory = false;  // for a menu tap
  QString lineId;           // for an increment
  bool operator==(const TileDecision&) const = default;
};
// `fromSearch`: a search result, which neither refuses before the seat
// check nor stops without a seat. `priced`: the open price was given.
TileDecision tileTap(const SItem& item, const TileFlags& flags, bool hasSeatTab, bool hasModifiers,
                     const std::vector<TOrder>& seatLines, bool priced = false, bool fromSearch = false);

// The products among `items` whose name holds `text`, case aside; none for
// an empty text.
std::vector<SItem> searchResults(const std::vector<SItem>& items, const QString& text);
// The results' list: 60 a row up to nine rows, else 30 % of the window's width.
double searchListHeight(int results, double windowWidth);
// "$12.5" for 12.5, "$10.0" for 10.
QString searchPriceText(double price);

// The typed price as far as it reads as digits, one point with up to two
// digits, then one comma with up to two: "12.345" keeps "12.34".
QString customItemPrice(const QString& typed);

// The top-level strip: a page of four tiles, a dot a page.
int stripPages(int tiles);
// The page once the tile at `position` came into view.
int stripPageOnView(int position, int page);

// The first top-level entry not named "main menu", which the panel opens by
// itself on its first load.
std::optional<SItem> firstMenu(const std::vector<SItem>& topMenuItems);
// A level of categories only opens its first category by itself.
std::optional<SItem> autoCategory(const std::vector<SItem>& bottomMenuItems, const std::vector<SItem>& items);

}  // namespace VantorGoodsRules
