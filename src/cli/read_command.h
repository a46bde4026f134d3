#pragma once

#include "cli/console.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <nlohmann/json.hpp>

class ServiceContainer;
struct PhotoItem;

// `read PHOTO...`: prints one JSON list on standard output, one object per photo that could be
// read, in argument order: {"path": <absolute path>, "metadata": {<every tag, in read order>}}.
// Photos left out are reported on standard error. Exit code: exitDone when every photo was
// read, exitDoneWithWarnings when some were left out, exitFailed when none could be read.
QCoro::Task<int> runReadCommand(ServiceContainer& container, Console& console, QStringList photoArguments);

// The JSON list the read command prints.
nlohmann::ordered_json metadataListJson(const QList<PhotoItem>& photos);
