#include "platform_internal.h"

#include <array>

namespace qm::os {

namespace {

struct PendingFault {
    Step step;
    int code;
    int callsLeft; // 0: slot free
};

// Tests inject a handful at most; a full table drops further faults on purpose.
std::array<PendingFault, 16> pending{};

} // namespace

void injectFault(Step step, int code, int nth) {
    if (nth < 1)
        return;
    for (auto& slot : pending) {
        if (slot.callsLeft == 0) {
            slot = {step, code, nth};
            return;
        }
    }
}

void clearFaults() {
    pending.fill({});
}

namespace detail {

int takeFault(Step step) {
    int code = 0;
    for (auto& slot : pending) {
        if (slot.callsLeft == 0 || slot.step != step)
            continue;
        if (--slot.callsLeft == 0 && code == 0)
            code = slot.code;
    }
    return code;
}

} // namespace detail

} // namespace qm::os
