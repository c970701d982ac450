// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_internal.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

namespace qm::os {

namespace {

// A flush may run on a thread of its own while the rewrite goes on: both count calls.
std::mutex tableLock;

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

std::function<void(Step)> observer;

} // namespace

void injectFault(Step step, int code, int nth) {
    if (nth < 1)
        return;
    const std::lock_guard guard(tableLock);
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
    const std::lock_guard guard(tableLock);
    for (auto& slot : actions) {
        if (slot.callsLeft == 0) {
            slot = {step, std::move(action), nth};
            return;
        }
    }
}

void observeCalls(std::function<void(Step)> observe) {
    const std::lock_guard guard(tableLock);
    observer = std::move(observe);
}

void clearFaults() {
    const std::lock_guard guard(tableLock);
    pending.fill({});
    actions.fill({});
    observer = {};
}

namespace detail {

int takeFault(Step step) {
    // Run outside the lock: an action may arm faults, or make calls of the same step.
    std::vector<std::function<void()>> due;
    std::function<void(Step)> observe;
    {
        const std::lock_guard guard(tableLock);
        observe = observer;
        for (auto& slot : actions) {
            if (slot.callsLeft == 0 || slot.step != step || --slot.callsLeft != 0)
                continue;
            due.push_back(std::move(slot.action));
            slot = {};
        }
    }
    if (observe)
        observe(step);
    for (const auto& action : due)
        action();
    const std::lock_guard guard(tableLock);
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
