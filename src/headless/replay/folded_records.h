#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace glomper {

// The records (texts or events) left by the steps of a script between two dumps, folded: each
// distinct step's records are kept once, and the steps as runs of one of them. Hours of attract
// screens or of a paused game between two dumps take a few runs; a game in play one run for
// each change to what it draws or plays, not a record per frame.
template <typename Record> class FoldedRecords {
  public:
    // Takes over the records of one step and empties `step`.
    void Add(std::vector<Record>& step) {
        if (step.empty()) {
            return;
        }
        const auto [found, added] =
            distinct.try_emplace(std::move(step), static_cast<uint32_t>(distinct.size()));
        step.clear();
        if (added) {
            steps.push_back(&found->first);
        }
        const uint32_t index = found->second;
        if (!runs.empty() && runs.back().step == index) {
            ++runs.back().count;
        } else {
            runs.push_back({index, 1});
        }
    }

    // Puts every record held back in front of `records`, in the order they were made, and
    // holds nothing more.
    void UnfoldInto(std::vector<Record>& records) {
        std::vector<Record> all;
        for (const Run& run : runs) {
            const std::vector<Record>& step = *steps[run.step];
            for (uint64_t i = 0; i < run.count; ++i) {
                all.insert(all.end(), step.begin(), step.end());
            }
        }
        all.insert(all.end(), std::make_move_iterator(records.begin()),
                   std::make_move_iterator(records.end()));
        records = std::move(all);
        runs.clear();
        steps.clear();
        distinct.clear();
    }

  private:
    struct Run {
        uint32_t step;
        uint64_t count;
    };
    std::map<std::vector<Record>, uint32_t> distinct;
    std::vector<const std::vector<Record>*> steps;
    std::vector<Run> runs;
};

} // namespace glomper
