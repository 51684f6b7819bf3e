#pragma once

#include "device/readchain.h"

#include <functional>
#include <utility>
#include <vector>

// The Network page's readers are written once, as steps: in a chain of queued requests for the
// background reads (poll, device-mode retry, initial read), and at once (blocking) for the user
// operations that still read that way. A step made for the blocking form calls its
// continuation before it returns, so runNow() runs such steps in order.
namespace ReadSteps {

using Steps = std::vector<ReadChain::Step>;

// A step that runs only when condition holds at its turn (else the chain goes on).
inline ReadChain::Step when(std::function<bool()> condition, ReadChain::Step step)
{
    return [condition = std::move(condition), step = std::move(step)](ReadChain::Next next) {
        if (condition())
            step(std::move(next));
        else
            next(true);
    };
}

// A step that asks nothing: what the page does between two readers.
inline ReadChain::Step act(std::function<void()> action)
{
    return [action = std::move(action)](ReadChain::Next next) {
        action();
        next(true);
    };
}

// Each of more steps, run only when condition holds at its turn.
inline void appendWhen(Steps &steps, const std::function<bool()> &condition, Steps more)
{
    for (ReadChain::Step &step : more)
        steps.push_back(when(condition, std::move(step)));
}

inline void append(Steps &steps, Steps more)
{
    for (ReadChain::Step &step : more)
        steps.push_back(std::move(step));
}

// Runs steps made for the blocking form: each has ended when it returns.
inline void runNow(const Steps &steps)
{
    for (const ReadChain::Step &step : steps)
        step([](bool) {});
}

} // namespace ReadSteps
