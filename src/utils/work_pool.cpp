#include "utils/work_pool.h"

#include <QThreadPool>

QThreadPool& workPool()
{
    // As many threads as cores; ends with the program as Qt's global pool does, waiting for work
    // still running.
    static QThreadPool pool;
    return pool;
}
