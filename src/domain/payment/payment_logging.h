#pragma once

#include <QLoggingCategory>

// The terminal payment flow: card-terminal and fiscal operations, the store
// of approved payments and their recovery ("velmar.domain.payment").
Q_DECLARE_LOGGING_CATEGORY(lcPayment)
