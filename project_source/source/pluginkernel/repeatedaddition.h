// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>

namespace repeatedaddition {

// sum += step, n times, one addition after the other.
inline double oneAtATime(double sum, double step, uint32_t n) {
    uint32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        sum += step;
        sum += step;
        sum += step;
        sum += step;
    }
    for (; i < n; ++i)
        sum += step;
    return sum;
}

inline double fromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace repeatedaddition

// sum += step, n times, ending exactly where n single additions end,
// rounding and all (the frame-by-frame clock), in a few operations for most
// n. The doubles in [2^k, 2^(k+1)) are the multiples of one spacing, so
// while the sum stays in such a range each addition adds step rounded to
// that spacing: the same amount every time, unless step lies exactly
// halfway between two multiples (the rounding then follows the sum's last
// bit). Ties and range crossings go one addition at a time; so do sums under
// 64 steps (whose ranges hold few of them), sums near the ends of the
// doubles and steps that are not small positive numbers.
inline void addRepeatedly(double& sum, double step, uint32_t n) {
    using namespace repeatedaddition;
    const bool smallStep = step >= 0x1p-900 && step <= 0x1p800;
    const double rangesFrom = 64.0 * step;
    double s = sum;
    while (n > 0) {
        if (!(smallStep && s >= rangesFrom && s < 0x1p900)) {
            // As many single additions as it takes to reach the ranges.
            uint32_t count = n;
            if (smallStep && s >= 0.0 && s < rangesFrom) {
                const double needed = (rangesFrom - s) / step + 1.0;
                count = needed < static_cast<double>(n) ? static_cast<uint32_t>(needed) : n;
            }
            s = oneAtATime(s, step, count);
            n -= count;
            continue;
        }
        const double next = s + step;
        uint64_t bits;
        std::memcpy(&bits, &s, sizeof bits);
        const uint64_t exponent = bits >> 52;  // s is positive and normal
        const double top = fromBits((exponent + 1) << 52);
        const double spacing = fromBits((exponent - 52) << 52);
        const double added = next - s;       // exact: next lies in [s, 2s]
        const double missed = step - added;  // exact: step and added lie within a factor of two
        uint64_t count = 0;
        if (next < top && missed != 0.5 * spacing && missed != -0.5 * spacing) {
            if (added == 0.0)
                break;  // step is under half the spacing: the sum stays where it is
            // Mostly all that is left stays in this range. top - s is exact,
            // and so is a product below it: a multiple of the spacing.
            const double rest = static_cast<double>(n) * added;
            if (rest < top - s) {
                s += rest;
                break;
            }
            count = static_cast<uint64_t>((top - s) / added);
            count = count < n ? count : n;
            while (count > 0 && s + static_cast<double>(count) * added >= top)
                --count;
        }
        if (count == 0) {
            s = next;
            --n;
        } else {
            s += static_cast<double>(count) * added;  // exact: a multiple of the spacing below top
            n -= static_cast<uint32_t>(count);
        }
    }
    sum = s;
}

// addRepeatedly that remembers its last sum: a stopped transport hands every
// block the same start time, whose end is then known without adding again.
// Starts and steps are compared bit for bit (+0 and -0 end apart when n is 0).
class RememberedAddition {
public:
    void add(double& sum, double step, uint32_t n) {
        uint64_t startBits;
        uint64_t stepBits;
        std::memcpy(&startBits, &sum, sizeof startBits);
        std::memcpy(&stepBits, &step, sizeof stepBits);
        if (known && startBits == lastStart && stepBits == lastStep && n == lastCount) {
            sum = lastEnd;
            return;
        }
        addRepeatedly(sum, step, n);
        known = true;
        lastStart = startBits;
        lastStep = stepBits;
        lastCount = n;
        lastEnd = sum;
    }

private:
    bool known = false;
    uint64_t lastStart = 0;
    uint64_t lastStep = 0;
    uint32_t lastCount = 0;
    double lastEnd = 0.0;
};
