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

// An editor's question with its own texts (a FormEditor's delete question): the message of `messageKey` with the answers of `confirmKey`
// and `cancelKey`; the confirming one runs the action it is made with.
std::function<std::shared_ptr<KitOverlayDialog>(std::function<void()> confirmed)> venueQuestionOf(
    const char16_t* messageKey, const char16_t* confirmKey = u"accessTypesDialogConfirm",
    const char16_t* cancelKey = u"accessTypesDialogCancel");
