// The radio half of the window's status strip, read by the Network page: SIM state, network
// type, signal level and operator.
#include "device/radioanswers.h"
#include "device/signalreading.h"
#include "pages/common/pagehost.h"
#include "pages/common/signalhistory.h"
#include "pages/network/network.h"
#include "pages/network/readsteps.h"
#include "ui_network.h"
#include "widgets/statuspicture.h"
#include "widgets/statusstrip.h"

#include <QDateTime>
#include <QDebug>
#include <QLabel>

namespace {

constexpr char kSimSlotQuery[] = "AT^SIMSLOT?\r\n";
constexpr char kSimCodeQuery[] = "AT^CPIN?\r\n";
constexpr char kSimManagementQuery[] = "at+mgop=simmgt\r\n";
constexpr char kNetworkTypeQuery[] = "AT^SYSINFOEX\r\n";
constexpr char kSignalSimQuery[] = "at+cpin?\r\n";
constexpr char kSignalQuery[] = "AT^HCSQ?\r\n";
constexpr char kOperatorQuery[] = "AT+COPS?\r\n";

} // namespace

using ReadSteps::act;
using ReadSteps::when;

// Builds the slot reader for both forms. run carries the count and the failure flag between steps,
// and every condition below is tested at its own turn rather than when the list is built, so a
// later failure still skips the steps after it.
Network::Steps Network::simSlotSteps(ReadChain *chain, const std::shared_ptr<SimRun> &run)
{
    Steps steps{ask(chain, kSimSlotQuery,
                    [this, run](bool ok, const QByteArray &answer) {
                        // A failed slot question skips the PIN check, the device-mode steps and
                        // the SIM-management question, and the last step then reports a count of
                        // 0.
                        if (!ok) {
                            run->slotsFailed = true;
                            return;
                        }
                        qDebug() << answer;
                        // An answer that does not parse leaves run->count and the page's slot
                        // fields untouched.
                        if (const auto found = Answers::parseSimSlots(answer)) {
                            run->count = found->count;
                            activeSlot = found->activeSlot;
                            simError = found->simError;
                            // primarySlot keeps its earlier value when the answer does not give
                            // it.
                            if (found->primaryKnown)
                                primarySlot = found->primarySlot;
                        }
                    }),
                // A SIM that waits for its PIN or PUK cannot be used; when the question itself
                // fails the SIM's state is left as the slots gave it.
                when([this, run] { return !run->slotsFailed && activeSlot != 0; },
                     ask(chain, kSimCodeQuery, [this](bool ok, const QByteArray &code) {
                         if (ok && (code.contains("SIM PIN") || code.contains("SIM PUK")))
                             simError = true;
                     }))};
    // Each device-mode step is wrapped on its own, so each one is skipped once the slots have
    // failed.
    const auto slotsRead = [run] { return !run->slotsFailed; };
    ReadSteps::appendWhen(steps, slotsRead, deviceModeSteps(chain));
    // In Router mode the SIM settings too.
    steps.push_back(
        when([this, run] { return !run->slotsFailed && deviceModeKnown && routerMode == 1; },
             ask(chain, kSimManagementQuery, [this, run](bool ok, const QByteArray &settings) {
                 // A failure here also counts as a failed slot read: the last step gives a count
                 // of 0 even though the slots were read.
                 if (!ok) {
                     run->slotsFailed = true;
                     return;
                 }
                 qDebug() << settings;
                 simFields = Answers::parseSimManagementFields(settings);
             })));
    steps.push_back(act([this, run] {
        // Only a complete read updates simCount. After any failure the page keeps its previous
        // simCount, while the caller sees 0.
        if (run->slotsFailed)
            run->count = 0;
        else
            simCount = run->count;
    }));
    return steps;
}

int Network::readSimSlots()
{
    // Built with no chain, the steps are the blocking form, so run->count is final once runNow
    // returns.
    const auto run = std::make_shared<SimRun>();
    ReadSteps::runNow(simSlotSteps(nullptr, run));
    return run->count;
}

