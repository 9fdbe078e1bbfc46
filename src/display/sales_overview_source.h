#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_automated_point.h"
#include "domain/reports/dual_pricing_report.h"
#include "domain/reports/sales_overview_bloc.h"

class ScreenPorts;

// The sales overview as this terminal asks for it: the server's time, the
// current shift, the shift-mode flag and the report transport of the
// registry, read when a report runs. The reports screen and the Dravon
// home's figures both read it.
std::shared_ptr<SalesOverviewRepository> salesOverviewRepository(ScreenPorts& ports);
// What a daily report's period is built from on this terminal: the server's
// time, the current shift, the shift-mode flag and the stored shift id.
ReportClauseSources reportClauseSources(ScreenPorts& ports);
// The signed-in sales point (the stored "apid"); none without one.
std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> signedInSalesPoint(ScreenPorts& ports);
// A sales overview machine of its own over the two above.
std::shared_ptr<SalesOverviewBloc> salesOverviewMachine(ScreenPorts& ports);
// The dual pricing statements as this terminal runs them: the sales point's
// percents and the report transport of the registry. The reports' tab and
// the Dravon home's cash discount savings read it.
std::shared_ptr<DualPricingReportRepository> dualPricingRepository(ScreenPorts& ports);
