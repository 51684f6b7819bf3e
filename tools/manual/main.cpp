// linkpanel-manual-pdf: renders the user manual from its Markdown sources into one A4 PDF.
//
//   linkpanel-manual-pdf [--version TEXT] SOURCE_DIR OUTPUT.pdf
//
// SOURCE_DIR holds manual.en.md and manual.ja.md; their pictures are named relative to it.
// The PDF has a title page, a table of contents, the English half and then the Japanese half,
// each half starting on a new page, with a running header and page numbers. Runs on the
// offscreen platform: no display is needed. Exit 0 when written, 1 on any missing or bad input.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cstdio>
#include <vector>

namespace {

constexpr int kResolution = 300;          // layout units per inch
constexpr double kMarginMm = 20.0;        // left and right
constexpr double kTopMm = 24.0;           // the header sits in the upper margin
constexpr double kBottomMm = 22.0;        // the page number sits in the lower margin
constexpr double kScreenWidthPx = 1100.0; // a window picture this wide fills the text width
const char *const kTitleEn = "KTR-70HB Link Panel User Manual";
const char *const kTitleJa = "KTR-70HB Link Panel ユーザーマニュアル";
const char *const kDocumentNumber = "DK412-907 r1.1";

int fail(const QString &message)
{
    std::fprintf(stderr, "linkpanel-manual-pdf: %s\n", qPrintable(message));
    return 1;
}

double mmToUnits(double mm)
{
    return mm / 25.4 * kResolution;
}

bool readText(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// The text of the first "# " heading of a Markdown source: where its half begins.
QString firstHeading(const QString &markdown)
{
    for (const QString &line : markdown.split('\n')) {
        if (line.startsWith("# "))
            return line.mid(2).trimmed();
    }
    return QString();
}

bool isWide(QChar c)
{
    return c.unicode() >= 0x2E80; // kana, ideographs, full-width forms and punctuation
}

bool hasPicture(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            return true;
    }
    return false;
}

// Japanese brackets, commas, stops and the full-width forms of ASCII punctuation.
bool isWidePunctuation(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF01 && u <= 0xFF0F)
           || (u >= 0xFF1A && u <= 0xFF20) || (u >= 0xFF3B && u <= 0xFF40)
           || (u >= 0xFF5B && u <= 0xFF65);
}

// Markdown turns a line break inside a paragraph into a blank, which Japanese text must not
// get: a line is joined to the line before it without one when both sides of the break are
// wide characters or one is Japanese punctuation (and with one between Japanese and Latin).
// Blank lines, list items, headings, pictures and indented (code) lines are never joined.
QString joinWideLines(const QString &markdown)
{
    const auto isCode = [](const QString &line) { return line.startsWith("    "); };
    QStringList out;
    for (const QString &line : markdown.split('\n')) {
        const QString text = line.trimmed();
        if (!out.isEmpty()) {
            const QString before = out.back().trimmed();
            const bool continues = !before.isEmpty() && !text.isEmpty() && !text.startsWith("- ")
                                   && !text.startsWith('#') && !text.startsWith("![")
                                   && !isCode(line) && !isCode(out.back());
            if (continues && (isWide(before.back()) || isWide(text.front()))) {
                while (out.back().endsWith(' '))
                    out.back().chop(1);
                // Between a Japanese word and a Latin one the text keeps its usual blank.
                const bool blank = !(isWide(before.back()) && isWide(text.front()))
                                   && !isWidePunctuation(before.back())
                                   && !isWidePunctuation(text.front());
                out.back() += blank ? " " + text : text;
                continue;
            }
        }
        out.append(line);
    }
    return out.join('\n');
}

// Loads every picture the text names and sizes it: window pictures span the text width and
// smaller ones (dialogs) keep the same scale, so a dialog looks as big beside its window.
bool loadPictures(QTextDocument &doc, const QDir &sourceDir, double textWidth, QString *error)
{
    struct Picture
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.length(),
                                    fragment.charFormat().toImageFormat()});
        }
    }
    const double scale = textWidth / kScreenWidthPx;
    // The layout multiplies a picture's size by the device's resolution over the standard 96
    // dots per inch; the sizes set here are divided by that beforehand.
    const double toFormat = 96.0 / kResolution;
    QTextCursor cursor(&doc);
    for (Picture &picture : pictures) {
        const QString name = picture.format.name();
        const QImage image(sourceDir.filePath(name));
        if (image.isNull()) {
            *error = QString("cannot read the picture %1").arg(sourceDir.filePath(name));
            return false;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        const double width = qMin(textWidth, image.width() * scale);
        picture.format.setWidth(width * toFormat);
        picture.format.setHeight(width * image.height() / image.width() * toFormat);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
    }
    return true;
}

