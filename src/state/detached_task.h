#pragma once

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <functional>

// Starts a task without waiting for it: an operation a control calls that goes on by itself.
// A failure that escapes the task is never dropped: it is logged in `category` (after `what`,
// when given) and handed to `report` (which shows it as a message or writes it to the error
// log, as the caller's area does). `context` ends the report when it is destroyed first.
//
//   startDetached(settings_.setPhotoGridSize(size), lcWorkspace(), this, reportFailure_);
void startDetached(QCoro::Task<void> task, const QLoggingCategory& category, QObject* context,
                   std::function<void(QString)> report = {}, QString what = {});
