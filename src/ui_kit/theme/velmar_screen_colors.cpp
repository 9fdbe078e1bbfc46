#include "ui_kit/theme/velmar_screen_colors.h"

#include "ui_kit/theme/role_palette.h"

namespace {

VelmarScreenColors buildVelmarScreenColors(bool light) {
  const auto role = [light](ColorRole r) { return RolePalette::color(r, ThemeFamily::velmar, light); };
  VelmarScreenColors c;
  c.scrim = role(ColorRole::scrim);
  c.emphasis = role(ColorRole::emphasis);
  c.confirm = role(ColorRole::confirm);
  c.confirmDisabled = role(ColorRole::confirmDisabled);
  c.onConfirmDisabled = role(ColorRole::onConfirmDisabled);
  c.onAction = role(ColorRole::onAction);
  c.attention = role(ColorRole::attention);
  c.checked = role(ColorRole::checked);
  c.hairline = role(ColorRole::hairline);
  c.errorText = role(ColorRole::errorText);
  c.bankMark = role(ColorRole::bankMark);
  c.primary = role(ColorRole::primary);
  c.unselected = role(ColorRole::unselected);
  c.selected = role(ColorRole::selected);
  c.darkGround = role(ColorRole::darkGround);
  c.onDarkGround = role(ColorRole::onDarkGround);
  c.translucentPanel = role(ColorRole::translucentPanel);
  c.keyFace = role(ColorRole::keyFace);
  c.progress = role(ColorRole::progress);
  c.negative = role(ColorRole::negative);
  c.markIn = role(ColorRole::markIn);
  c.markOut = role(ColorRole::markOut);
  c.darkFrame = role(ColorRole::darkFrame);
  c.danger = role(ColorRole::danger);
  c.positive = role(ColorRole::positive);
  c.warning = role(ColorRole::warning);
  c.special = role(ColorRole::special);
  c.muted = role(ColorRole::muted);
  c.roomGround = role(ColorRole::roomGround);
  c.planTableFace = role(ColorRole::planTableFace);
  c.planTableText = role(ColorRole::planTableText);
  c.captionShade = role(ColorRole::captionShade);
  c.planGrid = role(ColorRole::planGrid);
  c.planGridBorder = role(ColorRole::planGridBorder);
  c.cash = role(ColorRole::cash);
  c.card = role(ColorRole::card);
  c.neutral = role(ColorRole::neutral);
  c.divider = role(ColorRole::divider);
  c.due = role(ColorRole::due);
  c.panelFrame = role(ColorRole::panelFrame);
  c.fieldFill = role(ColorRole::fieldFill);
  c.darkPanel = role(ColorRole::darkPanel);
  c.darkPanelOpen = role(ColorRole::darkPanelOpen);
  c.switchActive = role(ColorRole::switchActive);
  c.darkCard = role(ColorRole::darkCard);
  c.darkCardSelected = role(ColorRole::darkCardSelected);
  c.badge = role(ColorRole::badge);
  c.closedBar = role(ColorRole::closedBar);
  c.lineSent = role(ColorRole::lineSent);
  c.lineDisabled = role(ColorRole::lineDisabled);
  c.linePlain = role(ColorRole::linePlain);
  c.switchOn = role(ColorRole::switchOn);
  c.switchOff = role(ColorRole::switchOff);
  c.info = role(ColorRole::info);
  c.failure = role(ColorRole::failure);
  c.backdrop = role(ColorRole::backdrop);
  c.bar = role(ColorRole::bar);
  c.barDark = role(ColorRole::barDark);
  c.panelButton = role(ColorRole::panelButton);
  c.active = role(ColorRole::active);
  c.dimPanel = role(ColorRole::dimPanel);
  c.dialogCard = role(ColorRole::dialogCard);
  c.dialogCardButton = role(ColorRole::dialogCardButton);
  c.onDialogCard = role(ColorRole::onDialogCard);
  c.fieldLabel = role(ColorRole::fieldLabel);
  c.barShadow = role(ColorRole::barShadow);
  c.outgoing = role(ColorRole::outgoing);
  c.incoming = role(ColorRole::incoming);
  c.hint = role(ColorRole::hint);
  return c;
}

}  // namespace

VelmarScreenColors VelmarScreenColors::light() {
  return buildVelmarScreenColors(true);
}

VelmarScreenColors VelmarScreenColors::dark() {
  return buildVelmarScreenColors(false);
}
