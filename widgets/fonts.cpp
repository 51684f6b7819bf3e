/*
 * Makes the program's Windows font families resolve on systems that lack them, and builds fonts at
 * a fixed pixel size; programFont sets the pixel size after construction, so the point size passed
 * in has no effect.
 */
#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

void installFontFallbacks()
{
    // Runs once per process: later calls return at once, even when the first call found no
    // fallbacks.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QStringList families = QFontDatabase().families();
    QStringList fallbacks;
    for (const char *candidate :
         {"Noto Sans CJK JP", "Noto Sans JP", "IPAGothic", "VL Gothic", "DejaVu Sans"}) {
        if (families.contains(QLatin1String(candidate)))
            fallbacks << QLatin1String(candidate);
    }
    if (fallbacks.isEmpty())
        return;
    for (const char *family : {"Yu Gothic UI", "Yu Gothic UL", "Meiryo UI"}) {
        if (!families.contains(QLatin1String(family)))
            QFont::insertSubstitutions(QLatin1String(family), fallbacks);
    }
}

QFont programFont(const QString &family, int pointSize, int weight, int basePixels)
{
    QFont font(family, pointSize, weight);
    font.setPixelSize(basePixels);
    return font;
}
