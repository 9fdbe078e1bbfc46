#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "app/state/work_loop.h"

class CodePushUpdater;

// The work loop's jobs over the registered use cases, each looked up when it
// runs: the connection check, the quiet pull and upload, the rights, the
// code-push check, the age of the last pull, the server time, the printers'
// test, the print runs and the dump.
WorkLoop::Jobs workLoopJobs();

// Clock events kept while the back office was away are sent as soon as it
// answers again, not only with the next upload run. Called once at start-up;
// a second call replaces the first. The connection is handed back so that a
// test can end it.
QMetaObject::Connection installKeptClockRetries();

// While the terminal is offline its server is asked again by itself (the
// connection check), so that the offline state ends within seconds of the
// server's return. Called once at start-up; a second call replaces the first.
void installLinkProbe();

// What the periodic code-push check does once it installed a patch, beside
// the status bar's restart offer: the shell shows its notice.
void setCodePushInstalledNotice(std::function<void()> notice);

// The code-push check: the switch "app.code_push" read at this workplace,
// its sales-point pair and the account; when it is on and the release track
// ("beta" when the preference "track" says so, else "stable") holds a newer
// patch, the patch is downloaded and installed, the status bar offers the
// restart and `installed` tells the operator.
QCoro::Task<> runCodePushCheck(std::shared_ptr<CodePushUpdater> updater, std::function<void()> installed = {});