// Headings get room around them and the heading colour; a picture's paragraph is centred, and
// so is the caption paragraph that follows it.
void styleBlocks(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    bool afterPicture = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (afterPicture && !block.text().trimmed().isEmpty()) {
            QTextBlockFormat caption = block.blockFormat();
            caption.setAlignment(Qt::AlignHCenter);
            caption.setBottomMargin(mmToUnits(3));
            cursor.setPosition(block.position());
            cursor.setBlockFormat(caption);
            afterPicture = false;
            continue;
        }
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        if (level == 1) {
            format.setTopMargin(mmToUnits(6));
            format.setBottomMargin(mmToUnits(3));
        } else if (level >= 2) {
            format.setTopMargin(mmToUnits(4));
            format.setBottomMargin(mmToUnits(1.5));
        }
        // Code (the Markdown reader marks code blocks with a language property, however empty,
        // and code spans with a fixed-pitch property) is shown in a monospaced face; code
        // blocks on a grey ground.
        const bool code = format.hasProperty(QTextFormat::BlockCodeLanguage);
        std::vector<std::pair<int, int>> fixed;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().hasProperty(QTextFormat::FontFixedPitch))
                fixed.emplace_back(it.fragment().position(), it.fragment().length());
        }
        for (const auto &[position, length] : fixed) {
            QTextCharFormat mono;
            mono.setFontFamilies({"DejaVu Sans Mono", "IPAGothic"});
            cursor.setPosition(position);
            cursor.setPosition(position + length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(mono);
        }
        if (code) {
            // The reader ends each code block with an empty block of its own: no ground there.
            if (!block.text().isEmpty())
                format.setBackground(QColor(0xf2, 0xf2, 0xf2));
            format.setLeftMargin(format.leftMargin() + mmToUnits(2));
            QTextCharFormat smaller;
            smaller.setFontPointSize(8.5);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(smaller);
            continue;
        }
        const bool picture = hasPicture(block);
        if (picture) {
            format.setAlignment(Qt::AlignHCenter);
            format.setTopMargin(mmToUnits(2));
        }
        if (!picture)
            format.setLineHeight(125, QTextBlockFormat::ProportionalHeight); // room for kana
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
        afterPicture = picture;
        if (level >= 1) {
            QTextCharFormat chars;
            chars.setForeground(QColor(0x1f, 0x4e, 0x79));
            cursor.setPosition(block.position());
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(chars);
        }
    }
}

// A cursor at the heading, which follows it when text is inserted before it.
QTextCursor findHeading(QTextDocument &doc, const QString &text)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1 && block.text().trimmed() == text)
            return QTextCursor(block);
    }
    return QTextCursor();
}

void breakBefore(QTextDocument &doc, const QTextBlock &block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor cursor(&doc);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
}

// The page of a block's first line (a block whose first line did not fit begins on the next
// page, while its box still starts on the page before).
int pageOf(const QTextDocument &doc, const QTextBlock &block)
{
    double top = doc.documentLayout()->blockBoundingRect(block).top();
    const QTextLayout *layout = block.layout();
    if (layout && layout->lineCount() > 0)
        top = layout->position().y() + layout->lineAt(0).y();
    return int((top + 1) / doc.pageSize().height());
}

// A heading never ends a page and a picture never leaves its caption behind: when the block
// after one starts on a later page, the heading or picture moves to that page too. Blocks
// are taken in order, so each move is laid out before the next block is looked at.
void keepWithNext(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (!next.isValid() || (block.blockFormat().headingLevel() == 0 && !hasPicture(block)))
            continue;
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        // A picture pushed onto the next page still has its box begin on the page before,
        // where it would be painted a second time, clipped away but stored in the file.
        const double boxTop = doc.documentLayout()->blockBoundingRect(block).top();
        const bool pushed = int((boxTop + 1) / doc.pageSize().height()) < pageOf(doc, block);
        if (pushed || pageOf(doc, next) > pageOf(doc, block))
            breakBefore(doc, block);
    }
}

