#include "readchain.h"

#include "command.h"

#include <QObject>

ReadChain::ReadChain(Command &atChannel) : channel(atChannel) {}

ReadChain::~ReadChain() = default;

bool ReadChain::start(std::vector<Step> steps, std::function<void()> ended)
{
    if (context)
        return false;
    context = std::make_unique<QObject>();
    stalled = false;
    whenEnded = std::move(ended);
    runFrom(std::make_shared<std::vector<Step>>(std::move(steps)), 0);
    return true;
}

void ReadChain::stop()
{
    ++runs;
    whenEnded = nullptr;
    stalled = false;
    context.reset();
}

ReadChain::Step ReadChain::read(QByteArray command, Take take, unsigned timeoutMs)
{
    return [this, command = std::move(command), take = std::move(take), timeoutMs](Next next) {
        if (stalled) {
            take(false, QByteArray());
            next(false);
            return;
        }
        channel.request(command, timeoutMs, "OK", "ERROR", context.get(),
                        [take, next = std::move(next)](const Command::Reply &reply) {
                            take(reply.ok(), reply.answer);
                            next(reply.answered());
                        });
    };
}

void ReadChain::runFrom(std::shared_ptr<std::vector<Step>> steps, std::size_t at)
{
    // Each step gets a number of its own, so a continuation called twice goes on once.
    const unsigned run = ++runs;
    if (at == steps->size()) {
        end();
        return;
    }
    (*steps)[at]([this, steps, at, run](bool answered) {
        if (run != runs)
            return; // stopped, or this step already went on
        if (!answered)
            stalled = true;
        runFrom(steps, at + 1);
    });
}

void ReadChain::end()
{
    ++runs;
    // The context is deleted once the callback that ended the chain has returned.
    if (context)
        context.release()->deleteLater();
    if (auto ended = std::move(whenEnded)) {
        whenEnded = nullptr;
        ended();
    }
}
