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
    whenEnded = std::move(ended);
    runFrom(std::make_shared<std::vector<Step>>(std::move(steps)), 0, ++runs);
    return true;
}

void ReadChain::stop()
{
    ++runs;
    whenEnded = nullptr;
    context.reset();
}

ReadChain::Step ReadChain::read(QByteArray command, Take take, unsigned timeoutMs)
{
    return [this, command = std::move(command), take = std::move(take), timeoutMs](Next next) {
        channel.request(command, timeoutMs, "OK", "ERROR", context.get(),
                        [take, next = std::move(next)](const Command::Reply &reply) {
                            take(reply.ok(), reply.answer);
                            next(reply.answered());
                        });
    };
}

void ReadChain::runFrom(std::shared_ptr<std::vector<Step>> steps, std::size_t at, unsigned run)
{
    if (at == steps->size()) {
        end();
        return;
    }
    (*steps)[at]([this, steps, at, run](bool goOn) {
        if (run != runs)
            return; // stopped, or this chain already ended
        if (goOn)
            runFrom(steps, at + 1, run);
        else
            end();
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
