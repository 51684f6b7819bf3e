#include "pages/system/sysapndlg.h"

#include "device/systemanswers.h"
#include "pages/common/pagehost.h"
#include "pages/common/prompt.h"
#include "ui_sysapndlg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

// IP type codes by the IP combo's index (IPv4v6, IPv4, IPv6), and the index of each code.
constexpr int kIpCodeAt[] = {2, 0, 1};
constexpr int kIpIndexOf[] = {1, 2, 0};

QValidator *typingValidator(const QString &pattern, QObject *parent)
{
    return new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), parent);
}

} // namespace

sysApnDlg::sysApnDlg(PageHost &pageHost, QWidget *parent)
    : QDialog(parent), host(pageHost), ui(new Ui::sysApnDlg)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    ui->lineEdit->setMaxLength(ProfileValues::kNameMaxLength);
    ui->lineEdit_2->setMaxLength(ProfileValues::kApnMaxLength);
    ui->lineEdit_4->setMaxLength(ProfileValues::kUserMaxLength);
    ui->lineEdit_3->setMaxLength(ProfileValues::kPasswordMaxLength);
    // What can be typed is what the rule lets through (the rule still checks on Save: a text
    // set by the program passes no validator). The limits are the device's, so that a value
    // it holds is shown whole.
    for (QLineEdit *edit : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_4, ui->lineEdit_3})
        edit->setValidator(typingValidator(ProfileValues::typingPattern(), this));
}

sysApnDlg::~sysApnDlg()
{
    delete ui;
}

void sysApnDlg::setProfile(const QString &text)
{
    profileText = text;
    ui->lineEdit->setEnabled(true);
    const auto profile = Answers::parseProfile(text.toUtf8());
    if (!profile) {
        apnId = 1;
        return;
    }
    apnId = profile->id;
    ui->lineEdit->setText(profile->name);
    // An existing profile keeps its name.
    ui->lineEdit->setEnabled(false);
    ui->lineEdit_2->setText(profile->apn);
    ui->lineEdit_4->setText(profile->user);
    ui->lineEdit_3->setText(profile->password);
    ui->comboBox_2->setCurrentIndex(profile->auth);
    ui->comboBox->setCurrentIndex(kIpIndexOf[profile->ipType]);
    ui->comboBoxSIMSelect->setCurrentIndex(profile->sim - 1);
}

ProfileValues::ApnProfile sysApnDlg::enteredProfile() const
{
    ProfileValues::ApnProfile profile;
    profile.id = apnId;
    profile.name = ui->lineEdit->text().trimmed();
    profile.apn = ui->lineEdit_2->text().trimmed();
    profile.user = ui->lineEdit_4->text().trimmed();
    profile.password = ui->lineEdit_3->text().trimmed();
    const int ipIndex = ui->comboBox->currentIndex();
    profile.ipType = ipIndex >= 0 && ipIndex < 3 ? kIpCodeAt[ipIndex] : -1;
    profile.auth = ui->comboBox_2->currentIndex();
    profile.sim = ui->comboBoxSIMSelect->currentIndex() + 1;
    return profile;
}

void sysApnDlg::setButtonsEnabled(bool on)
{
    ui->pushButton->setEnabled(on);
    ui->pushButton_2->setEnabled(on);
}

void sysApnDlg::on_pushButton_clicked()
{
    setButtonsEnabled(false);
    QCoreApplication::processEvents();

    const auto command = ProfileValues::profileCommand(enteredProfile());
    if (!command) {
        promptMessage(Prompt::Icon::Critical, this, QStringLiteral(" "),
                      tr("Required item has not been entered."));
        setButtonsEnabled(true);
        return;
    }
    QByteArray answer;
    const bool accepted = sendAt(host, command->constData(), &answer, 10000);
    if (accepted) {
        promptMessage(Prompt::Icon::Information, this, QStringLiteral(" "),
                      tr("Profile Setting Success."));
    } else {
        promptMessage(Prompt::Icon::Critical, this, QStringLiteral(" "),
                      tr("Profile Setting Failed."));
    }
    setButtonsEnabled(true);
    // A refused profile is not the device's: the text stays the one it holds.
    if (accepted)
        profileText = QString::fromUtf8(*command);
}

void sysApnDlg::on_pushButton_2_clicked()
{
    close();
}

// The meta-object code lives in this object file so that the dialog links on its own.
#include "moc_sysapndlg.cpp"
