#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The tray icon's picture: the status strip's state in one square, drawn from the strip
// pictures' SVG sources (":/iconsrc/", registered by the program) at the size asked for, so that
// it stays sharp from 16 to 48 pixels and at any scaling.
struct TrayLook
{
    enum class Kind
    {
        NoDevice,  // no device found
        NoService, // the device is there without service
        SimLocked, // the SIM waits for its PIN or PUK
        Updating,  // a firmware update holds the device
        Signal,    // in service: level (and network type)
    };
    Kind kind = Kind::NoDevice;
    int level = 0;       // 1 to 5 with Kind::Signal
    QString networkType; // "4G", "5G" or empty (not shown)

    bool operator==(const TrayLook &other) const
    {
        return kind == other.kind && level == other.level && networkType == other.networkType;
    }
    bool operator!=(const TrayLook &other) const { return !(*this == other); }
};

// The picture at logicalSize pixels times devicePixelRatio, transparent around it; its device
// pixel ratio is set, so that it paints at logicalSize.
QImage renderTrayPicture(const TrayLook &look, int logicalSize, qreal devicePixelRatio = 1.0);

// The picture at the sizes trays ask for (16 to 48 pixels, at 100 % and 200 %).
QIcon trayIcon(const TrayLook &look);
