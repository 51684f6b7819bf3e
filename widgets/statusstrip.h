#pragma once

#include <QFrame>

class QLabel;

// The window's status strip on its dark band: SIM state, network type and signal level
// pictures, the operator name, then the temperature warning and USB power class pictures.
// The pages fill it through the host interface; the labels keep the object names and picture
// sizes the pictures are drawn for.
class StatusStrip : public QFrame
{
    Q_OBJECT

public:
    explicit StatusStrip(QWidget *parent = nullptr);

    QLabel *simStatusLabel() const { return m_simStatus; }
    QLabel *connectModeLabel() const { return m_connectMode; }
    QLabel *levelLabel() const { return m_level; }
    QLabel *operatorNameLabel() const { return m_operatorName; }
    QLabel *temperatureLabel() const { return m_temperature; }
    QLabel *powerModeLabel() const { return m_powerMode; }

    // Empties the operator name and blanks the five pictures (the device has gone).
    void clear();

    // The name of the status picture a label of the strip shows ("Lenel3", "5G_communication";
    // kBlankPicture or empty when it shows none).
    static QString pictureName(const QLabel *label);

signals:
    // A label of the strip was given another picture.
    void pictureChanged();
    // The signal picture was clicked (the window opens the Signal window).
    void signalPictureClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_simStatus = nullptr;
    QLabel *m_connectMode = nullptr;
    QLabel *m_level = nullptr;
    QLabel *m_operatorName = nullptr;
    QLabel *m_temperature = nullptr;
    QLabel *m_powerMode = nullptr;
};
