#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>

// Colour roles that screens need beyond the kit's scheme, each named for
// what it means on a page, in both brightnesses. QML reads them as
// KitTheme.screenColors.<role>. Action colours keep their hue in both
// brightnesses, as the kit's accents do; lines follow the surface.
class VelmarScreenColors {
  Q_GADGET
  QML_VALUE_TYPE(velmarScreenColors)
  // --- Roles of the tips, receipt-options and log pages ---
  // Laid over a page behind a modal panel.
  Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
  // A figure that must stand out, such as a total to pay.
  Q_PROPERTY(QColor emphasis MEMBER emphasis CONSTANT)
  // The confirming action of the second edition, and its label.
  Q_PROPERTY(QColor accept MEMBER accept CONSTANT)
  Q_PROPERTY(QColor onAccept MEMBER onAccept CONSTANT)
  // The same action while it cannot be taken, and its label.
  Q_PROPERTY(QColor acceptDisabled MEMBER acceptDisabled CONSTANT)
  Q_PROPERTY(QColor onAcceptDisabled MEMBER onAcceptDisabled CONSTANT)
  // A way out, or something pending, that draws the eye; and its label.
  Q_PROPERTY(QColor attention MEMBER attention CONSTANT)
  Q_PROPERTY(QColor onAttention MEMBER onAttention CONSTANT)
  // The tick of an option that is included.
  Q_PROPERTY(QColor checkMark MEMBER checkMark CONSTANT)
  // A faint line between rows or under a field.
  Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
  // The text of a recorded error.
  Q_PROPERTY(QColor errorDetail MEMBER errorDetail CONSTANT)
  // --- end ---
  // --- Roles of the terminal payment pages ---
  // The QR payment's stand-in for the bank's logo and its lettering: the
  // bank's own green, whatever the brightness.
  Q_PROPERTY(QColor bankMark MEMBER bankMark CONSTANT)
  Q_PROPERTY(QColor onBankMark MEMBER onBankMark CONSTANT)
  // --- end ---
  // --- Roles of the sign-in pages ---
  // The chosen tile's border and the confirming action beside it.
  Q_PROPERTY(QColor chosen MEMBER chosen CONSTANT)
  // The border of a tile not chosen.
  Q_PROPERTY(QColor unchosen MEMBER unchosen CONSTANT)
  // --- end ---
  // --- Roles of the PIN screen ---
  // The dark ground of the Quenda and Vantor layouts, and what stands on it.
  Q_PROPERTY(QColor pinGround MEMBER pinGround CONSTANT)
  Q_PROPERTY(QColor onPinGround MEMBER onPinGround CONSTANT)
  // The translucent box over a background picture.
  Q_PROPERTY(QColor pinPanel MEMBER pinPanel CONSTANT)
  // The keys of the Dravon layout's PIN entry.
  Q_PROPERTY(QColor pinKey MEMBER pinKey CONSTANT)
  // The progress band of a PIN sign-in.
  Q_PROPERTY(QColor statusBand MEMBER statusBand CONSTANT)
  // --- Roles of the clock-time pages ---
  // The clock-in and clock-out actions (white labels), the time cards' "IN"
  // and "OUT" marks, and the frame of the dark Tovel layout with its text.
  Q_PROPERTY(QColor clockIn MEMBER clockIn CONSTANT)
  Q_PROPERTY(QColor clockOut MEMBER clockOut CONSTANT)
  Q_PROPERTY(QColor timeCardIn MEMBER timeCardIn CONSTANT)
  Q_PROPERTY(QColor timeCardOut MEMBER timeCardOut CONSTANT)
  Q_PROPERTY(QColor darkFrame MEMBER darkFrame CONSTANT)
  Q_PROPERTY(QColor onDarkFrame MEMBER onDarkFrame CONSTANT)
  // The order list's button and mark colours.
  Q_PROPERTY(QColor orderRed MEMBER orderRed CONSTANT)
  Q_PROPERTY(QColor orderGreen MEMBER orderGreen CONSTANT)
  Q_PROPERTY(QColor orderOrange MEMBER orderOrange CONSTANT)
  Q_PROPERTY(QColor orderPurple MEMBER orderPurple CONSTANT)
  // --- end ---
  // --- Roles of the order page ---
  // The stop-list tag of a sold-out item, and the frame and count of an
  // item the seat already holds.
  Q_PROPERTY(QColor stockOut MEMBER stockOut CONSTANT)
  Q_PROPERTY(QColor seatHeld MEMBER seatHeld CONSTANT)
  // A tile's frame, and the tag of an item with stock left.
  Q_PROPERTY(QColor tileEdge MEMBER tileEdge CONSTANT)
  Q_PROPERTY(QColor pay MEMBER pay CONSTANT)
  // --- end ---
  // --- Roles of the room views ---
  // A room without its own picture, a plan table's light face and its dark
  // text on a round table, and the shade under a caption.
  Q_PROPERTY(QColor roomBackground MEMBER roomBackground CONSTANT)
  Q_PROPERTY(QColor planTableFace MEMBER planTableFace CONSTANT)
  Q_PROPERTY(QColor planRoundText MEMBER planRoundText CONSTANT)
  Q_PROPERTY(QColor captionShade MEMBER captionShade CONSTANT)
  // The floor-plan editor's grid paper and its border.
  Q_PROPERTY(QColor floorPlanGrid MEMBER floorPlanGrid CONSTANT)
  Q_PROPERTY(QColor floorPlanBorder MEMBER floorPlanBorder CONSTANT)
  // The Yorv tables' room tab not chosen.
  Q_PROPERTY(QColor yorvTabIdle MEMBER yorvTabIdle CONSTANT)
  // --- end ---
  // --- Roles of the checkout ---
  // Cash actions, card actions, a muted or disabled value, a divider, the
  // amount still due, text on a coloured action, and the light frame of a panel.
  Q_PROPERTY(QColor checkoutCash MEMBER checkoutCash CONSTANT)
  Q_PROPERTY(QColor checkoutCard MEMBER checkoutCard CONSTANT)
  Q_PROPERTY(QColor checkoutMuted MEMBER checkoutMuted CONSTANT)
  Q_PROPERTY(QColor checkoutEdge MEMBER checkoutEdge CONSTANT)
  Q_PROPERTY(QColor checkoutDue MEMBER checkoutDue CONSTANT)
  Q_PROPERTY(QColor checkoutOnAction MEMBER checkoutOnAction CONSTANT)
  Q_PROPERTY(QColor checkoutFrame MEMBER checkoutFrame CONSTANT)
  // --- end ---
  // The fill of a form's filled input field.
  Q_PROPERTY(QColor fieldFill MEMBER fieldFill CONSTANT)
  // The Vantor order panel and its closed switch.
  Q_PROPERTY(QColor vantorPanel MEMBER vantorPanel CONSTANT)
  // The Vantor order panel while its order data shows.
  Q_PROPERTY(QColor vantorPanelOpen MEMBER vantorPanelOpen CONSTANT)
  // The Vantor order-list switch while the list shows.
  Q_PROPERTY(QColor vantorSwitchOn MEMBER vantorSwitchOn CONSTANT)
  // The Vantor order list's and menu's background.
  Q_PROPERTY(QColor vantorListBackground MEMBER vantorListBackground CONSTANT)
  // A Vantor order card.
  Q_PROPERTY(QColor vantorListCard MEMBER vantorListCard CONSTANT)
  // The chosen Vantor order card.
  Q_PROPERTY(QColor vantorListCardChosen MEMBER vantorListCardChosen CONSTANT)
  // The order kind's badge of a Vantor card.
  Q_PROPERTY(QColor vantorListBadge MEMBER vantorListBadge CONSTANT)
  // The Vantor panel's closed-order bar.
  Q_PROPERTY(QColor vantorListClosedBar MEMBER vantorListClosedBar CONSTANT)
  // A Vantor panel line sent to the kitchen.
  Q_PROPERTY(QColor vantorLineSent MEMBER vantorLineSent CONSTANT)
  // A disabled Vantor panel line.
  Q_PROPERTY(QColor vantorLineDisabled MEMBER vantorLineDisabled CONSTANT)
  // Any other Vantor panel line.
  Q_PROPERTY(QColor vantorLinePlain MEMBER vantorLinePlain CONSTANT)
  // The track of the settings rows' switch, on and off.
  Q_PROPERTY(QColor settingsSwitchOn MEMBER settingsSwitchOn CONSTANT)
  Q_PROPERTY(QColor settingsSwitchOff MEMBER settingsSwitchOff CONSTANT)
  // The Quenda notifications tab and its counter.
  Q_PROPERTY(QColor quendaNotifications MEMBER quendaNotifications CONSTANT)
  // The Quenda failed-printouts tab.
  Q_PROPERTY(QColor quendaPrintouts MEMBER quendaPrintouts CONSTANT)
  // The Quenda menus' backdrop.
  Q_PROPERTY(QColor quendaBackdrop MEMBER quendaBackdrop CONSTANT)
  // The Quenda bars and headings.
  Q_PROPERTY(QColor quendaBar MEMBER quendaBar CONSTANT)
  // The Quenda side menu's dark rows.
  Q_PROPERTY(QColor quendaBarDark MEMBER quendaBarDark CONSTANT)
  // The buttons of the Quenda portrait tables' bottom panel.
  Q_PROPERTY(QColor quendaPanelButton MEMBER quendaPanelButton CONSTANT)
  // The Quenda checkout: the confirm green (confirming actions, the active
  // choice, a pressed button), the neutral grey-blue of every other button,
  // the dark slate of its panels and disabled labels, and its dialog card
  // with the card's buttons.
  Q_PROPERTY(QColor quendaConfirm MEMBER quendaConfirm CONSTANT)
  Q_PROPERTY(QColor quendaNeutral MEMBER quendaNeutral CONSTANT)
  Q_PROPERTY(QColor quendaSlate MEMBER quendaSlate CONSTANT)
  Q_PROPERTY(QColor quendaCard MEMBER quendaCard CONSTANT)
  Q_PROPERTY(QColor quendaCardButton MEMBER quendaCardButton CONSTANT)
  // Text on the Quenda dialog card, in either brightness.
  Q_PROPERTY(QColor onQuendaCard MEMBER onQuendaCard CONSTANT)
  // The Dravon filters' field labels.
  Q_PROPERTY(QColor dravonFieldLabel MEMBER dravonFieldLabel CONSTANT)
  // The shadow under the light bar of a Dravon detail screen.
  Q_PROPERTY(QColor barShadow MEMBER barShadow CONSTANT)
  // The assistant chat's bubbles: the employee's questions, the answers
  // and their text.
  Q_PROPERTY(QColor chatQuestion MEMBER chatQuestion CONSTANT)
  Q_PROPERTY(QColor chatAnswer MEMBER chatAnswer CONSTANT)
  Q_PROPERTY(QColor onChatBubble MEMBER onChatBubble CONSTANT)
  // The hint of a conversation that has not started: light grey, still legible.
  Q_PROPERTY(QColor chatEmptyHint MEMBER chatEmptyHint CONSTANT)

