#pragma once

// Helpers shared by the window's reliability tests: event-loop turns with a hang guard, and
// what the process itself reports about its threads and memory.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace window_driver {

// Runs the event loop until done() holds; false after the guard time, which only catches a
// hang.
inline bool RunEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds guard = std::chrono::seconds(60)) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick;  // wakes the loop so that done() is checked even when no event comes
    tick.start(5);
    while (!done()) {
        if (clock.elapsed() > guard.count()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Threads of this process, the main thread included.
inline std::size_t ThreadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// Threads of this process with the given name (the engine names its thread "MLP").
inline std::size_t ThreadsNamed(const std::string& name) {
    std::size_t count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        if (std::getline(comm, line) && line == name) ++count;
    }
    return count;
}

// Resident set size in KiB (VmRSS), 0 if unknown.
inline long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

}  // namespace window_driver