struct TocEntry
{
    QString text;
    int level = 1;
    QTextCursor at;
};

// The level-1 and level-2 headings in document order.
std::vector<TocEntry> headings(QTextDocument &doc)
{
    std::vector<TocEntry> entries;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 1 || level == 2)
            entries.push_back({block.text().trimmed(), level, QTextCursor(block)});
    }
    return entries;
}

// The title page and an empty table of contents before the halves; returns the table, whose
// second column gets the page numbers once the layout is known.
QTextTable *insertFrontMatter(QTextDocument &doc, const std::vector<TocEntry> &entries,
                              const QString &version)
{
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::Start);
    cursor.insertBlock();
    cursor.movePosition(QTextCursor::Start);

    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat big;
    big.setFontPointSize(30);
    big.setFontWeight(QFont::Bold);
    big.setForeground(QColor(0x1f, 0x4e, 0x79));
    QTextCharFormat medium;
    medium.setFontPointSize(18);
    QTextCharFormat small;
    small.setFontPointSize(11);

    QTextBlockFormat first = centred;
    first.setTopMargin(mmToUnits(70));
    cursor.setBlockFormat(first);
    cursor.insertText("KTR-70HB Link Panel", big);
    QTextBlockFormat spaced = centred;
    spaced.setTopMargin(mmToUnits(8));
    cursor.insertBlock(spaced);
    cursor.insertText("User Manual", medium);
    cursor.insertBlock(centred);
    cursor.insertText("ユーザーマニュアル", medium);
    QTextBlockFormat lower = centred;
    lower.setTopMargin(mmToUnits(40));
    cursor.insertBlock(lower);
    cursor.insertText(QString("%1 — Link Panel %2").arg(kDocumentNumber, version), small);
    cursor.insertBlock(centred);
    cursor.insertText("English / 日本語", small);

    QTextBlockFormat contents;
    contents.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    contents.setHeadingLevel(1);
    contents.setBottomMargin(mmToUnits(4));
    cursor.insertBlock(contents);
    QTextCharFormat heading = medium;
    heading.setFontWeight(QFont::Bold);
    heading.setForeground(QColor(0x1f, 0x4e, 0x79));
    cursor.insertText("Contents / 目次", heading);

    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setCellPadding(mmToUnits(0.6));
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tableFormat.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 88),
                                           QTextLength(QTextLength::PercentageLength, 12)});
    QTextTable *table = cursor.insertTable(int(entries.size()), 2, tableFormat);
    QTextCharFormat entryFormat;
    entryFormat.setFontPointSize(10);
    for (int row = 0; row < int(entries.size()); ++row) {
        QTextCursor cell = table->cellAt(row, 0).firstCursorPosition();
        QTextBlockFormat indent;
        indent.setIndent(entries[row].level - 1);
        cell.setBlockFormat(indent);
        QTextCharFormat format = entryFormat;
        if (entries[row].level == 1)
            format.setFontWeight(QFont::Bold);
        cell.insertText(entries[row].text, format);
        QTextCursor number = table->cellAt(row, 1).firstCursorPosition();
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        number.setBlockFormat(right);
        number.insertText("000", entryFormat); // room for the number, filled in later
    }
    return table;
}

void fillPageNumbers(QTextTable *table, const std::vector<TocEntry> &entries,
                     const QTextDocument &doc)
{
    for (int row = 0; row < int(entries.size()); ++row) {
        QTextCursor cell = table->cellAt(row, 1).firstCursorPosition();
        cell.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cell.insertText(QString::number(pageOf(doc, entries[row].at.block()) + 1));
    }
}

