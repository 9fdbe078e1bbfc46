/*
 * Defines the log category that the POSLink test controller's commands report to.
 */
#include "display/poslink_test/poslink_test_logging.h"

Q_LOGGING_CATEGORY(lcDisplayPosLinkTest, "velmar.display.poslink_test")
