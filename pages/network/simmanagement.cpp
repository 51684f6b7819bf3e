// The dual-SIM policy of the Network page: its controls, the apply with its checks, the
// dial-up profile check and the backup half.
#include "device/networkvalues.h"
#include "device/radioanswers.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/network/network.h"
#include "ui_network.h"

#include <QDebug>
#include <QScopeGuard>

namespace {

// Index 0 of the three enable/disable boxes is "Enable".
QString switchWord(const QComboBox *box)
{
    // Every index other than 0, including -1 for an empty box, gives "disable".
    return box->currentIndex() == 0 ? QStringLiteral("enable") : QStringLiteral("disable");
}

int switchIndex(const QByteArray &word)
{
    // Any word other than "enable", including an empty field, selects index 1.
    return word == "enable" ? 0 : 1;
}

// The field a box shows differs from the field: by index for the enable/disable boxes.
bool switchDiffers(const QByteArray &field, const QComboBox *box)
{
    // A field that is neither "enable" nor "disable" never counts as changed.
    return (field == "enable" && box->currentIndex() != 0)
           || (field == "disable" && box->currentIndex() != 1);
}

void selectText(QComboBox *box, const QByteArray &text)
{
    // Text the box does not list leaves the box on its current item.
    const int index = box->findText(QString::fromLatin1(text));
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

// Field 0 is a leading tag, and fields 1 to 10 follow the control order below. With fewer than 11
// fields no control changes.
void Network::fillSimSettings(const QList<QByteArray> &fields)
{
    if (fields.size() >= 11) {
        // Primary "1" selects index 0, and any other value selects index 1.
        ui->primarySIMCB->setCurrentIndex(fields.at(1) == "1" ? 0 : 1);
        ui->autoSwitchCB->setCurrentIndex(switchIndex(fields.at(2)));
        selectText(ui->monitoringTimeCB, fields.at(3));
        ui->signalStrJudgementCB->setCurrentIndex(switchIndex(fields.at(4)));
        selectText(ui->signalStrThresholdCB, fields.at(5));
        ui->checkIPAddressEdit->setText(QString::fromLatin1(fields.at(6)));
        selectText(ui->numberOfPINGCB, fields.at(7));
        selectText(ui->monitoringCycleCB, fields.at(8));
        ui->connectTimeMonitoringCB->setCurrentIndex(switchIndex(fields.at(9)));
        selectText(ui->connectTimeCombox, fields.at(10));
    }
    // This records the page's simFields, not the fields passed in, so slotRefreshSimSettings
    // compares against the last device read.
    shownSimFields = simFields;
}

void Network::slotRefreshSimSettings()
{
    // Refills only when the last read differs from what was shown, so edits in progress survive
    // polls that return the same values.
    if (simFields != shownSimFields)
        fillSimSettings(simFields);
}

bool Network::simSettingsChanged(const QList<QByteArray> &fields) const
{
    // With fewer than 11 fields nothing counts as changed, so Apply does nothing before a full
    // read.
    if (fields.size() < 11)
        return false;
    const auto text = [](const QComboBox *box) { return box->currentText().toLatin1(); };
    // A primary field other than "1" or "2" never counts as changed. The combo texts are compared
    // as Latin-1.
    return (fields.at(1) == "1" && ui->primarySIMCB->currentIndex() != 0)
           || (fields.at(1) == "2" && ui->primarySIMCB->currentIndex() != 1)
           || switchDiffers(fields.at(2), ui->autoSwitchCB)
           || fields.at(3) != text(ui->monitoringTimeCB)
           || switchDiffers(fields.at(4), ui->signalStrJudgementCB)
           || fields.at(5) != text(ui->signalStrThresholdCB)
           || fields.at(6) != ui->checkIPAddressEdit->text().toLatin1()
           || fields.at(7) != text(ui->numberOfPINGCB)
           || fields.at(8) != text(ui->monitoringCycleCB)
           || switchDiffers(fields.at(9), ui->connectTimeMonitoringCB)
           || fields.at(10) != text(ui->connectTimeCombox);
}

void Network::on_SIMApplyBtn_clicked(bool)
{
    if (!simSettingsChanged(simFields))
        return;
    // Polling stops for the dialogs and the write, and the guard restarts it on every return
    // below.
    pollTimer.stop();
    const auto resume = qScopeGuard([this] { pollTimer.start(); });

    const int shownPrimary = ui->primarySIMCB->currentIndex() + 1;
    // target is the slot being switched to. For example, a device primary of "1" with the box on
    // index 1 gives shownPrimary 2 and target 2. It stays 0 when the primary is unchanged.
    int target = 0;
    if (simFields.at(1) == "1" && shownPrimary == 2)
        target = 2;
    else if (simFields.at(1) == "2" && shownPrimary == 1)
        target = 1;
    // Only a change of primary slot needs the profile check. Without a profile the box returns to
    // the device's slot: target 2 goes back to index 0.
    if (target != 0 && !hasDialupProfile(target)) {
        promptMessage(
            Prompt::Icon::Critical, this, QStringLiteral(" "),
            tr("The SIM card to be switched currently does not have a profile configured. "
               "Please ensure that the SIM card slot to be switched has a SIM card inserted, "
               "then go to the Profile Management page to set the profile information for "
               "this slot."));
        ui->primarySIMCB->setCurrentIndex(target == 2 ? 0 : 1);
        return;
    }
    // The check address is validated only when auto switch is enabled (index 0).
    if (ui->autoSwitchCB->currentIndex() == 0
        && !NetworkValues::isValidIpv4(ui->checkIPAddressEdit->text())) {
        showInfoBox(tr("Please enter a valid ip"));
        return;
    }
    const auto answer =
        promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                      tr("Are you sure you want to change the SIM management settings?"),
                      QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) {
        // Cancel puts the device's last read values back in the controls.
        fillSimSettings(simFields);
        return;
    }
    const bool applied = applySimSettings();
    // The status is reread whether or not the write succeeded.
    refreshSimStatus();
    // A refused write leaves the device's settings as they were: the controls show them
    // again, not the values that were not sent.
    if (!applied)
        fillSimSettings(simFields);
    emit ReadSIMFinished();
}

bool Network::applySimSettings()
{
    // The policy is taken from the controls as they stand, so a caller that wants other values
    // must fill the controls first.
    NetworkValues::SimPolicy policy;
    policy.primary =
        ui->primarySIMCB->currentIndex() == 0 ? QStringLiteral("1") : QStringLiteral("2");
    policy.autoSwitch = switchWord(ui->autoSwitchCB);
    policy.registryMinutes = ui->monitoringTimeCB->currentText();
    policy.signalJudgement = switchWord(ui->signalStrJudgementCB);
    policy.thresholdDbm = ui->signalStrThresholdCB->currentText();
    policy.checkAddress = ui->checkIPAddressEdit->text();
    policy.pingCount = ui->numberOfPINGCB->currentText();
    policy.cycleMinutes = ui->monitoringCycleCB->currentText();
    policy.connectTimeMonitoring = switchWord(ui->connectTimeMonitoringCB);
    policy.connectHours = ui->connectTimeCombox->currentText();

    const auto command = NetworkValues::simManagementCommand(policy);
    QByteArray answer;
    // An empty command means the policy was refused, and nothing is sent. quiet suppresses both
    // result dialogs during a backup restore.
    if (!command || !sendAt(host, command->constData(), &answer)) {
        if (!quiet) {
            promptMessage(Prompt::Icon::Critical, this, QString(),
                          tr("SIM Management Settings Failed"));
        }
        return false;
    }
    if (!quiet)
        showInfoBox(tr("SIM Management Settings Success"));
    return true;
}

bool Network::hasDialupProfile(int slot)
{
    // Only slots 1 and 2 have a profile to check; any other slot passes.
    const char *command = slot == 1   ? "AT+mgop= dbget,dialup_profile_default_1\r\n"
                          : slot == 2 ? "AT+mgop= dbget,dialup_profile_default_2\r\n"
                                      : nullptr;
    if (!command)
        return true;
    QByteArray answer;
    // A failed question counts as no profile, which blocks the switch.
    if (!sendAt(host, command, &answer))
        return false;
    return Answers::parseHasDialupProfile(answer);
}

bool Network::readAutoSwitch()
{
    QByteArray answer;
    // Blocking form of the auto-switch read.
    const bool ok = sendAt(host, "at+mgop=simmgt\r\n", &answer);
    return takeAutoSwitch(ok, answer);
}

bool Network::takeAutoSwitch(bool ok, const QByteArray &answer)
{
    // A failed question reads as auto switch off.
    if (!ok)
        return false;
    qDebug() << answer;
    return Answers::parseAutoSwitchOn(answer);
}

// on drives the primary box and Apply. In mode 1 the auto switch is forced to index 1 and every
// option is disabled, whatever on says. In mode 2, with the box on index 1, the options stay off.
// Otherwise the auto switch and options follow on.
void Network::setSimControls(bool on, int mode)
{
    ui->primarySIMCB->setEnabled(on);
    ui->SIMApplyBtn->setEnabled(on);
    QWidget *const options[] = {ui->monitoringTimeCB,        ui->signalStrJudgementCB,
                                ui->signalStrThresholdCB,    ui->checkIPAddressEdit,
                                ui->numberOfPINGCB,          ui->monitoringCycleCB,
                                ui->connectTimeMonitoringCB, ui->connectTimeCombox};
    if (mode == 1) {
        // A change of index here can fire on_autoSwitchCB_currentIndexChanged, which also disables
        // the options; the loop disables them in any case.
        ui->autoSwitchCB->setCurrentIndex(1);
        ui->autoSwitchCB->setEnabled(false);
        for (QWidget *option : options)
            option->setEnabled(false);
        return;
    }
    if (mode == 2) {
        ui->autoSwitchCB->setEnabled(on);
        if (ui->autoSwitchCB->currentIndex() == 1) {
            setSimOptionsEnabled(false);
            return;
        }
    }
    ui->autoSwitchCB->setEnabled(on);
    setSimOptionsEnabled(on);
}

void Network::setSimOptionsEnabled(bool on)
{
    QWidget *const options[] = {ui->monitoringTimeCB,        ui->signalStrJudgementCB,
                                ui->signalStrThresholdCB,    ui->checkIPAddressEdit,
                                ui->numberOfPINGCB,          ui->monitoringCycleCB,
                                ui->connectTimeMonitoringCB, ui->connectTimeCombox};
    for (QWidget *option : options)
        option->setEnabled(on);
    if (on) {
        // Threshold and connect time also follow their own boxes: index 1 ("disable") greys them
        // out.
        ui->signalStrThresholdCB->setEnabled(ui->signalStrJudgementCB->currentIndex() != 1);
        ui->connectTimeCombox->setEnabled(ui->connectTimeMonitoringCB->currentIndex() != 1);
    }
}

void Network::on_autoSwitchCB_currentIndexChanged(int index)
{
    setSimOptionsEnabled(index == 0);
}

void Network::on_signalStrJudgementCB_currentIndexChanged(int index)
{
    ui->signalStrThresholdCB->setEnabled(index != 1);
}

void Network::on_connectTimeMonitoringCB_currentIndexChanged(int index)
{
    ui->connectTimeCombox->setEnabled(index != 1);
}

void Network::GetNetworkBackup(NetworkBackup &record)
{
    // Blocking reads bring the SIM status, the SIM controls, the network mode and the subnet up to
    // date before the record is taken.
    refreshSimStatus();
    fillSimSettings(simFields);
    readNetworkMode();
    readSubnetMask();
    // readSubnetMask is retried until it succeeds, for at most 7 calls in all.
    for (int i = 0; i < 6 && !readSubnetMask(); ++i) {
    }
    currentNetworkBackup(record);
}

// The record comes from the last device read, not from the controls.
void Network::currentNetworkBackup(NetworkBackup &record) const
{
    record.NetworkMode = QString::number(modeIndex);
    record.SubnetMask = QString::number(subnetIndex);
    record.SubnetMaskIP = staticMask;
    // With fewer than 11 fields the SIM values of the record stay as they were passed in.
    if (simFields.size() >= 11) {
        // A primary other than "1" or "2" leaves SimSelect as it was.
        if (simFields.at(1) == "1" || simFields.at(1) == "2")
            record.SimSelect = QString::fromLatin1(simFields.at(1));
        QString *const values[] = {
            &record.SimAutoSwitch,      &record.SimRegistry,           &record.SignalStrJudgement,
            &record.SignalStrThreshold, &record.CheckIPAddress,        &record.NumberOfPing,
            &record.MonitoringCycle,    &record.ConnectTimeMonitoring, &record.ConnectTime};
        // Fields 2 to 10 go into the nine values in order.
        for (int i = 0; i < 9; ++i)
            *values[i] = QString::fromLatin1(simFields.at(i + 2));
    }
}

namespace {

// A backup's choice ("0", "1" or "2"), -1 for any other text.
int choiceIndex(const QString &text)
{
    return text == QLatin1String("0")   ? 0
           : text == QLatin1String("1") ? 1
           : text == QLatin1String("2") ? 2
                                        : -1;
}

} // namespace

void Network::ApplyNetworkBackup(const NetworkBackup &values, std::function<void()> done)
{
    // Only what differs from the device's values as last read is sent.
    NetworkBackup now;
    currentNetworkBackup(now);
    // quiet stays set until applyRestOfBackup ends, including across the wait for the network
    // mode.
    quiet = true;
    // A value outside the choices sends nothing for its setting. The network mode takes up
    // to three minutes: the rest follows when it has ended.
    const int mode = choiceIndex(values.NetworkMode);
    // When setNetworkMode returns true the rest runs from its callback, which holds copies of now
    // and values. Otherwise the rest runs here at once.
    if (mode >= 0 && !sameNetworkMode(now, values)
        && setNetworkMode(mode, [this, now, values, done](bool) {
               applyRestOfBackup(now, values);
               if (done)
                   done();
           })) {
        return;
    }
    applyRestOfBackup(now, values);
    if (done)
        done();
}

void Network::applyRestOfBackup(const NetworkBackup &now, const NetworkBackup &values)
{
    const int subnet = choiceIndex(values.SubnetMask);
    // setSubnetMask takes the choice counted from 1. The controls change only after a successful
    // write, and the static mask text only for choice 2.
    if (subnet >= 0 && !sameSubnet(now, values) && setSubnetMask(subnet + 1, values.SubnetMaskIP)) {
        ui->subnetMaskcomBox->setCurrentIndex(subnet);
        if (subnet == 2)
            ui->subMaskIPlineEdit->setText(values.SubnetMaskIP);
    }

    // The stored policy is checked by the same rule as a typed one before it reaches the
    // controls: a file that breaks it changes nothing on the device.
    NetworkValues::SimPolicy policy{
        values.SimSelect,          values.SimAutoSwitch,      values.SimRegistry,
        values.SignalStrJudgement, values.SignalStrThreshold, values.CheckIPAddress,
        values.NumberOfPing,       values.MonitoringCycle,    values.ConnectTimeMonitoring,
        values.ConnectTime};
    // A refused policy sends nothing more, but a subnet already written stays written.
    if (!NetworkValues::simManagementCommand(policy)) {
        qDebug() << "SIM management values of the backup refused";
        reloadNetworkData();
        quiet = false;
        return;
    }
    // An unchanged policy skips the write and only rereads.
    if (sameSimPolicy(now, values)) {
        reloadNetworkData();
        quiet = false;
        return;
    }
    // The fields take the layout of a device answer, with a tag at index 0, so fillSimSettings
    // reads fields 1 to 10.
    QList<QByteArray> fields{"simgmt"};
    for (const QString *value :
         {&values.SimSelect, &values.SimAutoSwitch, &values.SimRegistry, &values.SignalStrJudgement,
          &values.SignalStrThreshold, &values.CheckIPAddress, &values.NumberOfPing,
          &values.MonitoringCycle, &values.ConnectTimeMonitoring, &values.ConnectTime}) {
        fields << value->toLatin1();
    }
    fillSimSettings(fields);
    // applySimSettings sends what the controls now hold. A value a combo does not list leaves that
    // box as it was, so the value written can differ from the backup's.
    applySimSettings();

    // Every path through this method ends by rereading the page and clearing quiet.
    reloadNetworkData();
    quiet = false;
}
