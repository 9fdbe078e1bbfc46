/*
 * Fills the set of screen colours by asking RolePalette for one role per field. All three
 * factories lead to the same builder and differ only in the family and brightness they pass. No
 * colour is written here, so a change of shade belongs in the palette's table, while a new screen
 * colour needs a field, a role and a line in the builder. The result is a plain value that keeps
 * no link to the palette.
 */
#include "ui_kit/theme/velmar_screen_colors.h"

#include "ui_kit/theme/role_palette.h"

namespace {

// Nothing forces the list below to be complete: a field without a line would silently keep its
// default value, and a line with the wrong role would compile just as well.
VelmarScreenColors buildVelmarScreenColors(ThemeFamily family, bool light) {
  // Fixing family and brightness once means that a ground and the text drawn on it come from the
  // same column of the palette. The contrast promised by RolePalette::textPairs() holds only for
  // colours taken together like that.
  const auto role = [family, light](ColorRole r) { return RolePalette::color(r, family, light); };
  VelmarScreenColors c;
  // No opacity is applied here or below; any transparency a role has must come with its palette
  // colour.
  c.scrim = role(ColorRole::scrim);
  c.emphasis = role(ColorRole::emphasis);
  c.confirm = role(ColorRole::confirm);
  c.confirmDisabled = role(ColorRole::confirmDisabled);
  c.onConfirmDisabled = role(ColorRole::onConfirmDisabled);
  c.onConfirm = role(ColorRole::onConfirm);
  c.onAction = role(ColorRole::onAction);
  c.attention = role(ColorRole::attention);
  c.onAttention = role(ColorRole::onAttention);
  c.checked = role(ColorRole::checked);
  // One of the four roles bound to the surface, with errorText, barShadow and hint. By the
  // palette's rule only these depend on the brightness, so they are the ones for which
  // RolePalette::steady() would not do.
  c.hairline = role(ColorRole::hairline);
  c.errorText = role(ColorRole::errorText);
  c.bankMark = role(ColorRole::bankMark);
  // VelmarColorScheme has a primary of its own, set from literals in its build(). The two are not
  // linked, so recolouring one leaves the other as it was. The same goes for warning.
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
  c.darkMenu = role(ColorRole::darkMenu);
  c.readyMark = role(ColorRole::readyMark);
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
  // The dialogCard, dialogSheet and sheet groups are separate roles, each with its own button,
  // pressed or line colours, so a restyled dialog may need changes in more than one group.
  c.dialogCard = role(ColorRole::dialogCard);
  c.dialogCardButton = role(ColorRole::dialogCardButton);
  c.onDialogCard = role(ColorRole::onDialogCard);
  c.dialogSheet = role(ColorRole::dialogSheet);
  c.dialogSheetPressed = role(ColorRole::dialogSheetPressed);
  c.dialogSheetLine = role(ColorRole::dialogSheetLine);
  c.onDialogSheet = role(ColorRole::onDialogSheet);
  c.fieldLabel = role(ColorRole::fieldLabel);
  // Differs by brightness, so code that draws it needs the set built for the brightness in use.
  c.barShadow = role(ColorRole::barShadow);
  c.catalogueStrip = role(ColorRole::catalogueStrip);
  c.outgoing = role(ColorRole::outgoing);
  c.incoming = role(ColorRole::incoming);
  c.hint = role(ColorRole::hint);
  c.frame = role(ColorRole::frame);
  c.sheet = role(ColorRole::sheet);
  c.sheetButton = role(ColorRole::sheetButton);
  c.sheetButtonPressed = role(ColorRole::sheetButtonPressed);
  c.sheetDivider = role(ColorRole::sheetDivider);
  c.sheetCaption = role(ColorRole::sheetCaption);
  c.sheetFace = role(ColorRole::sheetFace);
  c.destructive = role(ColorRole::destructive);
  c.link = role(ColorRole::link);
  c.grabHandle = role(ColorRole::grabHandle);
  c.ink = role(ColorRole::ink);
  c.inkMuted = role(ColorRole::inkMuted);
  c.darkKey = role(ColorRole::darkKey);
  c.keypadEdge = role(ColorRole::keypadEdge);
  c.placeholder = role(ColorRole::placeholder);
  c.entryFace = role(ColorRole::entryFace);
  c.entryText = role(ColorRole::entryText);
  c.fieldEdge = role(ColorRole::fieldEdge);
  c.fieldText = role(ColorRole::fieldText);
  c.fieldHint = role(ColorRole::fieldHint);
  c.fieldHintAccent = role(ColorRole::fieldHintAccent);
  c.fieldFrame = role(ColorRole::fieldFrame);
  c.entryAccent = role(ColorRole::entryAccent);
  c.cursor = role(ColorRole::cursor);
  c.invalid = role(ColorRole::invalid);
  c.invalidFace = role(ColorRole::invalidFace);
  c.scrimLight = role(ColorRole::scrimLight);
  c.chosenBand = role(ColorRole::chosenBand);
  c.faintEdge = role(ColorRole::faintEdge);
  c.thumbEdge = role(ColorRole::thumbEdge);
  c.trackOff = role(ColorRole::trackOff);
  // The alert colours are roles apart from failure, info, warning and positive above; changing one
  // of those does not carry over to the alerts.
  c.alertError = role(ColorRole::alertError);
  c.alertInfo = role(ColorRole::alertInfo);
  c.alertWarning = role(ColorRole::alertWarning);
  c.alertSuccess = role(ColorRole::alertSuccess);
  c.messageFace = role(ColorRole::messageFace);
  c.keyConfirm = role(ColorRole::keyConfirm);
  c.keyPressed = role(ColorRole::keyPressed);
  c.splitLine = role(ColorRole::splitLine);
  c.spinnerGround = role(ColorRole::spinnerGround);
  c.spinnerFade = role(ColorRole::spinnerFade);
  c.statusOn = role(ColorRole::statusOn);
  c.statusOff = role(ColorRole::statusOff);
  c.paper = role(ColorRole::paper);
  c.onPaper = role(ColorRole::onPaper);
  c.disabledEdge = role(ColorRole::disabledEdge);
  c.scanFrame = role(ColorRole::scanFrame);
  c.barrier = role(ColorRole::barrier);
  c.restTab = role(ColorRole::restTab);
  c.onRestTab = role(ColorRole::onRestTab);
  c.sharedTab = role(ColorRole::sharedTab);
  c.quietAction = role(ColorRole::quietAction);
  c.saveAction = role(ColorRole::saveAction);
  c.softRemove = role(ColorRole::softRemove);
  // The set is a snapshot: after a change of family or brightness a new one has to be built, as
  // this one does not follow.
  return c;
}

}  // namespace

// Always the velmar family; a screen of another edition family has to go through of().
VelmarScreenColors VelmarScreenColors::light() {
  return buildVelmarScreenColors(ThemeFamily::velmar, true);
}

// By the palette's rule this differs from light() only in the four surface-bound roles.
VelmarScreenColors VelmarScreenColors::dark() {
  return buildVelmarScreenColors(ThemeFamily::velmar, false);
}

// The only factory that takes a family. of(true, ThemeFamily::velmar) gives the same colours as
// light().
VelmarScreenColors VelmarScreenColors::of(bool light, ThemeFamily family) {
  return buildVelmarScreenColors(family, light);
}
