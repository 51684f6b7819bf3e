#pragma once

#include <QFont>

// The program's fonts name Windows families ("Yu Gothic UI", "Yu Gothic UL", "Meiryo UI").
// Where they are not installed, a CJK-capable family stands in so Japanese never renders
// as empty boxes.
void installFontFallbacks();

// A font of family at point size and weight, with the pixel size the program uses:
// devicePixelRatio x basePixels, truncated.
QFont programFont(const QString &family, int pointSize, int weight, int basePixels,
                  qreal devicePixelRatio);
