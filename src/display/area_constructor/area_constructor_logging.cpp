/*
 * Defines the category the header declares, in one translation unit for linking.
 */
#include "display/area_constructor/area_constructor_logging.h"

Q_LOGGING_CATEGORY(lcDisplayAreaConstructor, "velmar.display.area_constructor")