// The same slot reader, followed by the status picture. run also carries the SIM kind, the roaming
// flag and whether the reader ended early.
Network::Steps Network::simStatusSteps(ReadChain *chain)
{
    const auto run = std::make_shared<SimRun>();
    Steps steps = simSlotSteps(chain, run);
    steps.push_back(act([this, run] {
        QLabel *label = host.statusStrip().simStatusLabel();
        // A count of 0 (also after a failed read) gives kind 0, a count of 1 gives kind 1, and any
        // higher count gives kind 2; for example, 3 gives 2.
        run->kind = run->count == 0 ? 0 : run->count == 1 ? 1 : 2;
        // No SIM, or a single SIM in error or waiting for its PIN or PUK, disables the SIM
        // controls. typeFirst stays false, so the roaming-aware type read and the single-SIM
        // picture are skipped.
        if (run->kind == 0 || (run->kind == 1 && simError)) {
            setSimControls(false, 0);
            showStatusPicture(label, QStringLiteral("SIM_error"));
        } else if (run->kind == 1) {
            setSimControls(true, 1);
            run->typeFirst = true;
        } else {
            // With two SIMs the controls are live, in the dual-SIM mode 2 of setSimControls, only
            // when routerMode is not 0.
            setSimControls(routerMode != 0, routerMode != 0 ? 2 : 0);
            run->typeFirst = true;
        }
    }));
    // This type read also carries the signal steps, and it stores the roaming flag that picks the
    // roaming or plain picture below.
    ReadSteps::appendWhen(
        steps, [run] { return run->typeFirst; },
        networkTypeSteps(chain, [run](bool roaming) { run->roaming = roaming; }));
    steps.push_back(act([this, run] {
        QLabel *label = host.statusStrip().simStatusLabel();
        // Single SIM: the picture names the active slot. For example, activeSlot 2 without roaming
        // gives Only_SIM2_detection. An active slot outside 1 and 2 leaves the picture as it was.
        if (run->kind == 1 && run->typeFirst && (activeSlot == 1 || activeSlot == 2)) {
            showStatusPicture(label, QStringLiteral("Only_SIM%1_%2")
                                         .arg(activeSlot)
                                         .arg(run->roaming ? QLatin1String("roaming")
                                                           : QLatin1String("detection")));
        } else if (run->kind == 2 && simError) {
            showStatusPicture(label, QStringLiteral("SIM_error"));
            // ended skips the auto-switch question, the picture, the operator, the second type
            // read and the last step, so ReadSIMFinished is not emitted on this path.
            run->ended = true;
        }
    }));
    // Two SIMs: in Router mode the auto switch decides the picture.
    steps.push_back(
        when([this, run] { return run->kind == 2 && !run->ended && routerMode != 0; },
             ask(chain, kSimManagementQuery, [this, run](bool ok, const QByteArray &answer) {
                 // A failed question reads as auto switch off, which falls back to the
                 // primary-slot picture.
                 run->autoSwitch = takeAutoSwitch(ok, answer);
             })));
    steps.push_back(act([this, run] {
        if (run->kind != 2 || run->ended)
            return;
        QLabel *label = host.statusStrip().simStatusLabel();
        // Auto switch on: the picture follows the active slot, for example Auto_SIM1_selected.
        // Otherwise it follows the primary slot, using the roaming flag from the first type read.
        if (run->autoSwitch) {
            if (activeSlot == 1 || activeSlot == 2)
                showStatusPicture(label, QStringLiteral("Auto_SIM%1_selected").arg(activeSlot));
        } else if (primarySlot == 1 || primarySlot == 2) {
            showStatusPicture(label, QStringLiteral("Both_SIM%1_%2")
                                         .arg(primarySlot)
                                         .arg(run->roaming ? QLatin1String("roaming")
                                                           : QLatin1String("selected")));
        }
    }));
    // Only the two-SIM error sets ended, so kinds 0 and 1 always go on to the operator and type
    // reads.
    const auto goOn = [run] { return !run->ended; };
    steps.push_back(
        when(goOn, ask(chain, kOperatorQuery,
                       [this](bool ok, const QByteArray &answer) { takeOperator(ok, answer); })));
    // The network type and signal level are read a second time, with no roaming receiver passed.
    ReadSteps::appendWhen(steps, goOn, networkTypeSteps(chain));
    steps.push_back(when(goOn, act([this, chain] {
                             if (routerMode == 0)
                                 setSimControls(false, 0);
                             // As above: nothing written after a time-out of this chain.
                             const Command::Sequence carried(host.channel(),
                                                             chain && chain->isStalled());
                             emit ReadSIMFinished();
                         })));
    return steps;
}

void Network::refreshSimStatus()
{
    // Runs the whole status reader at once; each question has been answered when this returns.
    ReadSteps::runNow(simStatusSteps(nullptr));
}

// Every network-type read is followed by the signal steps, so it also refreshes the level picture
// and the signal history.
Network::Steps Network::networkTypeSteps(ReadChain *chain, std::function<void(bool)> roaming)
{
    // The answer is shown whatever came (an empty one changes nothing).
    Steps steps{ask(chain, kNetworkTypeQuery, [this, roaming](bool, const QByteArray &answer) {
        // found is the roaming flag of the answer, not whether the answer parsed.
        const bool found = takeNetworkType(answer);
        if (roaming)
            roaming(found);
    })};
    ReadSteps::append(steps, signalLevelSteps(chain));
    return steps;
}

