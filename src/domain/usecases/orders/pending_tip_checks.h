#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

class GetOrderTypeCount;

// The batch close's figure: the closed card checks of the sales point's
// shift whose tip is still open; 0 while tips are off. Throws when the
// counts cannot be read, so that no batch closes on a guess. Every layout's
// close batch asks it before the terminal request.
QCoro::Task<int> pendingTipChecks(std::shared_ptr<GetOrderTypeCount> counts, QString pointId, bool tipsOn);
