#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class Command;
class QObject;

// A background read that a timer repeats (a page's poll, a refresh, a check), as a chain of
// queued requests: each step asks (or decides not to) and then calls its continuation with
// whether the device answered. After an exchange that timed out or lost the port the chain is
// stalled, as a Command::Sequence is: the rest of its reads write nothing and hand their take
// a failure at once, so each reader's failure handling runs as in the blocking form, and a
// silent device costs one time-out. One chain at a time: start() while one is under way does
// nothing.
//
//     chain.start({chain.read(kQuery, [this](bool ok, const QByteArray &a) { take(ok, a); }),
//                  [this](ReadChain::Next next) { if (skip) next(true); else ...; }},
//                 [this] { emit pollRead(); });
class ReadChain
{
public:
    using Next = std::function<void(bool answered)>;
    using Step = std::function<void(Next)>;
    using Take = std::function<void(bool ok, const QByteArray &answer)>;

    explicit ReadChain(Command &atChannel);
    ~ReadChain();
    ReadChain(const ReadChain &) = delete;
    ReadChain &operator=(const ReadChain &) = delete;

    // Runs the steps in order unless a chain is under way (false then). ended is called once,
    // after the last step; not after stop().
    bool start(std::vector<Step> steps, std::function<void()> ended = {});
    // Drops the chain under way: its callbacks go, a question still waiting is not sent.
    void stop();
    bool isRunning() const { return context != nullptr; }
    // An exchange of the chain under way timed out or lost the port: a step that asks through
    // other means than read() writes nothing then and reports its failure.
    bool isStalled() const { return stalled; }
    // What the chain's own requests pass as their context (null when none is under way), so
    // that stop() drops them too.
    QObject *requestContext() const { return context.get(); }

    // A step of one exchange: take gets the answer (ok: the device answered OK) whatever
    // came; when the chain is stalled it gets a failure without anything written.
    Step read(QByteArray command, Take take, unsigned timeoutMs = 3000);

private:
    void runFrom(std::shared_ptr<std::vector<Step>> steps, std::size_t at);
    void end();

    Command &channel;
    std::unique_ptr<QObject> context;
    std::function<void()> whenEnded;
    bool stalled = false;
    // Numbers the steps, so that a continuation of a dropped chain or of a step that already
    // went on does nothing.
    unsigned runs = 0;
};