bool Network::refreshNetworkType()
{
    bool roaming = false;
    // The lambda writes to a local by reference, which holds only because every step has ended
    // when runNow returns.
    ReadSteps::runNow(networkTypeSteps(nullptr, [&roaming](bool found) { roaming = found; }));
    return roaming;
}

bool Network::takeNetworkType(const QByteArray &answer)
{
    qDebug() << answer;
    const Answers::NetworkType type = Answers::parseNetworkType(answer);
    QLabel *label = host.statusStrip().connectModeLabel();
    // Unchanged keeps the connect-mode picture as it was, while Blank clears it with
    // kBlankPicture.
    switch (type.picture) {
    case Answers::NetworkPicture::Blank:
        showStatusPicture(label, kBlankPicture);
        break;
    case Answers::NetworkPicture::FourG:
        showStatusPicture(label, QStringLiteral("4G_communication"));
        break;
    case Answers::NetworkPicture::FiveG:
        showStatusPicture(label, QStringLiteral("5G_communication"));
        break;
    case Answers::NetworkPicture::Unchanged:
        break;
    }
    return type.roaming;
}

Network::Steps Network::signalLevelSteps(ReadChain *chain)
{
    // Asked only while the port is open; the level only when a SIM is usable.
    auto simUsable = std::make_shared<bool>(false);
    // simUsable starts false and is shared by both steps, so a closed port skips the SIM question
    // and, with it, the level question.
    return {when([this] { return host.channel().IsOpen(); },
                 ask(chain, kSignalSimQuery,
                     [this, simUsable](bool, const QByteArray &sim) {
                         *simUsable = takeSimForSignal(sim);
                     })),
            when([simUsable] { return *simUsable; },
                 ask(chain, kSignalQuery, [this](bool ok, const QByteArray &answer) {
                     if (ok)
                         takeSignalLevel(answer);
                 }))};
}

void Network::refreshSignalLevel()
{
    ReadSteps::runNow(signalLevelSteps(nullptr));
}

bool Network::takeSimForSignal(const QByteArray &sim)
{
    // Any answer naming READY, PIN or PUK counts as usable, so even a locked SIM lets the level be
    // asked. Anything else, including an empty answer, shows the out-of-range and SIM error
    // pictures.
    if (!sim.contains("READY") && !sim.contains("PIN") && !sim.contains("PUK")) {
        showStatusPicture(host.statusStrip().levelLabel(), QStringLiteral("out_of_range"));
        showStatusPicture(host.statusStrip().simStatusLabel(), QStringLiteral("SIM_error"));
        return false;
    }
    return true;
}

void Network::takeSignalLevel(const QByteArray &answer)
{
    QLabel *level = host.statusStrip().levelLabel();
    const Answers::SignalLevel signal = Answers::parseSignalLevel(answer);
    // The history keeps what the strip shows, the operator as its label has it now.
    if (const auto reading = Answers::parseSignalReading(answer)) {
        host.signalHistory().add(QDateTime::currentDateTimeUtc(), *reading,
                                 host.statusStrip().operatorNameLabel()->text());
    }
    switch (signal.kind) {
    case Answers::SignalLevel::Kind::OutOfRange:
        showStatusPicture(level, QStringLiteral("out_of_range"));
        break;
    case Answers::SignalLevel::Kind::Level:
        // For example, level 3 shows the picture Lenel3.
        showStatusPicture(level, QStringLiteral("Lenel%1").arg(signal.level));
        break;
    case Answers::SignalLevel::Kind::Unchanged:
        break;
    }
}

void Network::refreshOperator()
{
    QByteArray answer;
    // Blocking form of the operator read.
    const bool ok = sendAt(host, kOperatorQuery, &answer);
    takeOperator(ok, answer);
}

void Network::takeOperator(bool ok, const QByteArray &answer)
{
    QLabel *label = host.statusStrip().operatorNameLabel();
    // A failed question or an answer with no operator field clears the label.
    if (!ok) {
        label->setText(QString());
        return;
    }
    const auto name = Answers::parseOperatorField(answer);
    if (!name) {
        label->setText(QString());
        return;
    }
    qDebug() << *name;
    const QString oper = QString::fromUtf8(*name);
    // A name that Answers::operatorFromPlmn maps is shown as mapped; any other text is shown as
    // the device sent it.
    if (!operatorFromPlmn(oper))
        label->setText(oper);
}

bool Network::operatorFromPlmn(const QString &oper)
{
    // Only a match writes the label, so takeOperator can fall back to the raw text.
    const auto name = Answers::operatorFromPlmn(oper);
    if (!name)
        return false;
    host.statusStrip().operatorNameLabel()->setText(*name);
    return true;
}
