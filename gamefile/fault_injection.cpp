// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_internal.h"

#include <array>
#include <utility>

namespace qm::os {

namespace {

struct PendingFault {
    Step step;
    int code;
    int callsLeft; // 0: slot free
};

// Tests inject a handful at most; a full table drops further faults on purpose.
std::array<PendingFault, 16> pending{};

struct PendingAction {
    Step step;
    std::function<void()> action;
    int callsLeft; // 0: slot free
};
std::array<PendingAction, 8> actions{};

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

void injectAction(Step step, std::function<void()> action, int nth) {
    if (nth < 1)
        return;
    for (auto& slot : actions) {
        if (slot.callsLeft == 0) {
            slot = {step, std::move(action), nth};
            return;
        }
    }
}

void clearFaults() {
    pending.fill({});
    actions.fill({});
}

namespace detail {

int takeFault(Step step) {
    for (auto& slot : actions) {
        if (slot.callsLeft == 0 || slot.step != step || --slot.callsLeft != 0)
            continue;
        // Freed first: the action may itself make calls of the same step.
        auto action = std::move(slot.action);
        slot = {};
        action();
    }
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
