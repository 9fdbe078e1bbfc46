#pragma once

#include <QColor>

#include <variant>

// The colour roles of the screens, each named for what it means. A role has
// a colour per edition family and brightness (see RolePalette); screens and
// the decisions behind them name a role, never a colour value.
enum class ColorRole {
  // Laid over a page behind a modal panel.
  scrim,
  // A figure that must stand out, such as a total to pay.
  emphasis,
  // A confirming action on a light page or keypad.
  confirm,
  // A confirming action that cannot be taken yet.
  confirmDisabled,
  // The label of a confirming action that cannot be taken yet.
  onConfirmDisabled,
  // The label of a confirming action.
  onConfirm,
  // Text or an icon on a coloured action, mark or bubble.
  onAction,
  // Something pending or a way out that draws the eye; a picked object.
  attention,
  // The label of an action drawn in the attention colour.
  onAttention,
  // The tick of an option that is included.
  checked,
  // A faint line between rows or under a field.
  hairline,
  // The text of a recorded error.
  errorText,
  // The bank's own green, behind its logo's stand-in.
  bankMark,
  // The main action of a page, the frame of the tile it applies to, the line of a field in focus.
  primary,
  // The frame of a tile not chosen.
  unselected,
  // What is picked or already held: a table picked for a merge, an item the seat holds.
  selected,
  // A page drawn dark whatever the brightness.
  darkGround,
  // What stands on a dark ground, frame or message.
  onDarkGround,
  // The translucent box over a background picture.
  translucentPanel,
  // The pale face of a key or light button, and the pale frame of a checkout button.
  keyFace,
  // A band that shows work in progress.
  progress,
  // Something ended or not available: the clock-out action, a sold-out tag.
  negative,
  // The mark of a start, such as a time card's IN.
  markIn,
  // The mark of an end, such as a time card's OUT.
  markOut,
  // The frame of a layout drawn dark.
  darkFrame,
  // An action that removes or voids, and a red mark.
  danger,
  // An action that pays or completes, and a green mark; stock left.
  positive,
  // An action or mark that asks for care.
  warning,
  // A mark set apart from the others.
  special,
  // A frame or tab at rest.
  muted,
  // A room without its own picture.
  roomGround,
  // A plan table's light face.
  planTableFace,
  // The dark text on a plan table's face.
  planTableText,
  // The shade under a caption over a picture.
  captionShade,
  // The grid paper of a floor plan being edited.
  planGrid,
  // The border of that grid paper.
  planGridBorder,
  // A cash payment's action.
  cash,
  // A card payment's action.
  card,
  // A button without a stake, and a muted or disabled value.
  neutral,
  // A divider inside a panel.
  divider,
  // The amount still due.
  due,
  // The light frame of a panel.
  panelFrame,
  // The fill of a form's filled input field.
  fieldFill,
  // A panel on a dark ground, and its closed switch.
  darkPanel,
  // That panel while it shows its details.
  darkPanelOpen,
  // A panel switch while what it opens shows.
  switchActive,
  // A menu opened over a dark page.
  darkMenu,
  // A card on a dark ground.
  darkCard,
  // The chosen card on a dark ground.
  darkCardSelected,
  // A card's badge, such as the order kind.
  badge,
  // The bar of a closed order.
  closedBar,
  // An order line sent to the kitchen.
  lineSent,
  // An order line that cannot be changed.
  lineDisabled,
  // Any other order line on a dark panel.
  linePlain,
  // The track of a switch that is on.
  switchOn,
  // The track of a switch that is off.
  switchOff,
  // Notifications and their counter.
  info,
  // Something that failed, such as a printout; leaving the account.
  failure,
  // The light backdrop behind menus.
  backdrop,
  // Bars and headings.
  bar,
  // The darker rows of a side menu.
  barDark,
  // The buttons of a bottom panel.
  panelButton,
  // A confirming action, the active choice, a pressed button on a slate panel.
  active,
  // A slate panel, and a disabled label.
  dimPanel,
  // A dialog's card.
  dialogCard,
  // The buttons on a dialog's card.
  dialogCardButton,
  // Text on a dialog's card or an alert, in either brightness.
  onDialogCard,
  // A dialog drawn as a sheet of the page: the kit's surface in the main
  // look, the dark layout's panel in its own.
  dialogSheet,
  // A choice pressed on such a sheet.
  dialogSheetPressed,
  // The outline of a choice on such a sheet.
  dialogSheetLine,
  // Text on such a sheet.
  onDialogSheet,
  // The label of a field or a key on a light face.
  fieldLabel,
  // The shadow under a light bar.
  barShadow,
  // The strip of a catalogue row whose item has no colour of its own.
  catalogueStrip,
  // A message the employee sent.
  outgoing,
  // A message the employee received.
  incoming,
  // The hint of something empty: light grey, still legible.
  hint,
  // The border of a framed box.
  frame,
  // A light sheet, alert or bar over a page.
  sheet,
  // A button on a light bar.
  sheetButton,
  // That button while pressed.
  sheetButtonPressed,
  // The lines between a sheet's entries.
  sheetDivider,
  // The title and message of an action sheet.
  sheetCaption,
  // The face of a sheet's separate button.
  sheetFace,
  // An action written as text that removes something.
  destructive,
  // An action written as text.
  link,
  // The handle a sheet is dragged by.
  grabHandle,
  // Dark text on a light form.
  ink,
  // An icon beside a form's text.
  inkMuted,
  // A key on a dark ground.
  darkKey,
  // The frame of a keypad, and the shade of a pressed key.
  keypadEdge,
  // The hint or caption of an empty keypad entry.
  placeholder,
  // The face of a keypad's entry display.
  entryFace,
  // The figures typed into a keypad's entry.
  entryText,
  // The line or border of a field at rest.
  fieldEdge,
  // The grey text of a field: its caption, hint or entry.
  fieldText,
  // The hint of an empty field.
  fieldHint,
  // The hint of a field on a slate fill.
  fieldHintAccent,
  // The frame of a picker and the fill of a dropdown on the slate pages.
  fieldFrame,
  // An entry in focus on a dark ground: its text, its lines and its go key.
  entryAccent,
  // A field's text cursor.
  cursor,
  // What is wrong: a field's error text and line, an error message.
  invalid,
  // The light face behind an error message.
  invalidFace,
  // The lighter scrim behind a dialog or picker.
  scrimLight,
  // The band behind the chosen row of a wheel.
  chosenBand,
  // The faint edge of a floating message.
  faintEdge,
  // The edge of a switch's thumb.
  thumbEdge,
  // The track of a light switch that is off.
  trackOff,
  // A message about an error.
  alertError,
  // A message for information.
  alertInfo,
  // A message that warns.
  alertWarning,
  // A message about a success.
  alertSuccess,
  // The dark face of a short message.
  messageFace,
  // The OK key of a keypad.
  keyConfirm,
  // A key while pressed.
  keyPressed,
  // The line that splits a two-part button.
  splitLine,
  // The ground behind a dark page's spinner.
  spinnerGround,
  // Where a spinner's light trail fades out.
  spinnerFade,
  // A status that is on.
  statusOn,
  // A status that is off.
  statusOff,
  // The white face of a light panel, dialog, key or field.
  paper,
  // Text, lines and icons on a white face.
  onPaper,
  // The frame or icon of what cannot be used.
  disabledEdge,
  // The frame a code is scanned in.
  scanFrame,
  // The barrier behind a sheet, faded in as it is drawn up.
  barrier,
  // A seat tab or category tile at rest on a light panel.
  restTab,
  // The text of a seat tab or counter at rest.
  onRestTab,
  // A catalogue category tile whose category carries no colour of its own.
  categoryFallback,
  // The mark of a row in a catalogue editor's list without a button colour of its own.
  catalogueRowMark,
  // The tab of what the whole table shares, at rest.
  sharedTab,
  // A large action button without a stake: back, info, a mode at rest.
  quietAction,
  // Saving an order without sending it.
  saveAction,
  // A round button that takes something away, such as a seat.
  softRemove,
  // A table without an open order.
  tableFree,
  // A table holding the signed-in waiter's order, all of it sent.
  tableOwn,
  // A table holding the signed-in waiter's order with lines not sent yet.
  tableUnsent,
  // A table holding a colleague's order.
  tableOther,
  // The face of a free table's tile.
  tableFreeFill,
  // The face of the signed-in waiter's table tile.
  tableOwnFill,
  // The face of a colleague's table tile.
  tableOtherFill,
  // A table that has no object on the floor plan.
  tableUnplaced,
  // The light face of a free table drawn on the floor plan.
  tableFreeTint,
  // The light face of the waiter's table drawn on the floor plan.
  tableOwnTint,
  // A floor-plan object that is not a table: walls, bars, areas.
  planDecor,
  // The face of a barrier on the floor plan.
  planBarrier,
  // The face of any other floor-plan object.
  planObjectFace,
  // The outline of a floor-plan object without a colour of its own.
  planOutline,
  // The label written on a floor-plan object.
  planLabel,
  // The notifications counter of a side menu.
  infoSoft,
  // The face of the mark that the kitchen has made a table's whole order.
  readyMark,
  // A bar while a mode holds the page, such as moving an order.
  barMode,
  // An entry of lesser weight in a menu.
  subdued,
  // The marks that tell merge groups apart, given out in turn.
  mergeGroup1,
  // The second merge group's mark.
  mergeGroup2,
  // The third merge group's mark.
  mergeGroup3,
  // The fourth merge group's mark.
  mergeGroup4,
  // The fifth merge group's mark.
  mergeGroup5,
  // The sixth merge group's mark.
  mergeGroup6,
  // The face of a light button that cannot be pressed.
  buttonDisabled,
  // The face of a secondary action.
  secondaryAction,
  // The face of a secondary action that cannot be taken.
  secondaryDisabled,
  // Its label.
  onSecondaryDisabled,
  // An action across the page that cannot be undone.
  critical,
  // The main action while it cannot be taken.
  primaryDisabled,
  // The pale label of an action on the primary colour.
  onPrimarySoft,
  // A control that does not answer now.
  inactive,
  // The cancelling action of a keypad dialog.
  cancel,
  // The blue of the Velmar logo.
  brandBlue,
  // The grey bar under the logo.
  brandGrey,
  // The grey dots under the logo's other form.
  brandDots,
  // An order line of the second edition not saved yet.
  orderLineNew,
  // An order line saved with the order, not sent.
  orderLineSaved,
  // An order line sent to the kitchen.
  orderLineInKitchen,
  // An order line the kitchen has cooked.
  orderLineCooked,
  // The way to past records, such as the transactions' launcher tile.
  pastRecords,
  // The Dravon register's accent: the opened category, the chosen quantity.
  dravonAccent,
  // The Dravon register's quiet figures, such as a modifier's price.
  dravonMuted,
  // A Dravon modifier group that is complete, and Done that may go ahead.
  dravonReady,
  // Done of the Dravon modifier selector while a group still wants picks.
  dravonReadyPale,
  // A Dravon modifier group still short of its minimum.
  dravonWanting,
  // A Dravon order line fired to the kitchen.
  dravonFire,
  // The light grey behind the Dravon menu.
  dravonGround,
  // One of the six corner marks of a Dravon goods tile (the others reuse
  // roles of the same colour).
  dravonCornerPink,
  // A guest's order still being prepared, on the order-ready board.
  guestOrderPreparing,
  // A guest's order ready to collect, on the order-ready board.
  guestOrderReady,
  // The fill of a delivery card that waits for an answer.
  deliveryNewGround,
  // The fill of a delivery card being cooked.
  deliveryCookingGround,
  // The fill of a delivery card ready to leave.
  deliveryReadyGround,
  // A delivery ready to leave: its card's rules, its text and button.
  deliveryReady,
  // The fill of a cancelled delivery card.
  deliveryCancelGround,
  // The dark grey ink of the delivery board: the stages past ready, the
  // card buttons' labels.
  deliveryInk,
  // Nothing drawn.
  transparent,
};

inline constexpr int kColorRoleCount = static_cast<int>(ColorRole::transparent) + 1;

// The look an edition draws its screens in: Velmar, Quenda, Vantor (the
// Tovel layouts) and Yorv. A role not set for a family takes the Velmar colour.
enum class ThemeFamily { velmar, quenda, vantor, yorv };

inline constexpr int kThemeFamilyCount = static_cast<int>(ThemeFamily::yorv) + 1;

// What a drawing decision shows: a role, or a colour that came with the data
// (a merge group's mark, read from its text).
using ShownColour = std::variant<ColorRole, QRgb>;
