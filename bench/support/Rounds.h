// Figures gathered over rounds that take turns on a machine other work may load: each round measures every
// side once, so a change in the load falls on all of them, and the figure of a series is its median (its
// smallest and largest values show the spread).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KestrinBench {

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// One figure per round.
class Series {
public:
    void Add(double value) { values_.push_back(value); }
    bool Empty() const { return values_.empty(); }
    std::size_t Count() const { return values_.size(); }
    double Median() const { return KestrinBench::Median(values_); }
    double Min() const { return values_.empty() ? 0.0 : *std::min_element(values_.begin(), values_.end()); }
    double Max() const { return values_.empty() ? 0.0 : *std::max_element(values_.begin(), values_.end()); }

    // Reports the median as `name`, and with `spread` also its smallest and largest as name_min, name_max.
    void Report(benchmark::State& state, const std::string& name, bool spread = false) const
    {
        if (values_.empty())
            return;
        state.counters[name] = Median();
        if (spread) {
            state.counters[name + "_min"] = Min();
            state.counters[name + "_max"] = Max();
        }
    }

private:
    std::vector<double> values_;
};

} // namespace KestrinBench
