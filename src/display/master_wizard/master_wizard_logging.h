#pragma once

#include <QLoggingCategory>

// "velmar.display.master_wizard": the business setup wizard's steps and the
// failures of its registration and first set-up. Passwords and PINs never
// reach it.
Q_DECLARE_LOGGING_CATEGORY(lcDisplayMasterWizard)
