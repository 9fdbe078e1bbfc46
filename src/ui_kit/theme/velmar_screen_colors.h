#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>

#include "ui_kit/theme/color_role.h"

// The colour roles of the screens as QML reads them, KitTheme.screenColors.<role>,
// in one edition family and brightness; each is the RolePalette colour of
// the ColorRole of the same name. Action colours keep their hue in both
// brightnesses, as the kit's accents do; lines follow the surface.
class VelmarScreenColors {
  Q_GADGET
  QML_VALUE_TYPE(velmarScreenColors)
  // Laid over a page behind a modal panel.
  Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
  // A figure that must stand out, such as a total to pay.
  Q_PROPERTY(QColor emphasis MEMBER emphasis CONSTANT)
  // A confirming action on a light page or keypad.
  Q_PROPERTY(QColor confirm MEMBER confirm CONSTANT)
  // A confirming action that cannot be taken yet.
  Q_PROPERTY(QColor confirmDisabled MEMBER confirmDisabled CONSTANT)
  // The label of a confirming action that cannot be taken yet.
  Q_PROPERTY(QColor onConfirmDisabled MEMBER onConfirmDisabled CONSTANT)
  // The label of a confirming action.
  Q_PROPERTY(QColor onConfirm MEMBER onConfirm CONSTANT)
  // Text or an icon on a coloured action, mark or bubble.
  Q_PROPERTY(QColor onAction MEMBER onAction CONSTANT)
  // Something pending or a way out that draws the eye; a picked object.
  Q_PROPERTY(QColor attention MEMBER attention CONSTANT)
  // The label of an action drawn in the attention colour.
  Q_PROPERTY(QColor onAttention MEMBER onAttention CONSTANT)
  // The tick of an option that is included.
  Q_PROPERTY(QColor checked MEMBER checked CONSTANT)
  // A faint line between rows or under a field.
  Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
  // The text of a recorded error.
  Q_PROPERTY(QColor errorText MEMBER errorText CONSTANT)
  // The bank's own green, behind its logo's stand-in.
  Q_PROPERTY(QColor bankMark MEMBER bankMark CONSTANT)
  // The main action of a page, the frame of the tile it applies to, the line of a field in focus.
  Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
  // The frame of a tile not chosen.
  Q_PROPERTY(QColor unselected MEMBER unselected CONSTANT)
  // What is picked or already held: a table picked for a merge, an item the seat holds.
  Q_PROPERTY(QColor selected MEMBER selected CONSTANT)
  // A page drawn dark whatever the brightness.
  Q_PROPERTY(QColor darkGround MEMBER darkGround CONSTANT)
  // What stands on a dark ground, frame or message.
  Q_PROPERTY(QColor onDarkGround MEMBER onDarkGround CONSTANT)
  // The translucent box over a background picture.
  Q_PROPERTY(QColor translucentPanel MEMBER translucentPanel CONSTANT)
  // The pale face of a key or light button, and the pale frame of a checkout button.
  Q_PROPERTY(QColor keyFace MEMBER keyFace CONSTANT)
  // A band that shows work in progress.
  Q_PROPERTY(QColor progress MEMBER progress CONSTANT)
  // Something ended or not available: the clock-out action, a sold-out tag.
  Q_PROPERTY(QColor negative MEMBER negative CONSTANT)
  // The mark of a start, such as a time card's IN.
  Q_PROPERTY(QColor markIn MEMBER markIn CONSTANT)
  // The mark of an end, such as a time card's OUT.
  Q_PROPERTY(QColor markOut MEMBER markOut CONSTANT)
  // The frame of a layout drawn dark.
  Q_PROPERTY(QColor darkFrame MEMBER darkFrame CONSTANT)
  // An action that removes or voids, and a red mark.
  Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
  // An action that pays or completes, and a green mark; stock left.
  Q_PROPERTY(QColor positive MEMBER positive CONSTANT)
  // An action or mark that asks for care.
  Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
  // A mark set apart from the others.
  Q_PROPERTY(QColor special MEMBER special CONSTANT)
  // A frame or tab at rest.
  Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
  // A room without its own picture.
  Q_PROPERTY(QColor roomGround MEMBER roomGround CONSTANT)
  // A plan table's light face.
  Q_PROPERTY(QColor planTableFace MEMBER planTableFace CONSTANT)
  // The dark text on a plan table's face.
  Q_PROPERTY(QColor planTableText MEMBER planTableText CONSTANT)
  // The shade under a caption over a picture.
  Q_PROPERTY(QColor captionShade MEMBER captionShade CONSTANT)
  // The grid paper of a floor plan being edited.
  Q_PROPERTY(QColor planGrid MEMBER planGrid CONSTANT)
  // The border of that grid paper.
  Q_PROPERTY(QColor planGridBorder MEMBER planGridBorder CONSTANT)
  // A cash payment's action.
  Q_PROPERTY(QColor cash MEMBER cash CONSTANT)
  // A card payment's action.
  Q_PROPERTY(QColor card MEMBER card CONSTANT)
  // A button without a stake, and a muted or disabled value.
  Q_PROPERTY(QColor neutral MEMBER neutral CONSTANT)
  // A divider inside a panel.
  Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
  // The amount still due.
  Q_PROPERTY(QColor due MEMBER due CONSTANT)
  // The light frame of a panel.
  Q_PROPERTY(QColor panelFrame MEMBER panelFrame CONSTANT)
  // The fill of a form's filled input field.
  Q_PROPERTY(QColor fieldFill MEMBER fieldFill CONSTANT)
  // A panel on a dark ground, and its closed switch.
  Q_PROPERTY(QColor darkPanel MEMBER darkPanel CONSTANT)
  // A menu opened over a dark page.
  Q_PROPERTY(QColor darkMenu MEMBER darkMenu CONSTANT)
  // The face of the mark that the kitchen has made a table's whole order.
  Q_PROPERTY(QColor readyMark MEMBER readyMark CONSTANT)
  // That panel while it shows its details.
  Q_PROPERTY(QColor darkPanelOpen MEMBER darkPanelOpen CONSTANT)
  // A panel switch while what it opens shows.
  Q_PROPERTY(QColor switchActive MEMBER switchActive CONSTANT)
  // A card on a dark ground.
  Q_PROPERTY(QColor darkCard MEMBER darkCard CONSTANT)
  // The chosen card on a dark ground.
  Q_PROPERTY(QColor darkCardSelected MEMBER darkCardSelected CONSTANT)
  // A card's badge, such as the order kind.
  Q_PROPERTY(QColor badge MEMBER badge CONSTANT)
  // The bar of a closed order.
  Q_PROPERTY(QColor closedBar MEMBER closedBar CONSTANT)
  // An order line sent to the kitchen.
  Q_PROPERTY(QColor lineSent MEMBER lineSent CONSTANT)
  // An order line that cannot be changed.
  Q_PROPERTY(QColor lineDisabled MEMBER lineDisabled CONSTANT)
  // Any other order line on a dark panel.
  Q_PROPERTY(QColor linePlain MEMBER linePlain CONSTANT)
  // The track of a switch that is on.
  Q_PROPERTY(QColor switchOn MEMBER switchOn CONSTANT)
  // The track of a switch that is off.
  Q_PROPERTY(QColor switchOff MEMBER switchOff CONSTANT)
  // Notifications and their counter.
  Q_PROPERTY(QColor info MEMBER info CONSTANT)
  // Something that failed, such as a printout; leaving the account.
  Q_PROPERTY(QColor failure MEMBER failure CONSTANT)
  // The light backdrop behind menus.
  Q_PROPERTY(QColor backdrop MEMBER backdrop CONSTANT)
  // Bars and headings.
  Q_PROPERTY(QColor bar MEMBER bar CONSTANT)
  // The darker rows of a side menu.
  Q_PROPERTY(QColor barDark MEMBER barDark CONSTANT)
  // The buttons of a bottom panel.
  Q_PROPERTY(QColor panelButton MEMBER panelButton CONSTANT)
  // A confirming action, the active choice, a pressed button on a slate panel.
  Q_PROPERTY(QColor active MEMBER active CONSTANT)
  // A slate panel, and a disabled label.
  Q_PROPERTY(QColor dimPanel MEMBER dimPanel CONSTANT)
  // A dialog's card.
  Q_PROPERTY(QColor dialogCard MEMBER dialogCard CONSTANT)
  // The buttons on a dialog's card.
  Q_PROPERTY(QColor dialogCardButton MEMBER dialogCardButton CONSTANT)
  // Text on a dialog's card or an alert, in either brightness.
  Q_PROPERTY(QColor onDialogCard MEMBER onDialogCard CONSTANT)
  // A dialog drawn as a sheet of the page, a pressed choice on it, a
  // choice's outline and its text: dark in the dark layout.
  Q_PROPERTY(QColor dialogSheet MEMBER dialogSheet CONSTANT)
  Q_PROPERTY(QColor dialogSheetPressed MEMBER dialogSheetPressed CONSTANT)
  Q_PROPERTY(QColor dialogSheetLine MEMBER dialogSheetLine CONSTANT)
  Q_PROPERTY(QColor onDialogSheet MEMBER onDialogSheet CONSTANT)
  // The label of a field or a key on a light face.
  Q_PROPERTY(QColor fieldLabel MEMBER fieldLabel CONSTANT)
  // The shadow under a light bar.
  Q_PROPERTY(QColor barShadow MEMBER barShadow CONSTANT)
  // The strip of a catalogue row whose item has no colour of its own.
  Q_PROPERTY(QColor catalogueStrip MEMBER catalogueStrip CONSTANT)
  // A message the employee sent.
  Q_PROPERTY(QColor outgoing MEMBER outgoing CONSTANT)
  // A message the employee received.
  Q_PROPERTY(QColor incoming MEMBER incoming CONSTANT)
  // The hint of something empty: light grey, still legible.
  Q_PROPERTY(QColor hint MEMBER hint CONSTANT)
  // The border of a framed box.
  Q_PROPERTY(QColor frame MEMBER frame CONSTANT)
  // A light sheet, alert or bar over a page.
  Q_PROPERTY(QColor sheet MEMBER sheet CONSTANT)
  // A button on a light bar.
  Q_PROPERTY(QColor sheetButton MEMBER sheetButton CONSTANT)
  // That button while pressed.
  Q_PROPERTY(QColor sheetButtonPressed MEMBER sheetButtonPressed CONSTANT)
  // The lines between a sheet's entries.
  Q_PROPERTY(QColor sheetDivider MEMBER sheetDivider CONSTANT)
  // The title and message of an action sheet.
  Q_PROPERTY(QColor sheetCaption MEMBER sheetCaption CONSTANT)
  // The face of a sheet's separate button.
  Q_PROPERTY(QColor sheetFace MEMBER sheetFace CONSTANT)
  // An action written as text that removes something.
  Q_PROPERTY(QColor destructive MEMBER destructive CONSTANT)
  // An action written as text.
  Q_PROPERTY(QColor link MEMBER link CONSTANT)
  // The handle a sheet is dragged by.
  Q_PROPERTY(QColor grabHandle MEMBER grabHandle CONSTANT)
  // Dark text on a light form.
  Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
  // An icon beside a form's text.
  Q_PROPERTY(QColor inkMuted MEMBER inkMuted CONSTANT)
  // A key on a dark ground.
  Q_PROPERTY(QColor darkKey MEMBER darkKey CONSTANT)
  // The frame of a keypad, and the shade of a pressed key.
  Q_PROPERTY(QColor keypadEdge MEMBER keypadEdge CONSTANT)
  // The hint or caption of an empty keypad entry.
  Q_PROPERTY(QColor placeholder MEMBER placeholder CONSTANT)
  // The face of a keypad's entry display.
  Q_PROPERTY(QColor entryFace MEMBER entryFace CONSTANT)
  // The figures typed into a keypad's entry.
  Q_PROPERTY(QColor entryText MEMBER entryText CONSTANT)
  // The line or border of a field at rest.
  Q_PROPERTY(QColor fieldEdge MEMBER fieldEdge CONSTANT)
  // The grey text of a field: its caption, hint or entry.
  Q_PROPERTY(QColor fieldText MEMBER fieldText CONSTANT)
  // The hint of an empty field.
  Q_PROPERTY(QColor fieldHint MEMBER fieldHint CONSTANT)
  // The hint of a field on a slate fill.
  Q_PROPERTY(QColor fieldHintAccent MEMBER fieldHintAccent CONSTANT)
  // The frame of a picker and the fill of a dropdown on the slate pages.
  Q_PROPERTY(QColor fieldFrame MEMBER fieldFrame CONSTANT)
  // An entry in focus on a dark ground: its text, its lines and its go key.
  Q_PROPERTY(QColor entryAccent MEMBER entryAccent CONSTANT)
  // A field's text cursor.
  Q_PROPERTY(QColor cursor MEMBER cursor CONSTANT)
  // What is wrong: a field's error text and line, an error message.
  Q_PROPERTY(QColor invalid MEMBER invalid CONSTANT)
  // The light face behind an error message.
  Q_PROPERTY(QColor invalidFace MEMBER invalidFace CONSTANT)
  // The lighter scrim behind a dialog or picker.
  Q_PROPERTY(QColor scrimLight MEMBER scrimLight CONSTANT)
  // The band behind the chosen row of a wheel.
  Q_PROPERTY(QColor chosenBand MEMBER chosenBand CONSTANT)
  // The faint edge of a floating message.
  Q_PROPERTY(QColor faintEdge MEMBER faintEdge CONSTANT)
  // The edge of a switch's thumb.
  Q_PROPERTY(QColor thumbEdge MEMBER thumbEdge CONSTANT)
  // The track of a light switch that is off.
  Q_PROPERTY(QColor trackOff MEMBER trackOff CONSTANT)
  // A message about an error.
  Q_PROPERTY(QColor alertError MEMBER alertError CONSTANT)
  // A message for information.
  Q_PROPERTY(QColor alertInfo MEMBER alertInfo CONSTANT)
  // A message that warns.
  Q_PROPERTY(QColor alertWarning MEMBER alertWarning CONSTANT)
  // A message about a success.
  Q_PROPERTY(QColor alertSuccess MEMBER alertSuccess CONSTANT)
  // The dark face of a short message.
  Q_PROPERTY(QColor messageFace MEMBER messageFace CONSTANT)
  // The OK key of a keypad.
  Q_PROPERTY(QColor keyConfirm MEMBER keyConfirm CONSTANT)
  // A key while pressed.
  Q_PROPERTY(QColor keyPressed MEMBER keyPressed CONSTANT)
  // The line that splits a two-part button.
  Q_PROPERTY(QColor splitLine MEMBER splitLine CONSTANT)
  // The ground behind a dark page's spinner.
  Q_PROPERTY(QColor spinnerGround MEMBER spinnerGround CONSTANT)
  // Where a spinner's light trail fades out.
  Q_PROPERTY(QColor spinnerFade MEMBER spinnerFade CONSTANT)
  // A status that is on.
  Q_PROPERTY(QColor statusOn MEMBER statusOn CONSTANT)
  // A status that is off.
  Q_PROPERTY(QColor statusOff MEMBER statusOff CONSTANT)
  // The white face of a light panel, dialog, key or field.
  Q_PROPERTY(QColor paper MEMBER paper CONSTANT)
  // Text, lines and icons on a white face.
  Q_PROPERTY(QColor onPaper MEMBER onPaper CONSTANT)
  // The frame or icon of what cannot be used.
  Q_PROPERTY(QColor disabledEdge MEMBER disabledEdge CONSTANT)
  // The frame a code is scanned in.
  Q_PROPERTY(QColor scanFrame MEMBER scanFrame CONSTANT)
  // The barrier behind a sheet, faded in as it is drawn up.
  Q_PROPERTY(QColor barrier MEMBER barrier CONSTANT)
  // A seat tab or category tile at rest on a light panel.
  Q_PROPERTY(QColor restTab MEMBER restTab CONSTANT)
  // The text of a seat tab or counter at rest.
  Q_PROPERTY(QColor onRestTab MEMBER onRestTab CONSTANT)
  // The tab of what the whole table shares, at rest.
  Q_PROPERTY(QColor sharedTab MEMBER sharedTab CONSTANT)
  // A large action button without a stake: back, info, a mode at rest.
  Q_PROPERTY(QColor quietAction MEMBER quietAction CONSTANT)
  // Saving an order without sending it.
  Q_PROPERTY(QColor saveAction MEMBER saveAction CONSTANT)
  // A round button that takes something away, such as a seat.
  Q_PROPERTY(QColor softRemove MEMBER softRemove CONSTANT)

