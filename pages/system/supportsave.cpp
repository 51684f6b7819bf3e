// The System page's "Save Support Bundle..." button: the same bundle as linkpanel-cli
// support-bundle, read through the window's channel (the window holds the port) as one
// read-only run, then written where the user chose.
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "pages/system/system.h"
#include "platform/desktop.h"
#include "runlog/runlog.h"
#include "support/doctor.h"
#include "support/supportbundle.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Where the save dialog opens: the user's documents, else the home folder.
QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

void System::on_pushButtonSupportBundle_clicked()
{
    RUNLOG_INFO("System::on_pushButtonSupportBundle_clicked", "VARL start support bundle");
    const QString suggested =
        QDir(startFolder()).filePath(SupportBundle::defaultFileName(QDateTime::currentDateTime()));
    const QString chosen = Prompt::current().saveFileName(this, tr("Save Support Bundle"),
                                                          suggested, tr("Zip files (*.zip)"));
    if (chosen.isEmpty())
        return;
    const QString target = QFileInfo(chosen).absoluteFilePath();

    // The device as the window holds it: one run of questions, nothing when the port is closed.
    Command &channel = host.channel();
    const BundleReading reading = SupportBundle::readOpenDevice(channel);
    DoctorContext context;
    context.program = QStringLiteral("linkpanel");
    if (channel.IsOpen())
        context.heldPort = channel.atPortPath();
    // While a firmware update runs its ports belong to the flashing: none is opened.
    context.openPorts = !localUpdateRunning && !fotaRunning;
    QString doctor;
    doctorReport(doctor, context);

    const BundleOutcome outcome = SupportBundle::write(target, reading, doctor);
    if (outcome.step == BundleOutcome::Step::Written) {
        RUNLOG_INFO("System::on_pushButtonSupportBundle_clicked", "support bundle saved");
        tellBundleSaved(target);
    } else {
        RUNLOG_INFO("System::on_pushButtonSupportBundle_clicked", "support bundle not saved");
        tellBundleFailed(target, outcome);
    }
}

void System::tellBundleSaved(const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    const auto answer =
        promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                      tr("The support bundle was saved:\n%1").arg(QDir::toNativeSeparators(target)),
                      QMessageBox::Open | QMessageBox::Ok, QMessageBox::Ok);
    if (answer != QMessageBox::Open)
        return;
    if (!platform::desktop::openLocalFile(folder)) {
        promptMessage(
            Prompt::Icon::Warning, this, QStringLiteral(" "),
            tr("No program opened the folder:\n%1").arg(QDir::toNativeSeparators(folder)));
    }
}

void System::tellBundleFailed(const QString &target, const BundleOutcome &outcome)
{
    QString why;
    switch (outcome.step) {
    case BundleOutcome::Step::Written:
        return;
    case BundleOutcome::Step::ZipStart:
    case BundleOutcome::Step::ZipFinish:
        why = tr("The zip file could not be made.");
        break;
    case BundleOutcome::Step::ZipEntry:
        why = tr("%1 could not be added to the zip file.").arg(outcome.entry);
        break;
    case BundleOutcome::Step::File:
        if (outcome.file == platform::PrivateFile::Link)
            why = tr("The name is a link, which is never followed. Please choose another name.");
        else
            why = tr("The folder or the disk refused the file. Please choose another folder.");
        break;
    }
    promptMessage(
        Prompt::Icon::Critical, this, QStringLiteral(" "),
        tr("The support bundle was not saved:\n%1\n%2").arg(QDir::toNativeSeparators(target), why));
}
