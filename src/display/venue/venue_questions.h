#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The question the section editors (access types, payment types, taxes and
// fees) ask before a delete or when a changed editor is left: the message
// with "Confirm" and "Cancel". False when no window can show it.
bool askVenueQuestion(const KitDialogHostLookup& dialogs, const QString& message,
                      std::function<void(bool yes)> answered);

// The leave question of a section editor's FormEditor (the message of
// `messageKey`, "Save changes?"): yes runs `save`, whose stored save closes
// the editor; no leaves it as it is.
std::function<std::shared_ptr<KitOverlayDialog>(std::function<void()> leave)> venueSaveBeforeLeaving(
    const char16_t* messageKey, std::function<void()> save);

// The leave question of an editor page that asks before its changes are
// dropped ("Are you sure you want to discard changes?"): "Yes" leaves,
// "No" keeps the page as it is.
std::function<std::shared_ptr<KitOverlayDialog>(std::function<void()> leave)> venueDiscardBeforeLeaving();
