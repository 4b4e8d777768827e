// Tasks done on a few worker threads while the caller goes on, their results taken by the
// caller in the order it handed the tasks in. A worker starts only when a task finds none
// idle, up to the most given, so that a little work starts one thread and none runs before
// there is work. What a task throws is thrown where its result is taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace panelhost {

template <class Result>
class OrderedWork {
  public:
    explicit OrderedWork(std::size_t most_workers) : most_workers_(most_workers) {}
    ~OrderedWork() { stop(); }
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    // Hands in a task, started at once where a worker is free or can be started.
    void add(std::function<Result()> task) {
        {
            std::lock_guard lock(mutex_);
            if (idle_ < slots_.size() - next_ + 1 && workers_.size() < most_workers_) {
                workers_.emplace_back([this] { work(); });
            }
            slots_.push_back({.task = std::move(task)});
        }
        task_ready_.notify_one();
    }

    // The tasks handed in whose results have not been taken.
    std::size_t in_flight() const {
        std::lock_guard lock(mutex_);
        return slots_.size();
    }

    // Whether the oldest task's result can be taken without waiting; false where none is in flight.
    bool oldest_done() const {
        std::lock_guard lock(mutex_);
        return !slots_.empty() && slots_.front().done;
    }

    // The oldest task's result, once it is done; throws what the task threw. Only while a
    // task is in flight.
    Result take() {
        std::unique_lock lock(mutex_);
        result_ready_.wait(lock, [&] { return slots_.front().done; });
        Slot slot = std::move(slots_.front());
        slots_.pop_front();
        --next_;
        lock.unlock();
        if (slot.failed) std::rethrow_exception(slot.failed);
        return std::move(*slot.result);
    }

    // Ends the workers: the tasks not begun are dropped, those begun are waited for, and the
    // results not taken are dropped. No task is handed in after.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        task_ready_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
        slots_.clear();
        next_ = 0;
    }

  private:
    struct Slot {
        std::function<Result()> task;  // emptied as a worker begins it
        bool done = false;
        std::optional<Result> result;
        std::exception_ptr failed;
    };

    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            task_ready_.wait(lock, [&] { return stopping_ || next_ < slots_.size(); });
            --idle_;
            if (stopping_) return;
            // The slot stays where it is until its result is taken, which waits for it.
            Slot& slot = slots_[next_++];
            std::function<Result()> task = std::move(slot.task);
            lock.unlock();
            std::optional<Result> result;
            std::exception_ptr failed;
            try {
                result.emplace(task());
            } catch (...) {
                failed = std::current_exception();
            }
            task = nullptr;  // what it holds is freed outside the lock
            lock.lock();
            slot.result = std::move(result);
            slot.failed = failed;
            slot.done = true;
            result_ready_.notify_all();
        }
    }

    const std::size_t most_workers_;
    mutable std::mutex mutex_;
    std::condition_variable task_ready_;    // for the workers: a task not begun, or the stop
    std::condition_variable result_ready_;  // for the caller: the oldest task done
    std::deque<Slot> slots_;                // in the order handed in
    std::size_t next_ = 0;                  // the first of slots_ not begun
    std::size_t idle_ = 0;                  // workers waiting for a task
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace panelhost
