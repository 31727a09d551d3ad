#pragma once

// Helpers shared by the window's reliability tests: event-loop turns with a hang guard, and
// what the process itself reports about its threads and memory.

#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace window_driver {

// Runs the event loop until done() holds; false after the guard time, which only catches a
// hang.
inline bool RunEventsUntil(const std::function<bool()>& done,
                           std::chrono::milliseconds guard = std::chrono::seconds(60)) {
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

// Runs action while the first modal dialog it opens is handed to handle as soon as it shows.
inline void WithNextDialog(const std::function<void(QWidget*)>& handle, const std::function<void()>& action) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll.stop();
            handle(dialog);
        }
    });
    poll.start(10);
    action();
}

// Runs action and returns the text of the message box it shows, which is closed.
inline QString MessageOf(const std::function<void()>& action) {
    QString text;
    WithNextDialog(
        [&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) text = box->text();
            dialog->close();
        },
        action);
    return text;
}

// Polls until holds() or the guard time is up. Thread checks need it: a joined thread can
// still be listed for a moment while the kernel finishes its exit, longer on a loaded machine.
// The guard only catches a thread that never goes, so it is generous.
inline bool Eventually(const std::function<bool()>& holds, std::chrono::milliseconds guard = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + guard;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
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

// The names of this process's threads, for messages.
inline std::string ThreadNames() {
    std::string names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        std::getline(comm, line);
        names += (names.empty() ? "" : ", ") + line;
    }
    return names;
}

// Resident set size in KiB (VmRSS), 0 if unknown. Free memory the allocator still holds is
// returned first, so that the figure follows the memory in use rather than the allocator's
// fragmentation.
inline long ResidentKiB() {
    malloc_trim(0);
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
