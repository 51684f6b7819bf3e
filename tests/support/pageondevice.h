#pragma once

#include "tests/support/simulator.h"
#include "tests/support/testhost.h"

#include <QApplication>
#include <QJsonObject>
#include <QStringList>
#include <QTranslator>

#include <memory>

// A page on its own against the simulated device, for the page tests:
//
//     QVERIFY(startPageOnDevice(state, japanese ? &translator : nullptr, sim, host, page));
//     QVERIFY(runNetworkLoad(*page)); // tests/support/networkchains.h
//     QCOMPARE(commandOrderProblem(sim->received(), {"AT^SIMSLOT?", "AT+COPS?"}), QString());
//
// Starts the device with the state keys, installs the Japanese translator when one is given,
// builds the page on a fresh TestHost in that language, shows it and opens the port. False,
// with a warning, when the device did not come up or the port did not open.
template <typename Page>
bool startPageOnDevice(const QJsonObject &state, QTranslator *japanese,
                       std::unique_ptr<SimulatorProcess> &sim, std::unique_ptr<TestHost> &host,
                       std::unique_ptr<Page> &page)
{
    sim = std::make_unique<SimulatorProcess>();
    if (!sim->start(state)) {
        qWarning("%s", qPrintable(sim->errorString()));
        return false;
    }
    if (japanese)
        qApp->installTranslator(japanese);
    host = std::make_unique<TestHost>();
    host->english = japanese == nullptr;
    page = std::make_unique<Page>(*host);
    page->updateUiLanguage();
    page->show();
    return host->command.OpenComm();
}

// Empty when `sent` holds every command of `expected` in that order and none of `absent`;
// otherwise what is wrong, followed by the commands sent.
inline QString commandOrderProblem(const QStringList &sent, const QStringList &expected,
                                   const QStringList &absent = QStringList())
{
    int at = 0;
    for (const QString &command : expected) {
        const int found = sent.indexOf(command, at);
        if (found < 0)
            return command + QStringLiteral(" missing or out of order in:\n") + sent.join('\n');
        at = found + 1;
    }
    for (const QString &command : absent) {
        if (sent.contains(command))
            return command + QStringLiteral(" sent:\n") + sent.join('\n');
    }
    return QString();
}
