#include "StatusBar.h"

#include "AccessibleFactory.h"
#include "StatusPanelAccessible.h"
#include "VclTypes.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <utility>

Q_LOGGING_CATEGORY(lcStatusBar, "tessamo.controls.statusbar")

namespace {

// Rows of button face above the panels, as a Windows status bar leaves them.
constexpr int TopBorder = 2;
// Space between a panel's bevel and its text.
constexpr int TextMargin = 2;
// Side of the square at the bar's bottom-right corner that the grip occupies.
constexpr int GripSize = 12;

// Where kept texts live. Bars are widgets: all are gone, or never will be, before
// the pool goes at exit.
std::pmr::memory_resource &shownTextPool()
{
    static std::pmr::unsynchronized_pool_resource pool;
    return pool;
}

} // namespace

void *StatusBar::ShownText::operator new(size_t size)
{
    return shownTextPool().allocate(size, alignof(ShownText));
}

void StatusBar::ShownText::operator delete(void *p, size_t size)
{
    shownTextPool().deallocate(p, size, alignof(ShownText));
}

StatusPanel::StatusPanel(StatusBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
}

void StatusPanel::setText(const QString &text)
{
    // The same text again must cost nothing: no signal, no repaint.
    if (text == m_text)
        return;
    const QString before = std::exchange(m_text, text);
    Q_EMIT textChanged(m_text);
    StatusPanelAccessible::textChanged(this);
    if (m_bar)
        m_bar->panelTextChanged(m_bar->indexOf(this), before, m_text);
}

void StatusPanel::setWidth(int width)
{
    width = std::max(width, 0);
    if (width == m_width)
        return;
    m_width = width;
    if (m_bar)
        m_bar->panelResized();
}

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    installAccessibleFactory();
    setFocusPolicy(Qt::NoFocus);
    // paintEvent fills every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

StatusPanel *StatusBar::Panels(int index) const
{
    if (index < 0 || index >= panelCount())
        return nullptr;
    return m_panels[static_cast<size_t>(index)];
}

QString StatusBar::panelWidths() const
{
    QStringList widths;
    for (const StatusPanel *panel : m_panels)
        widths << QString::number(panel->Width());
    return widths.join(QLatin1Char(','));
}

void StatusBar::setPanelWidths(const QString &widths)
{
    for (StatusPanel *panel : m_panels)
        delete panel;
    m_panels.clear();

    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool ok = false;
        const int width = part.trimmed().toInt(&ok);
        if (!ok) {
            qCWarning(lcStatusBar) << "ignoring panel width" << part;
            continue;
        }
        auto *panel = new StatusPanel(this);
        panel->setWidth(width);
        m_panels.push_back(panel);
    }
    update();
}

void StatusBar::setSimplePanel(bool simple)
{
    if (simple == m_simplePanel)
        return;
    m_simplePanel = simple;
    update();
}

void StatusBar::setSimpleText(const QString &text)
{
    if (text == m_simpleText)
        return;
    const QString before = std::exchange(m_simpleText, text);
    if (m_simplePanel)
        update(changedTextRect(textRect(simpleRect(), true), before, m_simpleText));
}

void StatusBar::setSizeGrip(bool grip)
{
    if (grip == m_sizeGrip)
        return;
    m_sizeGrip = grip;
    update();
}

QRect StatusBar::panelRect(int index) const
{
    if (index < 0 || index >= panelCount())
        return {};
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += m_panels[static_cast<size_t>(i)]->Width();
    // The last panel always reaches the right end, whatever its Width.
    const bool last = index == panelCount() - 1;
    const int panelWidth = last ? std::max(width() - left, 0) : m_panels[static_cast<size_t>(index)]->Width();
    return QRect(left, TopBorder, panelWidth, std::max(height() - TopBorder, 0));
}

QRect StatusBar::simpleRect() const
{
    return QRect(0, TopBorder, width(), std::max(height() - TopBorder, 0));
}

bool StatusBar::touchesWindowCorner() const
{
    const QWidget *top = window();
    if (top == this)
        return true;
    const QPoint corner = mapTo(top, rect().bottomRight());
    return corner == top->rect().bottomRight();
}

