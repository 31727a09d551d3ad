/*
 * Runs computations on a worker thread and hands their results back to the object's own thread.
 * Request and Cancel change a lane under the mutex, Serve takes pending work and computes with the
 * mutex released, and Settle, queued through Qt's event loop, applies a result whose generation is
 * still the lane's newest.
 */
#include "platform/qt/latest_computations.h"

#include <QMetaObject>

#include <utility>

namespace platform {

LatestComputations::LatestComputations(int lanes, QObject* parent)
    : QObject(parent), lanes_(static_cast<std::size_t>(lanes)), thread_([this] { Serve(); }) {}

LatestComputations::~LatestComputations() {
    {
        const std::lock_guard lock(mutex_);
        quitting_ = true;
        for (Lane& lane : lanes_) lane.running.request_stop();
    }
    wake_.notify_one();
    thread_.join();
}

void LatestComputations::Request(int lane, Compute compute) {
    {
        const std::lock_guard lock(mutex_);
        Lane& l = lanes_.at(static_cast<std::size_t>(lane));
        l.pending = std::move(compute);
        ++l.requested;
        // Without a running computation the source has no stop state, and this does nothing.
        l.running.request_stop();
    }
    wake_.notify_one();
}

void LatestComputations::Cancel(int lane) {
    const std::lock_guard lock(mutex_);
    Lane& l = lanes_.at(static_cast<std::size_t>(lane));
    l.pending = nullptr;
    // Raising requested makes a result already on its way stale, and equal counters end Busy:
    // requested 4 and settled 3 both become 5, so Settle drops generation 4.
    l.settled = ++l.requested;
    l.running.request_stop();
}

bool LatestComputations::Busy(int lane) const {
    const std::lock_guard lock(mutex_);
    const Lane& l = lanes_.at(static_cast<std::size_t>(lane));
    return l.settled != l.requested;
}

LatestComputations::Lane* LatestComputations::NextPending() {
    for (Lane& lane : lanes_) {
        if (lane.pending) return &lane;
    }
    return nullptr;
}

void LatestComputations::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quitting_ || NextPending() != nullptr; });
        if (quitting_) return;
        Lane& lane = *NextPending();
        const int index = static_cast<int>(&lane - lanes_.data());
        const std::uint64_t generation = lane.requested;
        const Compute compute = std::exchange(lane.pending, nullptr);
        lane.running = std::stop_source();
        const std::stop_token stop = lane.running.get_token();
        lock.unlock();
        Apply apply;
        try {
            apply = compute(stop);
        } catch (...) {
            // A computation that fails has no result; the lane is free for the next.
        }
        lock.lock();
        lane.running = std::stop_source(std::nostopstate);
        // A request or cancel that comes after this check is caught by the generation test in
        // Settle. After an exception the empty apply is still queued, which ends Busy.
        if (stop.stop_requested()) continue;
        // Queued to this object: if the window is gone by then, so is the call.
        QMetaObject::invokeMethod(
            this, [this, index, generation, apply = std::move(apply)] { Settle(index, generation, apply); },
            Qt::QueuedConnection);
    }
}

void LatestComputations::Settle(int lane, std::uint64_t generation, const Apply& apply) {
    {
        const std::lock_guard lock(mutex_);
        Lane& l = lanes_[static_cast<std::size_t>(lane)];
        if (generation != l.requested) return;
        l.settled = generation;
    }
    // Outside the lock, since apply may call Request, Cancel or Busy, which take the same mutex.
    if (apply) apply();
}

}  // namespace platform