 public:
  QColor scrim;
  QColor emphasis;
  QColor accept;
  QColor onAccept;
  QColor acceptDisabled;
  QColor onAcceptDisabled;
  QColor attention;
  QColor onAttention;
  QColor checkMark;
  QColor hairline;
  QColor errorDetail;
  QColor bankMark;
  QColor onBankMark;
  QColor chosen;
  QColor unchosen;
  QColor pinGround;
  QColor onPinGround;
  QColor pinPanel;
  QColor pinKey;
  QColor statusBand;
  QColor clockIn;
  QColor clockOut;
  QColor timeCardIn;
  QColor timeCardOut;
  QColor darkFrame;
  QColor onDarkFrame;
  QColor stockOut;
  QColor seatHeld;
  QColor tileEdge;
  QColor pay;
  QColor roomBackground;
  QColor planTableFace;
  QColor planRoundText;
  QColor captionShade;
  QColor floorPlanGrid;
  QColor floorPlanBorder;
  QColor yorvTabIdle;
  QColor checkoutCash;
  QColor checkoutCard;
  QColor checkoutMuted;
  QColor checkoutEdge;
  QColor checkoutDue;
  QColor checkoutOnAction;
  QColor checkoutFrame;
  QColor fieldFill;
  QColor vantorPanel;
  QColor vantorPanelOpen;
  QColor vantorSwitchOn;
  QColor vantorListBackground;
  QColor vantorListCard;
  QColor vantorListCardChosen;
  QColor vantorListBadge;
  QColor vantorListClosedBar;
  QColor vantorLineSent;
  QColor vantorLineDisabled;
  QColor vantorLinePlain;
  QColor settingsSwitchOn;
  QColor settingsSwitchOff;
  QColor quendaNotifications;
  QColor quendaPrintouts;
  QColor quendaBackdrop;
  QColor quendaBar;
  QColor quendaBarDark;
  QColor quendaPanelButton;
  QColor quendaConfirm;
  QColor quendaNeutral;
  QColor quendaSlate;
  QColor quendaCard;
  QColor quendaCardButton;
  QColor onQuendaCard;
  QColor dravonFieldLabel;
  QColor barShadow;
  QColor chatQuestion;
  QColor chatAnswer;
  QColor chatEmptyHint;
  QColor onChatBubble;
  QColor orderRed;
  QColor orderGreen;
  QColor orderOrange;
  QColor orderPurple;

  static VelmarScreenColors light();
  static VelmarScreenColors dark();
  static VelmarScreenColors of(bool light) { return light ? VelmarScreenColors::light() : dark(); }

  bool operator==(const VelmarScreenColors&) const = default;
};
