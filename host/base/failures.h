// The simulator's failed systems, and what they mean for an element's failure list.
#pragma once

#include <set>

#include "host_records.h"

namespace panelhost {

class Failures {
  public:
    void fail(FailureSystem system) { failed_.insert(system); }
    void repair(FailureSystem system) { failed_.erase(system); }
    bool failed(FailureSystem system) const { return failed_.contains(system); }
    const std::set<FailureSystem>& failed_systems() const { return failed_; }

    // Whether an element with this failure list (null: none; ended by (0, 0)) is not drawn
    // now: one of its systems with the action "do not draw" has failed.
    bool hide(const FAILURE_RECORD* list) const;

  private:
    std::set<FailureSystem> failed_;
};

}  // namespace panelhost
