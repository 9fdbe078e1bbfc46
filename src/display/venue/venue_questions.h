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

// An editor's question with its own texts (a FormEditor's delete or leave
// question): the message of `messageKey` with the answers of `confirmKey`
// and `cancelKey`; the confirming one runs the action it is made with.
std::function<std::shared_ptr<KitOverlayDialog>(std::function<void()> confirmed)> venueQuestionOf(
    const char16_t* messageKey, const char16_t* confirmKey = u"accessTypesDialogConfirm",
    const char16_t* cancelKey = u"accessTypesDialogCancel");
