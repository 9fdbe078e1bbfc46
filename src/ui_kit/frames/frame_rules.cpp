/*
 * Pure decisions, drawn from their arguments alone, about what a frame shows; the dialog's close
 * button builds on the title-row rule, so an empty title drops the button even with closeFlag set.
 */
#include "ui_kit/frames/frame_rules.h"

namespace FrameRules {

ScaffoldDrawer scaffoldDrawer(bool drawerFlag, CustomScaffoldType type, bool hasGivenDrawer) {
  if (!drawerFlag) return ScaffoldDrawer::none;
  if (hasGivenDrawer) return ScaffoldDrawer::given;
  return type == CustomScaffoldType::employee ? ScaffoldDrawer::employee : ScaffoldDrawer::none;
}

double scaffoldBodyPadding(bool noPadding) { return noPadding ? 0 : 16; }

bool dialogHasTitleRow(const QString& title) { return !title.isEmpty(); }

bool dialogHasCloseButton(const QString& title, bool closeFlag) { return dialogHasTitleRow(title) && closeFlag; }

}  // namespace FrameRules
