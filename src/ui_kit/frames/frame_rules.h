#pragma once

#include <QString>

// Which side drawer a page frame carries, in the order QML passes them.
enum class CustomScaffoldType { privatePage, employee };

// The choices of the page frame and the dialog frames.
namespace FrameRules {

enum class ScaffoldDrawer { none, given, employee };

// Drawers are off unless the page asks for one; a drawer the page passes
// wins over the one its type brings.
ScaffoldDrawer scaffoldDrawer(bool drawerFlag, CustomScaffoldType type, bool hasGivenDrawer);
double scaffoldBodyPadding(bool noPadding);

bool dialogHasTitleRow(const QString& title);
bool dialogHasCloseButton(const QString& title, bool closeFlag);

}  // namespace FrameRules
