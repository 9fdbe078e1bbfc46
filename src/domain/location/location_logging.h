#pragma once

#include <QLoggingCategory>

// "velmar.domain.location": the failures of the country, region, city and
// zip-code lookups of the address forms.
Q_DECLARE_LOGGING_CATEGORY(lcDomainLocation)