QRect StatusBar::sizeGripRect() const
{
    if (!m_sizeGrip || !touchesWindowCorner())
        return {};
    const int side = std::min(GripSize, height() - TopBorder);
    if (side <= 0)
        return {};
    return QRect(width() - side, height() - side, side, side);
}

int StatusBar::indexOf(const StatusPanel *panel) const
{
    const auto it = std::find(m_panels.begin(), m_panels.end(), panel);
    return it == m_panels.end() ? -1 : static_cast<int>(it - m_panels.begin());
}

void StatusBar::panelTextChanged(int index, const QString &before, const QString &after)
{
    // Only what differs between the two texts; the bar shows no panels in simple mode.
    if (index < 0 || m_simplePanel)
        return;
    const QRect changed = changedTextRect(textRect(panelRect(index), index == panelCount() - 1), before, after);
    const QRect grip = sizeGripRect();
    if (changed.intersects(grip))
        update(QRegion(changed).subtracted(QRegion(grip)));
    else
        update(changed);
}

QRect StatusBar::textRect(const QRect &area, bool last) const
{
    QRect text = area.adjusted(1 + TextMargin, 1, -1 - TextMargin, -1);
    const QRect grip = sizeGripRect();
    if (last && !grip.isEmpty())
        text.setRight(std::min(text.right(), grip.left() - 1));
    return text;
}

// Two texts that begin alike look alike up to a little before the first character
// that differs, and beyond the end of the longer one nothing is drawn. Between those
// lies what a new text changes: often a digit or two of the readout.
QRect StatusBar::changedTextRect(const QRect &textArea, const QString &before, const QString &after) const
{
    if (textArea.isEmpty())
        return {};
    // Right-to-left text grows from the other side: all of it changes.
    if (before.isRightToLeft() || after.isRightToLeft() || layoutDirection() == Qt::RightToLeft)
        return textArea;
    qsizetype same = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (same < shorter && before.at(same) == after.at(same))
        ++same;
    // Two characters back: a ligature or a surrogate pair that the first difference
    // splits is drawn whole, and kerning may move the glyph before it.
    same = std::max<qsizetype>(same - 2, 0);

    const ShownText &shownBefore = shownText(before);
    const ShownText &shownAfter = shownText(after);
    auto edgeAt = [same](const ShownText &shown) { return shown.edges[std::min(same, shown.edges.size() - 1)]; };
    // Glyphs may reach past their advance on either side, and antialiasing by one
    // pixel more.
    const FontMeasures &measures = fontMeasures();
    const qreal left = std::min(edgeAt(shownBefore), edgeAt(shownAfter)) - measures.reachLeft - 1;
    const qreal right = std::max(shownBefore.width, shownAfter.width) + measures.reachRight + 1;
    const int x0 = textArea.left() + int(std::floor(left));
    const int x1 = textArea.left() + int(std::ceil(right));
    return QRect(x0, textArea.top(), x1 - x0 + 1, textArea.height()).intersected(textArea);
}

StatusBar::ShownText &StatusBar::shownText(const QString &text) const
{
    // A change of text asks for the text before it, the new one, and then the new one
    // again to paint it: the last two are at hand without hashing the text.
    for (const RecentText &recent : m_recent)
        if (recent.shown && recent.text == text)
            return *recent.shown;
    ShownText *shown = m_texts.object(text);
    if (!shown)
        shown = insertShownText(text);
    m_recent[1] = std::exchange(m_recent[0], RecentText{text, shown});
    return *shown;
}

StatusBar::ShownText *StatusBar::insertShownText(const QString &text) const
{
    auto *shown = new ShownText;
    shown->layout = shaped(text);
    const QTextLine line = shown->layout->lineAt(0);
    const qsizetype kept = std::min<qsizetype>(text.size() + 1, EdgesKept);
    shown->edges.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        shown->edges.push_back(line.cursorToX(int(i)));
    shown->width = line.naturalTextWidth();
    // This may drop the least recently used text; the recent ones were the last two
    // the cache handed out, so they stay.
    m_texts.insert(text, shown);
    return shown;
}

