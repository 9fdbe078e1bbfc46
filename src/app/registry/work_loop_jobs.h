#pragma once

#include "app/state/work_loop.h"

// The work loop's jobs over the registered use cases, each looked up when it
// runs: the connection check, the quiet pull, the upload, the dump and the
// socket channel.
WorkLoop::Jobs workLoopJobs();
