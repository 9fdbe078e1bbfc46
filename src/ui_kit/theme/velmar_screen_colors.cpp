#include "ui_kit/theme/velmar_screen_colors.h"

namespace {

QColor argbVelmarScreenColors(QRgb value) {
  return QColor::fromRgba(value);
}

VelmarScreenColors buildVelmarScreenColors(bool light) {
  VelmarScreenColors c;
  // --- Roles of the tips, receipt-options and log pages ---
  c.scrim = argbVelmarScreenColors(0x80000000);
  c.emphasis = argbVelmarScreenColors(0xFF1E63E9);
  c.accept = argbVelmarScreenColors(0xFFAED13A);
  c.onAccept = argbVelmarScreenColors(0xFFFFFFFF);
  c.acceptDisabled = argbVelmarScreenColors(0xFF98ADBF);
  c.onAcceptDisabled = argbVelmarScreenColors(0xFF000000);
  c.attention = argbVelmarScreenColors(0xFFF99227);
  c.onAttention = argbVelmarScreenColors(0xFFFFFFFF);
  c.checkMark = argbVelmarScreenColors(0xFF1976D2);
  c.hairline = argbVelmarScreenColors(light ? 0xFFEFF1F5 : 0xFF2A3137);
  c.errorDetail = argbVelmarScreenColors(light ? 0xFFAD1457 : 0xFFF06292);
  // --- end ---
  // --- Roles of the terminal payment pages ---
  c.bankMark = argbVelmarScreenColors(0xFF00805F);
  c.onBankMark = argbVelmarScreenColors(0xFFFFFFFF);
  // --- end ---
  // --- Roles of the sign-in pages ---
  c.chosen = argbVelmarScreenColors(0xFF2B63F3);
  c.unchosen = argbVelmarScreenColors(0xFFEFF1F5);
  // --- end ---
  // --- Roles of the PIN screen ---
  c.pinGround = argbVelmarScreenColors(0xFF000000);
  c.onPinGround = argbVelmarScreenColors(0xFFFFFFFF);
  c.pinPanel = argbVelmarScreenColors(0x66808080);
  c.pinKey = argbVelmarScreenColors(0xFFE4EEFB);
  c.statusBand = argbVelmarScreenColors(0xFF1976D2);
  // --- Roles of the clock-time pages ---
  c.clockIn = argbVelmarScreenColors(0xFF2B63F3);
  c.clockOut = argbVelmarScreenColors(0xFFEB5757);
  c.timeCardIn = argbVelmarScreenColors(0xFF3168F3);
  c.timeCardOut = argbVelmarScreenColors(0xFF979797);
  c.darkFrame = argbVelmarScreenColors(0xFF1F2329);
  c.onDarkFrame = argbVelmarScreenColors(0xFFFFFFFF);
  c.orderRed = argbVelmarScreenColors(0xFFE53935);
  c.orderGreen = argbVelmarScreenColors(0xFF43A047);
  c.orderOrange = argbVelmarScreenColors(0xFFFB8C00);
  c.orderPurple = argbVelmarScreenColors(0xFF8E24AA);
  // --- end ---
  // --- Roles of the order page ---
  c.stockOut = argbVelmarScreenColors(0xFFEB5757);
  c.seatHeld = argbVelmarScreenColors(0xFF1A72DD);
  c.tileEdge = argbVelmarScreenColors(0xFF9DABB5);
  c.pay = argbVelmarScreenColors(0xFF43A047);
  // --- end ---
  // --- Roles of the room views ---
  c.roomBackground = argbVelmarScreenColors(0xFF434242);
  c.planTableFace = argbVelmarScreenColors(0xFFD8D8D8);
  c.planRoundText = argbVelmarScreenColors(0xFF343434);
  c.captionShade = argbVelmarScreenColors(0x33000000);
  c.floorPlanGrid = argbVelmarScreenColors(0xFFACBEDB);
  c.floorPlanBorder = argbVelmarScreenColors(0xFFC8D5E9);
  c.yorvTabIdle = argbVelmarScreenColors(0xFF9DABB5);
  // --- end ---
  // --- Roles of the checkout ---
  c.checkoutCash = argbVelmarScreenColors(0xFF55AA65);
  c.checkoutCard = argbVelmarScreenColors(0xFF3A61EA);
  c.checkoutMuted = argbVelmarScreenColors(0xFF9DABBD);
  c.checkoutEdge = argbVelmarScreenColors(0xFFBDBDBD);
  c.checkoutDue = argbVelmarScreenColors(0xFFFFEB3B);
  c.checkoutOnAction = argbVelmarScreenColors(0xFFFFFFFF);
  c.checkoutFrame = argbVelmarScreenColors(0xFAF2F2F2);
  c.fieldFill = argbVelmarScreenColors(0xE1E4EEFB);
  c.vantorPanel = argbVelmarScreenColors(0xFF242D40);
  c.vantorPanelOpen = argbVelmarScreenColors(0xFF2D3139);
  c.vantorSwitchOn = argbVelmarScreenColors(0xFF8DB1F3);
  c.vantorListBackground = argbVelmarScreenColors(0xFF000000);
  c.vantorListCard = argbVelmarScreenColors(0xFF262832);
  c.vantorListCardChosen = argbVelmarScreenColors(0xFF38465F);
  c.vantorListBadge = argbVelmarScreenColors(0xFF7B5B3A);
  c.vantorListClosedBar = argbVelmarScreenColors(0xFF3F4B3C);
  c.vantorLineSent = argbVelmarScreenColors(0xFF836E39);
  c.vantorLineDisabled = argbVelmarScreenColors(0xFF6C3733);
  c.vantorLinePlain = argbVelmarScreenColors(0xFF252931);
  c.settingsSwitchOn = argbVelmarScreenColors(0xFFA5CB5A);
  c.settingsSwitchOff = argbVelmarScreenColors(0xFF9AACC0);
  c.quendaNotifications = argbVelmarScreenColors(0xFF64B5F6);
  c.quendaPrintouts = argbVelmarScreenColors(0xFFE36C44);
  c.quendaBackdrop = argbVelmarScreenColors(0xFFDEE7EC);
  c.quendaBar = argbVelmarScreenColors(0xFF4A637C);
  c.quendaBarDark = argbVelmarScreenColors(0xFF293B4F);
  c.quendaPanelButton = argbVelmarScreenColors(0xFF79BAE8);
  c.quendaConfirm = argbVelmarScreenColors(0xFFB5D056);
  c.quendaNeutral = argbVelmarScreenColors(0xFF9DABBD);
  c.quendaSlate = argbVelmarScreenColors(0xFF4F6279);
  c.quendaCard = argbVelmarScreenColors(0xFFDFDFDF);
  c.quendaCardButton = argbVelmarScreenColors(0xFFC4C4C4);
  c.onQuendaCard = argbVelmarScreenColors(0xFF000000);
  c.dravonFieldLabel = argbVelmarScreenColors(0xFF4A637C);
  c.barShadow = argbVelmarScreenColors(light ? 0x33000000 : 0x66000000);
  // --- Roles of the assistant chat ---
  c.chatQuestion = argbVelmarScreenColors(0xFF4CAF50);
  c.chatAnswer = argbVelmarScreenColors(0xFF448AFF);
  c.onChatBubble = argbVelmarScreenColors(0xFFFFFFFF);
  c.chatEmptyHint = argbVelmarScreenColors(light ? 0xFFBDBDBD : 0xFF757575);
  // --- end ---
  return c;
}

}  // namespace

VelmarScreenColors VelmarScreenColors::light() {
  return buildVelmarScreenColors(true);
}

VelmarScreenColors VelmarScreenColors::dark() {
  return buildVelmarScreenColors(false);
}
