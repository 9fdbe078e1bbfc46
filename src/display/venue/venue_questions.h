#pragma once

#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The question the section editors (access types, payment types, taxes and
// fees) ask before a delete or when a changed editor is left: the message
// with "Confirm" and "Cancel". False when no window can show it.
bool askVenueQuestion(const KitDialogHostLookup& dialogs, const QString& message,
                      std::function<void(bool yes)> answered);
