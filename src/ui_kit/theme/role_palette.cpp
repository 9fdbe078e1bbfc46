/*
 * Turns a colour role, an edition family and a brightness into one colour. The colours are written
 * as two lists: the shared colours of a role, and the few places where a family departs from them.
 * The first lookup folds both lists into a table indexed by role and family, and lookups from then
 * on are plain array reads. The list of text pairs names roles only, so a caller has to look up
 * both roles with the same family and brightness to get the colours that meet on screen.
 */
#include "ui_kit/theme/role_palette.h"

#include <array>

namespace {

// Rows are placed by their role, not by their position, so they need not follow the order of the
// enum: pastRecords stands right after entryAccent in the list but much later in ColorRole. Both
// colours are written out even when equal, since neither is derived from the other. The values
// read as alpha, red, green, blue: 0x80000000 is black at about half opacity, 0xFF000000 solid
// black. If a role had two rows, the later one would win in the table.
struct RolePaletteEntry {
  ColorRole role;
  QRgb light;
  QRgb dark;
};

// A row replaces light and dark together, so a family that differs in one brightness only must
// repeat the shared colour for the other.
struct RolePaletteOverride {
  ThemeFamily family;
  ColorRole role;
  QRgb light;
  QRgb dark;
};

// Every role's colour in the Velmar family, which the other families share
// unless they set their own below.
constexpr RolePaletteEntry kRolePaletteCommon[] = {
    {ColorRole::scrim, 0x80000000, 0x80000000},
    {ColorRole::emphasis, 0xFF1E63E9, 0xFF1E63E9},
    {ColorRole::confirm, 0xFFAED13A, 0xFFAED13A},
    {ColorRole::confirmDisabled, 0xFF98ADBF, 0xFF98ADBF},
    {ColorRole::onConfirmDisabled, 0xFF000000, 0xFF000000},
    {ColorRole::onConfirm, 0xFF000000, 0xFF000000},
    {ColorRole::onAction, 0xFFFFFFFF, 0xFFFFFFFF},
    {ColorRole::attention, 0xFFF99227, 0xFFF99227},
    {ColorRole::onAttention, 0xFF000000, 0xFF000000},
    {ColorRole::checked, 0xFF1976D2, 0xFF1976D2},
    {ColorRole::hairline, 0xFFEFF1F5, 0xFF2A3137},
    {ColorRole::errorText, 0xFFAD1457, 0xFFF06292},
    {ColorRole::bankMark, 0xFF00805F, 0xFF00805F},
    {ColorRole::primary, 0xFF2B63F3, 0xFF2B63F3},
    {ColorRole::unselected, 0xFFEFF1F5, 0xFFEFF1F5},
    {ColorRole::selected, 0xFF1A72DD, 0xFF1A72DD},
    {ColorRole::darkGround, 0xFF000000, 0xFF000000},
    {ColorRole::onDarkGround, 0xFFFFFFFF, 0xFFFFFFFF},
    {ColorRole::translucentPanel, 0x66808080, 0x66808080},
    {ColorRole::keyFace, 0xFFE4EEFB, 0xFFE4EEFB},
    {ColorRole::progress, 0xFF1976D2, 0xFF1976D2},
    {ColorRole::negative, 0xFFC62828, 0xFFC62828},
    {ColorRole::markIn, 0xFF3168F3, 0xFF3168F3},
    {ColorRole::markOut, 0xFF979797, 0xFF979797},
    {ColorRole::darkFrame, 0xFF1F2329, 0xFF1F2329},
    {ColorRole::danger, 0xFFD32F2F, 0xFFD32F2F},
    {ColorRole::positive, 0xFF2E7D32, 0xFF2E7D32},
    {ColorRole::warning, 0xFFFB8C00, 0xFFFB8C00},
    {ColorRole::special, 0xFF8E24AA, 0xFF8E24AA},
    {ColorRole::muted, 0xFF9DABB5, 0xFF9DABB5},
    {ColorRole::roomGround, 0xFF434242, 0xFF434242},
    {ColorRole::planTableFace, 0xFFD8D8D8, 0xFFD8D8D8},
    {ColorRole::planTableText, 0xFF343434, 0xFF343434},
    {ColorRole::captionShade, 0x33000000, 0x33000000},
    {ColorRole::planGrid, 0xFFACBEDB, 0xFFACBEDB},
    {ColorRole::planGridBorder, 0xFFC8D5E9, 0xFFC8D5E9},
    {ColorRole::cash, 0xFF55AA65, 0xFF55AA65},
    {ColorRole::card, 0xFF3A61EA, 0xFF3A61EA},
    {ColorRole::neutral, 0xFF9DABBD, 0xFF9DABBD},
    {ColorRole::divider, 0xFFBDBDBD, 0xFFBDBDBD},
    {ColorRole::due, 0xFFFFEB3B, 0xFFFFEB3B},
    {ColorRole::panelFrame, 0xFAF2F2F2, 0xFAF2F2F2},
    {ColorRole::fieldFill, 0xE1E4EEFB, 0xE1E4EEFB},
    {ColorRole::darkPanel, 0xFF242D40, 0xFF242D40},
    {ColorRole::darkPanelOpen, 0xFF2D3139, 0xFF2D3139},
    {ColorRole::switchActive, 0xFF8DB1F3, 0xFF8DB1F3},
    {ColorRole::darkMenu, 0xFF181C22, 0xFF181C22},
    {ColorRole::darkCard, 0xFF262832, 0xFF262832},
    {ColorRole::darkCardSelected, 0xFF38465F, 0xFF38465F},
    {ColorRole::badge, 0xFF7B5B3A, 0xFF7B5B3A},
    {ColorRole::closedBar, 0xFF3F4B3C, 0xFF3F4B3C},
    {ColorRole::lineSent, 0xFF836E39, 0xFF836E39},
    {ColorRole::lineDisabled, 0xFF6C3733, 0xFF6C3733},
    {ColorRole::linePlain, 0xFF252931, 0xFF252931},
    {ColorRole::switchOn, 0xFFA5CB5A, 0xFFA5CB5A},
    {ColorRole::switchOff, 0xFF9AACC0, 0xFF9AACC0},
    {ColorRole::info, 0xFF1976D2, 0xFF1976D2},
    {ColorRole::failure, 0xFFE36C44, 0xFFE36C44},
    {ColorRole::backdrop, 0xFFDEE7EC, 0xFFDEE7EC},
    {ColorRole::bar, 0xFF4A637C, 0xFF4A637C},
    {ColorRole::barDark, 0xFF293B4F, 0xFF293B4F},
    {ColorRole::panelButton, 0xFF79BAE8, 0xFF79BAE8},
    {ColorRole::active, 0xFFB5D056, 0xFFB5D056},
    {ColorRole::dimPanel, 0xFF4F6279, 0xFF4F6279},
    {ColorRole::dialogCard, 0xFFDFDFDF, 0xFFDFDFDF},
    {ColorRole::dialogCardButton, 0xFFC4C4C4, 0xFFC4C4C4},
    {ColorRole::onDialogCard, 0xFF000000, 0xFF000000},
    {ColorRole::dialogSheet, 0xFFFFFFFF, 0xFF101518},
    {ColorRole::dialogSheetPressed, 0xFFE7EBEE, 0xFF252C31},
    {ColorRole::dialogSheetLine, 0xFFC4CDD4, 0xFF414E58},
    {ColorRole::onDialogSheet, 0xFF2C343A, 0xFFDAE8F1},
    {ColorRole::fieldLabel, 0xFF4A637C, 0xFF4A637C},
    {ColorRole::barShadow, 0x33000000, 0x66000000},
    {ColorRole::catalogueStrip, 0xFF87B7E3, 0xFF87B7E3},
    {ColorRole::outgoing, 0xFF4CAF50, 0xFF4CAF50},
    {ColorRole::incoming, 0xFF448AFF, 0xFF448AFF},
    {ColorRole::hint, 0xFFBDBDBD, 0xFF757575},
    {ColorRole::frame, 0xFF9E9E9E, 0xFF9E9E9E},
    {ColorRole::sheet, 0xFFF2F2F2, 0xFFF2F2F2},
    {ColorRole::sheetButton, 0xFFE6E6E6, 0xFFE6E6E6},
    {ColorRole::sheetButtonPressed, 0xFFD9D9D9, 0xFFD9D9D9},
    {ColorRole::sheetDivider, 0xFFD1D1D6, 0xFFD1D1D6},
    {ColorRole::sheetCaption, 0xFF8A8A8E, 0xFF8A8A8E},
    {ColorRole::sheetFace, 0xFFFFFFFF, 0xFFFFFFFF},
    {ColorRole::destructive, 0xFFFF3B30, 0xFFFF3B30},
    {ColorRole::link, 0xFF007AFF, 0xFF007AFF},
    {ColorRole::grabHandle, 0xFFE5E5E5, 0xFFE5E5E5},
    {ColorRole::ink, 0xFF212121, 0xFF212121},
    {ColorRole::inkMuted, 0xFF616161, 0xFF616161},
    {ColorRole::darkKey, 0xFF616161, 0xFF616161},
    {ColorRole::keypadEdge, 0xFF999999, 0xFF999999},
    {ColorRole::placeholder, 0xFF999999, 0xFF999999},
    {ColorRole::entryFace, 0xFFF7F8FA, 0xFFF7F8FA},
    {ColorRole::entryText, 0xFF26292C, 0xFF26292C},
    {ColorRole::fieldEdge, 0xFFEFF1F5, 0xFFEFF1F5},
    {ColorRole::fieldText, 0xFF707070, 0xFF707070},
    {ColorRole::fieldHint, 0xFF9DABB5, 0xFF9DABB5},
    {ColorRole::fieldHintAccent, 0xFF3168F3, 0xFF3168F3},
    {ColorRole::fieldFrame, 0xFF4A637C, 0xFF4A637C},
    {ColorRole::entryAccent, 0xFF8EB0F2, 0xFF8EB0F2},
    {ColorRole::pastRecords, 0xFF64B5F6, 0xFF64B5F6},
    {ColorRole::cursor, 0xFF1976D2, 0xFF1976D2},
    {ColorRole::invalid, 0xFFC62828, 0xFFC62828},
    {ColorRole::invalidFace, 0xFFFCE5E7, 0xFFFCE5E7},
    {ColorRole::scrimLight, 0x66000000, 0x66000000},
    {ColorRole::chosenBand, 0x14000000, 0x14000000},
    {ColorRole::faintEdge, 0x1F000000, 0x1F000000},
    {ColorRole::thumbEdge, 0x1A000000, 0x1A000000},
    {ColorRole::trackOff, 0xFFE9E9EA, 0xFFE9E9EA},
    {ColorRole::alertError, 0xFFFF5252, 0xFFFF5252},
    {ColorRole::alertInfo, 0xFF40C4FF, 0xFF40C4FF},
    {ColorRole::alertWarning, 0xFFFFEB3B, 0xFFFFEB3B},
    {ColorRole::alertSuccess, 0xFF4CAF50, 0xFF4CAF50},
    {ColorRole::messageFace, 0xFF323232, 0xFF323232},
    {ColorRole::keyConfirm, 0xFF2E7D32, 0xFF2E7D32},
    {ColorRole::keyPressed, 0xFFD0D7E2, 0xFFD0D7E2},
    {ColorRole::splitLine, 0xFFDEE7EC, 0xFFDEE7EC},
    {ColorRole::spinnerGround, 0xFF080808, 0xFF080808},
    {ColorRole::spinnerFade, 0x00FFFFFF, 0x00FFFFFF},
    {ColorRole::statusOn, 0xFF2E7D32, 0xFF2E7D32},
    {ColorRole::statusOff, 0xFFC62828, 0xFFC62828},
    {ColorRole::paper, 0xFFFFFFFF, 0xFFFFFFFF},
    {ColorRole::onPaper, 0xFF000000, 0xFF000000},
    {ColorRole::disabledEdge, 0xFF808080, 0xFF808080},
    {ColorRole::scanFrame, 0xFF008000, 0xFF008000},
    {ColorRole::barrier, 0xFF000000, 0xFF000000},
    {ColorRole::restTab, 0xFFDEE6EB, 0xFFDEE6EB},
    {ColorRole::categoryFallback, 0xFF2196F3, 0xFF2196F3},
    {ColorRole::catalogueRowMark, 0xFF87B7E3, 0xFF87B7E3},
    {ColorRole::onRestTab, 0xFF4A637C, 0xFF4A637C},
    {ColorRole::sharedTab, 0xFF9BACC2, 0xFF9BACC2},
    {ColorRole::quietAction, 0xFF98ADBF, 0xFF98ADBF},
    {ColorRole::saveAction, 0xFFFFB74D, 0xFFFFB74D},
    {ColorRole::softRemove, 0xFFE57373, 0xFFE57373},
    {ColorRole::tableFree, 0xFF27AD5D, 0xFF27AD5D},
    {ColorRole::tableOwn, 0xFFE2100C, 0xFFE2100C},
    {ColorRole::tableUnsent, 0xFFF6AB32, 0xFFF6AB32},
    {ColorRole::tableOther, 0xFF607D8B, 0xFF607D8B},
    {ColorRole::tableFreeFill, 0xFFFFFFFF, 0xFFFFFFFF},
    {ColorRole::tableOwnFill, 0x7F3CB141, 0x7F3CB141},
    {ColorRole::tableOtherFill, 0xFFD9D4D4, 0xFFD9D4D4},
    {ColorRole::tableUnplaced, 0xFFACAA35, 0xFFACAA35},
    {ColorRole::tableFreeTint, 0xFFE2F4EB, 0xFFE2F4EB},
    {ColorRole::tableOwnTint, 0xFFFCE5E7, 0xFFFCE5E7},
    {ColorRole::planDecor, 0xFF607D8B, 0xFF607D8B},
    {ColorRole::planBarrier, 0xFF000000, 0xFF000000},
    {ColorRole::planObjectFace, 0xFFFFFFFF, 0xFFFFFFFF},
    {ColorRole::planOutline, 0xFF000000, 0xFF000000},
    {ColorRole::planLabel, 0xFF000000, 0xFF000000},
    {ColorRole::infoSoft, 0xFF8EB0F2, 0xFF8EB0F2},
    {ColorRole::readyMark, 0xFFE7EFC0, 0xFFE7EFC0},
    {ColorRole::barMode, 0xFFE5E5E5, 0xFFE5E5E5},
    {ColorRole::subdued, 0xFF91969F, 0xFF91969F},
    {ColorRole::mergeGroup1, 0xFF2196F3, 0xFF2196F3},
    {ColorRole::mergeGroup2, 0xFFF44336, 0xFFF44336},
    {ColorRole::mergeGroup3, 0xFFFF9800, 0xFFFF9800},
    {ColorRole::mergeGroup4, 0xFF9C27B0, 0xFF9C27B0},
    {ColorRole::mergeGroup5, 0xFF4CAF50, 0xFF4CAF50},
    {ColorRole::mergeGroup6, 0xFF03A9F4, 0xFF03A9F4},
    {ColorRole::buttonDisabled, 0xFFE0E0E0, 0xFFE0E0E0},
    {ColorRole::secondaryAction, 0xFF1976D2, 0xFF1976D2},
    {ColorRole::secondaryDisabled, 0xFFF8FAFD, 0xFFF8FAFD},
    {ColorRole::onSecondaryDisabled, 0xFFBABBBE, 0xFFBABBBE},
    {ColorRole::critical, 0xFFF44336, 0xFFF44336},
    {ColorRole::primaryDisabled, 0xFF8FAFF9, 0xFF8FAFF9},
    {ColorRole::onPrimarySoft, 0xFFF2F5FE, 0xFFF2F5FE},
    {ColorRole::inactive, 0xFFC4C4C4, 0xFFC4C4C4},
    {ColorRole::cancel, 0xFFE2100C, 0xFFE2100C},
    {ColorRole::brandBlue, 0xFF256E9E, 0xFF256E9E},
    {ColorRole::brandGrey, 0xFF9B9D9F, 0xFF9B9D9F},
    {ColorRole::brandDots, 0xFF9D9D9D, 0xFF9D9D9D},
    {ColorRole::orderLineNew, 0xFFF5F3FC, 0xFFF5F3FC},
    {ColorRole::orderLineSaved, 0xFFFFF3E0, 0xFFFFF3E0},
    {ColorRole::orderLineInKitchen, 0xFFC2E5F2, 0xFFC2E5F2},
    {ColorRole::orderLineCooked, 0xFFCEF4AA, 0xFFCEF4AA},
    {ColorRole::dravonAccent, 0xFF56B7E2, 0xFF56B7E2},
    {ColorRole::dravonMuted, 0xFFB1B6B8, 0xFFB1B6B8},
    {ColorRole::dravonReady, 0xFF5CD990, 0xFF5CD990},
    {ColorRole::dravonReadyPale, 0xFFD3F4E0, 0xFFD3F4E0},
    {ColorRole::dravonWanting, 0xFFFFB300, 0xFFFFB300},
    {ColorRole::dravonFire, 0xFFE53935, 0xFFE53935},
    {ColorRole::dravonGround, 0xFFF2F3F5, 0xFFF2F3F5},
    {ColorRole::dravonCornerPink, 0xFFE91E63, 0xFFE91E63},
    {ColorRole::guestOrderPreparing, 0xFF5D6C75, 0xFF5D6C75},
    {ColorRole::guestOrderReady, 0xFF5ABC00, 0xFF5ABC00},
    {ColorRole::deliveryNewGround, 0xFFEFF0F3, 0xFFEFF0F3},
    {ColorRole::deliveryCookingGround, 0xFFF8F3EF, 0xFFF8F3EF},
    {ColorRole::deliveryReadyGround, 0xFFEEF4F2, 0xFFEEF4F2},
    {ColorRole::deliveryReady, 0xFF27AD5D, 0xFF27AD5D},
    {ColorRole::deliveryCancelGround, 0xFFF7ECEE, 0xFFF7ECEE},
    {ColorRole::deliveryInk, 0xFF26292C, 0xFF26292C},
    {ColorRole::transparent, 0x00000000, 0x00000000},
};

// A family without a row for a role keeps the shared colour: tableFree is 0xFFCFCFCF for quenda
// and 0xFF515672 for vantor, but stays 0xFF27AD5D for velmar and yorv. A ground and its text have
// to be overridden together. The shared dialogCard is light, 0xFFDFDFDF, under black text; vantor
// makes it 0xFF262832, and without its own white onDialogCard the text would be black on
// near-black. The vantor sheets keep one colour in both brightnesses, while the shared dialogSheet
// goes from 0xFFFFFFFF to 0xFF101518.
constexpr RolePaletteOverride kRolePaletteOverrides[] = {
    {ThemeFamily::vantor, ColorRole::tableFree, 0xFF515672, 0xFF515672},
    {ThemeFamily::quenda, ColorRole::tableFree, 0xFFCFCFCF, 0xFFCFCFCF},
    {ThemeFamily::vantor, ColorRole::tableOwn, 0xFFA4535E, 0xFFA4535E},
    {ThemeFamily::quenda, ColorRole::tableOwn, 0xFFADD326, 0xFFADD326},
    {ThemeFamily::yorv, ColorRole::tableOwnFill, 0xB32196F3, 0xB32196F3},
    {ThemeFamily::yorv, ColorRole::tableOtherFill, 0xFFDEE0E1, 0xFFDEE0E1},
    // The dark layout's dialogs stand on its dark ground as its panels do.
    {ThemeFamily::vantor, ColorRole::dialogCard, 0xFF262832, 0xFF262832},
    {ThemeFamily::vantor, ColorRole::dialogCardButton, 0xFF38465F, 0xFF38465F},
    {ThemeFamily::vantor, ColorRole::onDialogCard, 0xFFFFFFFF, 0xFFFFFFFF},
    {ThemeFamily::vantor, ColorRole::dialogSheet, 0xFF262832, 0xFF262832},
    {ThemeFamily::vantor, ColorRole::dialogSheetPressed, 0xFF38465F, 0xFF38465F},
    {ThemeFamily::vantor, ColorRole::dialogSheetLine, 0xFF38465F, 0xFF38465F},
    {ThemeFamily::vantor, ColorRole::onDialogSheet, 0xFFFFFFFF, 0xFFFFFFFF},
};

// Each role that text sits on, with the role of that text.
constexpr RolePalette::TextPair kRolePaletteTextPairs[] = {
    {ColorRole::paper, ColorRole::onPaper},
    {ColorRole::sheetFace, ColorRole::onPaper},
    {ColorRole::sheet, ColorRole::onPaper},
    {ColorRole::sheetButton, ColorRole::onPaper},
    {ColorRole::backdrop, ColorRole::onPaper},
    {ColorRole::dialogCard, ColorRole::onDialogCard},
    {ColorRole::dialogCardButton, ColorRole::onDialogCard},
    {ColorRole::dialogSheet, ColorRole::onDialogSheet},
    {ColorRole::dialogSheetPressed, ColorRole::onDialogSheet},
    {ColorRole::entryFace, ColorRole::entryText},
    {ColorRole::keyFace, ColorRole::fieldLabel},
    {ColorRole::planTableFace, ColorRole::planTableText},
    {ColorRole::planObjectFace, ColorRole::planLabel},
    {ColorRole::invalidFace, ColorRole::invalid},
    {ColorRole::confirm, ColorRole::onConfirm},
    {ColorRole::confirmDisabled, ColorRole::onConfirmDisabled},
    {ColorRole::attention, ColorRole::onAttention},
    {ColorRole::neutral, ColorRole::ink},
    {ColorRole::active, ColorRole::ink},
    {ColorRole::darkGround, ColorRole::onDarkGround},
    {ColorRole::darkFrame, ColorRole::onDarkGround},
    {ColorRole::darkPanel, ColorRole::onDarkGround},
    {ColorRole::darkPanelOpen, ColorRole::onDarkGround},
    {ColorRole::darkMenu, ColorRole::onDarkGround},
    {ColorRole::darkCard, ColorRole::onDarkGround},
    {ColorRole::darkCardSelected, ColorRole::onDarkGround},
    {ColorRole::messageFace, ColorRole::onDarkGround},
    {ColorRole::roomGround, ColorRole::onDarkGround},
    {ColorRole::closedBar, ColorRole::onDarkGround},
    {ColorRole::linePlain, ColorRole::onDarkGround},
    {ColorRole::lineSent, ColorRole::onDarkGround},
    {ColorRole::lineDisabled, ColorRole::onDarkGround},
    {ColorRole::bar, ColorRole::onDarkGround},
    {ColorRole::barDark, ColorRole::onDarkGround},
    {ColorRole::dimPanel, ColorRole::onDarkGround},
    {ColorRole::primary, ColorRole::onAction},
    {ColorRole::selected, ColorRole::onAction},
    {ColorRole::card, ColorRole::onAction},
    {ColorRole::cancel, ColorRole::onAction},
    {ColorRole::secondaryAction, ColorRole::onAction},
    {ColorRole::statusOn, ColorRole::onAction},
    {ColorRole::statusOff, ColorRole::onAction},
    {ColorRole::bankMark, ColorRole::onAction},
    {ColorRole::badge, ColorRole::onAction},
    {ColorRole::special, ColorRole::onAction},
    {ColorRole::danger, ColorRole::onAction},
    {ColorRole::positive, ColorRole::onAction},
    {ColorRole::negative, ColorRole::onAction},
    {ColorRole::keyConfirm, ColorRole::onAction},
    {ColorRole::info, ColorRole::onAction},
};

// Zero is fully transparent, so a role without a shared row draws nothing, except in a family that
// overrides it.
struct RolePaletteColours {
  QRgb light = 0;
  QRgb dark = 0;
};
using RolePaletteTable = std::array<std::array<RolePaletteColours, kThemeFamilyCount>, kColorRoleCount>;

// Expands the lists into a full grid with a cell for each role and family, so a lookup needs
// neither a search nor a fallback. The grid's size comes from the last names of the two enums,
// transparent and yorv. A new role or family must go before them, or its count must be taken from
// the new last name; otherwise its index would fall outside the arrays.
RolePaletteTable buildRolePalette() {
  RolePaletteTable table{};
  // Fills a role's cells for all families at once: hairline gets 0xFFEFF1F5 for light and
  // 0xFF2A3137 for dark in each of the four. A family added to the enum gets its colours here
  // without rows of its own.
  for (const RolePaletteEntry& e : kRolePaletteCommon)
    for (auto& family : table[static_cast<size_t>(e.role)]) family = {e.light, e.dark};
  // Has to come after the shared pass, which writes each family's cell and would wipe these out. A
  // row touches one cell: the yorv row for tableOwnFill changes 0x7F3CB141 to 0xB32196F3 there and
  // leaves the other three families as they were.
  for (const RolePaletteOverride& o : kRolePaletteOverrides)
    table[static_cast<size_t>(o.role)][static_cast<size_t>(o.family)] = {o.light, o.dark};
  return table;
}

}  // namespace