std::unique_ptr<QTextLayout> StatusBar::shaped(const QString &text) const
{
    auto layout = std::make_unique<QTextLayout>(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    layout->setTextOption(option);
    // Keep the shaped glyphs for drawing, not only the line's measures.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(QWIDGETSIZE_MAX);
    layout->endLayout();
    return layout;
}

// The picture is made on first use and again whenever the face, the ink, the
// area's height or the screen's pixel ratio differ from what it was made with. The
// last pictures drawn are kept ready; the others are unpacked when shown again.
const StatusBar::Picture &StatusBar::pictureOf(const QString &text, const QRect &textArea) const
{
    const PictureLook look{QRect(0, baselineIn(textArea) - textArea.top(), 0, textArea.height()),
                           devicePixelRatioF(), Vcl::resolveColor(Vcl::clBtnFace, palette()).rgb(),
                           Vcl::resolveColor(Vcl::clBtnText, palette()).rgb()};
    if (Picture *ready = m_pictures.object(text); ready && ready->look == look)
        return *ready;

    ShownText &shown = shownText(text);
    auto *picture = new Picture;
    if (!shown.packed.isNull() && shown.made.look == look) {
        *picture = shown.made;
        picture->image = shown.packed.unpacked();
    } else {
        if (!shown.layout)
            shown.layout = shaped(text);
        const QTextLine line = shown.layout->lineAt(0);
        picture->look = look;
        // Room on either side for glyphs that reach past their advance, and a pixel
        // for antialiasing.
        picture->margin = std::max(fontMeasures().reachLeft, fontMeasures().reachRight) + 1;
        picture->size = QSize(int(std::ceil(shown.width)) + 2 * picture->margin, textArea.height());
        QImage &image = picture->image;
        image = QImage(picture->size * look.ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(look.ratio);
        image.fill(look.face);
        {
            QPainter painter(&image);
            painter.setFont(font());
            painter.setPen(QColor(look.ink));
            line.draw(&painter, QPointF(picture->margin, look.area.top() - line.ascent()));
        }
        shown.made = {QImage(), look, picture->size, picture->margin};
        shown.packed = m_packer.pack(image);
        // A packed picture is all a text needs to be drawn again; one with too many
        // colours to pack is drawn again from its shaped line.
        if (!shown.packed.isNull())
            shown.layout.reset();
    }
    m_pictures.insert(text, picture);
    return *picture;
}

const StatusBar::FontMeasures &StatusBar::fontMeasures() const
{
    if (m_fontMeasures.height < 0) {
        const QFontMetrics metrics = fontMetrics();
        m_fontMeasures.height = metrics.height();
        m_fontMeasures.ascent = metrics.ascent();
        m_fontMeasures.reachLeft = std::max(-metrics.minLeftBearing(), 0);
        m_fontMeasures.reachRight = std::max(-metrics.minRightBearing(), 0);
    }
    return m_fontMeasures;
}

int StatusBar::baselineIn(const QRect &textArea) const
{
    // One line, centred vertically.
    const FontMeasures &measures = fontMeasures();
    return textArea.top() + (textArea.height() - measures.height) / 2 + measures.ascent;
}

void StatusBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        m_recent[0] = m_recent[1] = {};
        m_texts.clear();
        m_pictures.clear();
        m_packer.clear();
        m_fontMeasures = {};
        update();
    }
}

void StatusBar::panelResized()
{
    // A width moves every panel to the right of it.
    update();
}

