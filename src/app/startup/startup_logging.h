#pragma once

#include <QLoggingCategory>

// "velmar.app.startup": the start-up's steps that failed and the opening of
// the account's database.
Q_DECLARE_LOGGING_CATEGORY(lcAppStartup)
