#include "utils/work_pool.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

// A few threads more than cores: a long comparison or plan of thousands of photos must not hold
// up the short pieces of work a read or a batch waits for.
struct SizedPool {
    SizedPool() { pool.setMaxThreadCount(std::max(4, QThread::idealThreadCount() + 2)); }
    QThreadPool pool;
};

} // namespace

QThreadPool& workPool()
{
    // Ends with the program as Qt's global pool does, waiting for work still running.
    static SizedPool sized;
    return sized.pool;
}
