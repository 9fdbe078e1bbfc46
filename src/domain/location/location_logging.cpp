/*
 * Defines the category object that the location code logs through.
 */
#include "domain/location/location_logging.h"

Q_LOGGING_CATEGORY(lcDomainLocation, "velmar.domain.location")
