#pragma once

#include <QString>

class QLabel;

// Shows the status picture ":/icon/<name>.png" in a label of the window's status strip,
// scaled to the label's size (aspect ratio ignored, unsmoothed). "kongbai" is the blank
// picture: it is not among the resources, loads empty and so clears the label.
void showStatusPicture(QLabel *label, const QString &name);

// The label property that holds "<name>@<width>x<height>" of the picture shown.
constexpr const char *kStatusPictureProperty = "statusPicture";

inline const QString kBlankPicture = QStringLiteral("kongbai");
