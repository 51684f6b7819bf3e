#pragma once

#include <QFont>

// The program's fonts name Windows families ("Yu Gothic UI", "Yu Gothic UL", "Meiryo UI").
// Where they are not installed, a CJK-capable family stands in so Japanese never renders
// as empty boxes.
void installFontFallbacks();

// A font of family at point size and weight, with the pixel size the program uses: basePixels
// at 100 % scaling. Qt counts pixel sizes in device-independent pixels and scales them with
// the screen itself (28 screen pixels at 200 %), so the size is never multiplied here.
QFont programFont(const QString &family, int pointSize, int weight, int basePixels);
