// Records kept up to a number, every one counted: the first so many, for a report that lists
// them from the start and says where it was cut, or the latest so many, for a live view that
// shows what just happened. A host that runs for hours keeps no more than that of anything
// it meets every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace panelhost {

// The most records of one kind that a report keeps: the journal's service calls and its key
// events, the timeline's key events and its token changes, each.
inline constexpr std::size_t most_records_kept = 100'000;

enum class KeptEnd { first, latest };

template <class Record>
class KeptRecords {
  public:
    explicit KeptRecords(std::size_t most = most_records_kept, KeptEnd end = KeptEnd::first) : most_(most), end_(end) {}

    void add(Record record) {
        ++added_;
        if (records_.size() < most_) {
            records_.push_back(std::move(record));
        } else if (end_ == KeptEnd::latest && most_ > 0) {
            // The latest are a few, for a person to read: moving them down costs less than a ring.
            records_.erase(records_.begin());
            records_.push_back(std::move(record));
        }
    }
    void clear() {
        records_.clear();
        added_ = 0;
    }

    // In the order added.
    const std::vector<Record>& records() const { return records_; }
    // Every record added, kept or not.
    std::uint64_t added() const { return added_; }

  private:
    std::vector<Record> records_;
    std::uint64_t added_ = 0;
    std::size_t most_;
    KeptEnd end_;
};

}  // namespace panelhost
