#pragma once

#include "hardware/printing/reports/report_frame.h"

// The printed reports' services as this terminal holds them now.
ReportServices reportServices();