 public:
  QColor scrim;
  QColor emphasis;
  QColor confirm;
  QColor confirmDisabled;
  QColor onConfirmDisabled;
  QColor onConfirm;
  QColor onAction;
  QColor attention;
  QColor onAttention;
  QColor checked;
  QColor hairline;
  QColor errorText;
  QColor bankMark;
  QColor primary;
  QColor unselected;
  QColor selected;
  QColor darkGround;
  QColor onDarkGround;
  QColor translucentPanel;
  QColor keyFace;
  QColor progress;
  QColor negative;
  QColor markIn;
  QColor markOut;
  QColor darkFrame;
  QColor danger;
  QColor positive;
  QColor warning;
  QColor special;
  QColor muted;
  QColor roomGround;
  QColor planTableFace;
  QColor planTableText;
  QColor captionShade;
  QColor planGrid;
  QColor planGridBorder;
  QColor cash;
  QColor card;
  QColor neutral;
  QColor divider;
  QColor due;
  QColor panelFrame;
  QColor fieldFill;
  QColor darkPanel;
  QColor darkMenu;
  QColor readyMark;
  QColor darkPanelOpen;
  QColor switchActive;
  QColor darkCard;
  QColor darkCardSelected;
  QColor badge;
  QColor closedBar;
  QColor lineSent;
  QColor lineDisabled;
  QColor linePlain;
  QColor switchOn;
  QColor switchOff;
  QColor info;
  QColor failure;
  QColor backdrop;
  QColor bar;
  QColor barDark;
  QColor panelButton;
  QColor active;
  QColor dimPanel;
  QColor dialogCard;
  QColor dialogCardButton;
  QColor onDialogCard;
  QColor dialogSheet;
  QColor dialogSheetPressed;
  QColor dialogSheetLine;
  QColor onDialogSheet;
  QColor fieldLabel;
  QColor barShadow;
  QColor catalogueStrip;
  QColor outgoing;
  QColor incoming;
  QColor hint;
  QColor frame;
  QColor sheet;
  QColor sheetButton;
  QColor sheetButtonPressed;
  QColor sheetDivider;
  QColor sheetCaption;
  QColor sheetFace;
  QColor destructive;
  QColor link;
  QColor grabHandle;
  QColor ink;
  QColor inkMuted;
  QColor darkKey;
  QColor keypadEdge;
  QColor placeholder;
  QColor entryFace;
  QColor entryText;
  QColor fieldEdge;
  QColor fieldText;
  QColor fieldHint;
  QColor fieldHintAccent;
  QColor fieldFrame;
  QColor entryAccent;
  QColor cursor;
  QColor invalid;
  QColor invalidFace;
  QColor scrimLight;
  QColor chosenBand;
  QColor faintEdge;
  QColor thumbEdge;
  QColor trackOff;
  QColor alertError;
  QColor alertInfo;
  QColor alertWarning;
  QColor alertSuccess;
  QColor messageFace;
  QColor keyConfirm;
  QColor keyPressed;
  QColor splitLine;
  QColor spinnerGround;
  QColor spinnerFade;
  QColor statusOn;
  QColor statusOff;
  QColor paper;
  QColor onPaper;
  QColor disabledEdge;
  QColor scanFrame;
  QColor barrier;
  QColor restTab;
  QColor onRestTab;
  QColor sharedTab;
  QColor quietAction;
  QColor saveAction;
  QColor softRemove;

  static VelmarScreenColors light();
  static VelmarScreenColors dark();
  // The roles in an edition family's colours.
  static VelmarScreenColors of(bool light, ThemeFamily family = ThemeFamily::velmar);

  bool operator==(const VelmarScreenColors&) const = default;
};