void drawPageFurniture(QPainter &painter, const QRectF &body, int page, int pages, bool japanese,
                       const QFont &font)
{
    painter.save();
    QFont small = font;
    small.setPointSizeF(8);
    painter.setFont(small);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    const double gap = mmToUnits(4);
    if (page > 0) {
        const QRectF header(body.left(), body.top() - gap - mmToUnits(6), body.width(),
                            mmToUnits(6));
        painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom,
                         QString::fromUtf8(japanese ? kTitleJa : kTitleEn));
        painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, kDocumentNumber);
        painter.drawLine(QPointF(body.left(), body.top() - gap + mmToUnits(1)),
                         QPointF(body.right(), body.top() - gap + mmToUnits(1)));
    }
    const QRectF footer(body.left(), body.bottom() + gap, body.width(), mmToUnits(6));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop,
                     QString("%1 / %2").arg(page + 1).arg(pages));
    painter.restore();
}

} // namespace

int main(int argc, char *argv[])
{
    // Text layout needs a platform for its fonts; the offscreen one needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    QString version = "1.0";
    if (args.size() >= 2 && args[0] == "--version") {
        version = args[1];
        args = args.mid(2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr,
                     "usage: linkpanel-manual-pdf [--version TEXT] SOURCE_DIR OUTPUT.pdf\n");
        return 2;
    }
    const QDir sourceDir(args[0]);
    const QString output = args[1];

    QString english;
    QString japanese;
    if (!readText(sourceDir.filePath("manual.en.md"), &english))
        return fail("cannot read " + sourceDir.filePath("manual.en.md"));
    if (!readText(sourceDir.filePath("manual.ja.md"), &japanese))
        return fail("cannot read " + sourceDir.filePath("manual.ja.md"));
    const QString japaneseStart = firstHeading(japanese);
    if (firstHeading(english).isEmpty() || japaneseStart.isEmpty())
        return fail("each half must begin with a \"# \" heading");

    QFile::remove(output);
    QPdfWriter writer(output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kResolution);
    writer.setTitle(QString::fromUtf8(kTitleEn));
    writer.setCreator("linkpanel-manual-pdf");

    const QRectF page(QPointF(0, 0), writer.pageLayout().fullRectPixels(kResolution).size());
    const QRectF body(mmToUnits(kMarginMm), mmToUnits(kTopMm),
                      page.width() - 2 * mmToUnits(kMarginMm),
                      page.height() - mmToUnits(kTopMm) - mmToUnits(kBottomMm));

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    // Latin text in DejaVu Sans, Japanese in IPA P Gothic: both map every glyph back to its
    // character, so the PDF's text can be searched and copied (a CJK font that shares glyphs
    // between ideographs and radicals would hand out the radicals).
    QFont font;
    font.setFamilies({"DejaVu Sans", "IPAPGothic"});
    font.setPointSizeF(10);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setPageSize(body.size());
    doc.setMarkdown(joinWideLines(english) + "\n\n" + joinWideLines(japanese));

    QString error;
    if (!loadPictures(doc, sourceDir, body.width(), &error))
        return fail(error);
    styleBlocks(doc);

    std::vector<TocEntry> entries = headings(doc);
    QTextTable *table = insertFrontMatter(doc, entries, version);
    // The front matter moved everything; find the headings again (the first one of level 1
    // is now the table of contents' own).
    std::vector<TocEntry> placed = headings(doc);
    placed.erase(placed.begin());
    if (placed.size() != entries.size())
        return fail("the headings changed while the table of contents was made");
    const QTextCursor englishAt = findHeading(doc, firstHeading(english));
    const QTextCursor japaneseAt = findHeading(doc, japaneseStart);
    if (englishAt.isNull() || japaneseAt.isNull())
        return fail("a half's first heading was not found after reading the Markdown");
    breakBefore(doc, englishAt.block());
    breakBefore(doc, japaneseAt.block());
    keepWithNext(doc);
    fillPageNumbers(table, placed, doc);

    const int pages = doc.pageCount();
    const int japaneseFrom = pageOf(doc, japaneseAt.block());
    QPainter painter;
    if (!painter.begin(&writer))
        return fail("cannot write " + output);
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            writer.newPage();
        painter.save();
        painter.translate(body.left(), body.top() - index * body.height());
        doc.drawContents(&painter, QRectF(0, index * body.height(), body.width(), body.height()));
        painter.restore();
        drawPageFurniture(painter, body, index, pages, index >= japaneseFrom, font);
    }
    if (!painter.end())
        return fail("cannot finish " + output);
    std::printf("linkpanel-manual-pdf: %d pages written to %s\n", pages,
                qPrintable(QFileInfo(output).absoluteFilePath()));
    return 0;
}
