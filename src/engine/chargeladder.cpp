// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/chargeladder.h"

#include <algorithm>
#include <cmath>

#include "engine/files.h"
#include "engine/numtext.h"

namespace engine {

namespace {

// Means that differ only in their last bits are a tie: the same string
// summed in another order must not move the node.
bool Narrower(double a, double b, double scale) { return a < b - 1e-12 * scale; }

} // namespace

// Works in three passes: the first fills the figures of each step, the second collects the steps
// with a mean, the third slides a window of three over those. Steps without velocities stay in the
// result with mean, sd, es and slope empty, so indices into the result count them too.
Ladder AnalyseLadder(std::vector<ChargeStep> steps) {
    // Slope and node both look at neighbours, so the order by charge must stand before either is
    // worked out.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ChargeStep& a, const ChargeStep& b) { return a.charge < b.charge; });
    Ladder l;
    // An index and not a pointer, because push_back may move the steps in memory.
    std::optional<std::size_t> previous; // the last step with a mean
    for (const ChargeStep& c : steps) {
        LadderStep s;
        s.charge = c.charge;
        s.group = c.group;
        s.shots = static_cast<int>(c.velocities.size());
        if (!c.velocities.empty()) {
            double sum = 0;
            for (double v : c.velocities) sum += v;
            const double mean = sum / static_cast<double>(c.velocities.size());
            s.mean = mean;
            if (c.velocities.size() >= 2) {
                double sq = 0;
                for (double v : c.velocities) sq += (v - mean) * (v - mean);
                // Divides by n - 1, hence the test for two velocities above. 800, 810 and 820 have
                // the mean 810 and squares summing to 200, so sd = sqrt(200 / 2) = 10 and es = 20.
                s.sd = std::sqrt(sq / static_cast<double>(c.velocities.size() - 1));
                const auto [lo, hi] = std::minmax_element(c.velocities.begin(), c.velocities.end());
                s.es = *hi - *lo;
            }
            // Equal charges would divide by zero. From 800 at charge 40 to 806 at 40.5 the slope
            // is 6 / 0.5 = 12.
            if (previous && l.steps[*previous].charge != s.charge)
                s.slope = (mean - *l.steps[*previous].mean) / (s.charge - l.steps[*previous].charge);
        }
        // Must run before the push_back: the size is then the index that this step is about to
        // get.
        if (s.mean) previous = l.steps.size();
        l.steps.push_back(s);
    }
    // Only steps with a mean take part; their neighbours are each other.
    std::vector<std::size_t> measured;
    // The largest mean sets the size of a rounding error: at 800 two spreads count as equal within
    // 8e-10.
    double scale = 0;
    for (std::size_t i = 0; i < l.steps.size(); ++i) {
        if (l.steps[i].mean) {
            measured.push_back(i);
            scale = std::max(scale, std::fabs(*l.steps[i].mean));
        }
    }
    if (measured.size() < 3) {
        l.message = LoadMessage::FewerThanThreeCharges;
        return l;
    }
    // Means of 800, 806, 808 and 809 give the spreads 8 and 3, so the second run becomes the node.
    for (std::size_t k = 0; k + 2 < measured.size(); ++k) {
        const double a = *l.steps[measured[k]].mean, b = *l.steps[measured[k + 1]].mean,
                     c = *l.steps[measured[k + 2]].mean;
        const double spread = std::max({a, b, c}) - std::min({a, b, c});
        // A later run must be clearly narrower to replace the node, which leaves a tie with the
        // lower charges.
        if (!l.node || Narrower(spread, l.node->spread, scale)) {
            LadderNode n;
            // Translates positions in `measured` back to indices into l.steps; the three need not
            // be adjacent there.
            n.first = measured[k];
            n.middleIndex = measured[k + 1];
            n.last = measured[k + 2];
            n.from = l.steps[n.first].charge;
            n.middle = l.steps[n.middleIndex].charge;
            n.to = l.steps[n.last].charge;
            n.spread = spread;
            l.node = n;
        }
    }
    return l;
}

LadderFileParse ParseLadderFile(std::string_view text) {
    text = WithoutByteOrderMark(text);
    LadderFileParse p;
    // Drops the steps read so far, so a failed parse never hands out part of a ladder.
    auto fail = [&p](int line, std::string what) {
        p.ok = false;
        p.errorLine = line;
        p.errorText = std::move(what);
        p.steps.clear();
        return p;
    };
    const std::vector<std::string_view> lines = SplitLines(text);
    bool firstLine = true;
    // Runs parallel to p.steps: the line each charge came from, for the message about a repeated
    // charge.
    std::vector<int> lineOf;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n + 1);
        const std::vector<std::string> items = NumberItems(lines[n]);
        if (items.empty() || items.front().front() == '#') continue;
        // Only the first line that is neither empty nor a "#" line can be a header; a later one
        // that starts with no number is a fault.
        const bool header = firstLine && !ItemNumber(items.front());
        firstLine = false;
        if (header) continue;
        const std::optional<double> charge = ItemNumber(items.front());
        if (!charge) return fail(lineNo, "'" + items.front() + "' is not a charge (a number above 0)");
        // Written as !(x > 0) so that a NaN would be refused as well.
        if (!(*charge > 0) || *charge > kMaxLadderValue)
            return fail(lineNo, "the charge " + items.front() + " is not above 0 and at most 100000");
        if (items.size() < 2) return fail(lineNo, "the charge " + items.front() + " has no velocities");
        ChargeStep s;
        s.charge = *charge;
        for (std::size_t i = 1; i < items.size(); ++i) {
            const std::optional<double> v = ItemNumber(items[i]);
            if (!v) return fail(lineNo, "'" + items[i] + "' is not a velocity");
            if (!(*v > 0) || *v > kMaxLadderValue)
                return fail(lineNo, "the velocity " + items[i] + " is not above 0 and at most 100000");
            s.velocities.push_back(*v);
        }
        // Compares the numbers and not their text, so 40 and 40.0 are the same charge.
        for (std::size_t k = 0; k < p.steps.size(); ++k) {
            if (p.steps[k].charge == s.charge)
                return fail(lineNo, "the charge " + items.front() + " was given before, in line " +
                                        std::to_string(lineOf[k]));
        }
        p.steps.push_back(std::move(s));
        lineOf.push_back(lineNo);
    }
    if (p.steps.empty()) return fail(0, "no charge in the file (one charge a line, then its velocities)");
    return p;
}

} // namespace engine
