#include "display/auth/update_prompt_dialog.h"

#include "core/l10n/app_localizations.h"

UpdatePromptDialog::UpdatePromptDialog(QObject* parent)
    : KitConfirmDialog(AppLocalizations::instance().text(u"authPinNeedToUpdate"), QString(),
                       AppLocalizations::instance().text(u"dialogButtonAccept"),
                       AppLocalizations::instance().text(u"dialogButtonDeny"),
                       Look{.emphasis = Emphasis::Cancel, .cancelFirst = true, .beside = Beside::Closes},
                       [this](bool accepted) { answer_ = accepted; }, parent) {}