// Layers, bottom to top: face, then each sunken panel with its text, then the grip,
// which lies over the last panel's corner.
void StatusBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // A new text repaints only part of its text, which its picture usually covers
    // whole, face included: then the picture is all there is to paint.
    if (!m_simplePanel && event->region().rectCount() == 1) {
        for (int i = 0; i < panelCount(); ++i) {
            const QString &text = m_panels[static_cast<size_t>(i)]->Text();
            const QRect area = textRect(panelRect(i), i == panelCount() - 1);
            if (text.isEmpty() || !area.contains(dirty))
                continue;
            const Picture &picture = pictureOf(text, area);
            const QRect place = placeOf(picture, area);
            if (place.contains(dirty)) {
                // What is painted lies inside the text's area: no clip is needed
                // beyond the one the change sets.
                painter.drawImage(place.topLeft(), picture.image);
                return;
            }
            break;
        }
    }

    painter.fillRect(dirty, Vcl::resolveColor(Vcl::clBtnFace, palette()));
    if (m_simplePanel) {
        paintSunkenText(painter, simpleRect(), m_simpleText, true, dirty);
    } else {
        for (int i = 0; i < panelCount(); ++i) {
            const QRect r = panelRect(i);
            if (event->region().intersects(r))
                paintSunkenText(painter, r, m_panels[static_cast<size_t>(i)]->Text(), i == panelCount() - 1, dirty);
        }
    }

    const QRect grip = sizeGripRect();
    if (!grip.isEmpty() && event->region().intersects(grip))
        paintSizeGrip(painter, grip);
}

void StatusBar::paintSunkenText(QPainter &painter, const QRect &rect, const QString &text, bool last,
                                const QRect &dirty)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QColor shadow = Vcl::resolveColor(Vcl::clBtnShadow, palette());
    const QColor highlight = Vcl::resolveColor(Vcl::clBtnHighlight, palette());
    // A lowered bevel: shadow along the top and left, highlight along the bottom
    // and right, the latter owning the two far corners.
    const QRect edges[] = {
        QRect(rect.left(), rect.top(), rect.width() - 1, 1),
        QRect(rect.left(), rect.top(), 1, rect.height() - 1),
        QRect(rect.left(), rect.bottom(), rect.width(), 1),
        QRect(rect.right(), rect.top(), 1, rect.height()),
    };
    for (int i = 0; i < 4; ++i)
        if (edges[i].intersects(dirty))
            painter.fillRect(edges[i], i < 2 ? shadow : highlight);

    if (text.isEmpty())
        return;
    const QRect area = textRect(rect, last);
    if (area.width() <= 0 || area.height() <= 0 || !area.intersects(dirty))
        return;
    // Where the picture ends, the face painted already shows.
    paintPicture(painter, pictureOf(text, area), area);
}

QRect StatusBar::placeOf(const Picture &picture, const QRect &textArea)
{
    return QRect(QPoint(textArea.left() - picture.margin, textArea.top()), picture.size);
}

// The text as drawn once on the face, cut off at the edges of its area.
void StatusBar::paintPicture(QPainter &painter, const Picture &picture, const QRect &textArea)
{
    const QRect place = placeOf(picture, textArea);
    if (textArea.contains(place)) {
        painter.drawImage(place.topLeft(), picture.image);
        return;
    }
    painter.save();
    painter.setClipRect(textArea, Qt::IntersectClip);
    painter.drawImage(place.topLeft(), picture.image);
    painter.restore();
}

void StatusBar::paintSizeGrip(QPainter &painter, const QRect &rect)
{
    // Diagonal ridges towards the corner, each a highlight line followed by two
    // shadow lines, on face.
    const QColor face = Vcl::resolveColor(Vcl::clBtnFace, palette());
    const QColor shadow = Vcl::resolveColor(Vcl::clBtnShadow, palette());
    const QColor highlight = Vcl::resolveColor(Vcl::clBtnHighlight, palette());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, face);
    const int side = rect.width();
    for (int t = 0; t < side - 1; ++t) {
        const int phase = t % 4;
        if (phase == 0)
            continue;
        painter.setPen(phase == 1 ? highlight : shadow);
        // From the square's bottom edge to its right edge; the larger t, the
        // nearer the corner.
        painter.drawLine(QPoint(rect.left() + t, rect.bottom()), QPoint(rect.right(), rect.top() + t));
    }
    painter.restore();
}

// The bar takes every press, move and release for itself and does nothing with
// them: no sizing from the grip, nothing handed on to the window.
void StatusBar::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void StatusBar::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void StatusBar::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
