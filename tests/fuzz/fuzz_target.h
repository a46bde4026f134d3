#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Every fuzz target defines the libFuzzer entry point. Built with libFuzzer it is driven by the
// fuzzer; in the normal build the plain runner (plain_runner.cpp) feeds it the seed corpus and
// the regression inputs, so a fault that comes back fails the tests.
//
// A target lets the errors its parser documents end quietly and anything else escape: an
// escaping exception, a crash, a hang or a sanitizer report is a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzing {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A QCoreApplication for the targets that need an event loop (awaiting a task, QProcess-free
// coroutines); created once, on first use, and kept for the run.
void ensureApplication();

} // namespace fuzzing
