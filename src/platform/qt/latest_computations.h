#pragma once

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace platform {

// Computations for the window on one thread of their own, one at a time, so that the window
// never waits for one. Requests come in lanes: a lane keeps only its newest request, a newer one
// asks the lane's running computation to stop and leaves it to end on its own, and a result
// reaches the window only while it is the newest of its lane. Lower lanes go first.
class LatestComputations : public QObject {
public:
    // What a finished computation does on the window's thread.
    using Apply = std::function<void()>;
    // Runs on the computation thread; may return early, with nothing, once stop is requested.
    using Compute = std::function<Apply(std::stop_token stop)>;

    explicit LatestComputations(int lanes, QObject* parent = nullptr);
    // The only wait: for the running computation to notice its stop, as the window closes.
    ~LatestComputations() override;

    void Request(int lane, Compute compute);
    // Forgets the lane's request: nothing of it is applied.
    void Cancel(int lane);
    // From a request until its result is applied (or the computation gave none).
    bool Busy(int lane) const;

private:
    struct Lane {
        Compute pending;
        // Written on the window's thread only, under the mutex.
        std::uint64_t requested = 0;
        std::uint64_t settled = 0;
        // The stop of the lane's running computation.
        std::stop_source running{std::nostopstate};
    };

    void Serve();
    void Settle(int lane, std::uint64_t generation, const Apply& apply);
    Lane* NextPending();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Lane> lanes_;
    bool quitting_ = false;
    // Last: it starts once everything it uses exists.
    std::thread thread_;
};

}  // namespace platform