// Both enums become indexes with no range check, so role and family must be real values of their
// enums; a number cast from elsewhere has to be checked before the call. For example, dialogSheet
// with light false gives 0xFF101518 for velmar and 0xFF262832 for vantor.
QColor RolePalette::color(ColorRole role, ThemeFamily family, bool light) {
  // Built on the first call and only read afterwards; the language makes the build run once even
  // when several threads arrive together. Being local, it is also ready for a call made while
  // other static objects are still being set up.
  static const RolePaletteTable table = buildRolePalette();
  const RolePaletteColours& c = table[static_cast<size_t>(role)][static_cast<size_t>(family)];
  // fromRgba keeps the alpha byte. The QColor constructor that takes a QRgb ignores it and would
  // turn scrim, 0x80000000, into solid black.
  return QColor::fromRgba(light ? c.light : c.dark);
}

// Spares the caller from asking which kind of colour it holds: a role goes through the table, a
// colour from the data is final.
QColor RolePalette::color(const ShownColour& shown, ThemeFamily family, bool light) {
  // Family and brightness have no say over a data colour. Its alpha counts too: 0xFF2196F3 is
  // solid blue but 0x002196F3 would be invisible, so a value read as plain red, green and blue
  // needs its alpha set before it gets here.
  if (const auto* data = std::get_if<QRgb>(&shown)) return QColor::fromRgba(*data);
  // With the data colour ruled out, the variant holds a role. A ColorRole argument matches the
  // other overload exactly, so this does not call itself.
  return color(std::get<ColorRole>(shown), family, light);
}

// Gives a view of the constant list, not a copy, so it stays valid for the whole run and the
// caller owns nothing. In each row the ground comes first and its text second. A ground appears
// once, but one text role can serve many grounds, as onDarkGround does. The pairs hold for all
// families while the colours behind them differ: dialogCard gives black on 0xFFDFDFDF for velmar
// and white on 0xFF262832 for vantor.
std::span<const RolePalette::TextPair> RolePalette::textPairs() {
  return kRolePaletteTextPairs;
}

// Tells whether a role has a shared row, which its colour alone cannot show: the transparent role
// has a row, yet its 0x00000000 looks the same as a cell that was never filled. It therefore
// searches the list, not the table, on each call.
bool RolePalette::defines(ColorRole role) {
  for (const RolePaletteEntry& e : kRolePaletteCommon)
    if (e.role == role) return true;
  // A role found only among the overrides would also end here, since the remaining families would
  // have no colour for it.
  return false;
}
