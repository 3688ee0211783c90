#pragma once
// A status bar that shows a row of sunken text panels and a size grip at its right
// end. Panels are laid out left to right, each as wide as its Width, except the
// last, which reaches the bar's right end. Setting a panel's text to the text it
// already shows changes nothing and repaints nothing; a new text repaints only
// that panel. The grip is drawn only while the bar fills its window's bottom-right
// corner, and dragging it does nothing: the bar never resizes its window, never
// takes the focus and ignores the mouse.

#include "PackedPicture.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTextLayout>
#include <QVarLengthArray>
#include <QWidget>

#include <memory>
#include <vector>

class StatusBar;

class StatusPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    // What the panel is, for assistive technology (its text is its value).
    Q_PROPERTY(QString accessibleName READ accessibleName WRITE setAccessibleName)
public:
    explicit StatusPanel(StatusBar *bar);

    QString Text() const { return m_text; }
    void setText(const QString &text);
    int Width() const { return m_width; }
    void setWidth(int width);
    QString accessibleName() const { return m_accessibleName; }
    void setAccessibleName(const QString &name) { m_accessibleName = name; }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    StatusBar *m_bar;
    QString m_text;
    int m_width = 50;
    QString m_accessibleName;
};

class StatusBar : public QWidget {
    Q_OBJECT
    // Panel widths, comma separated ("50" is one panel 50 pixels wide).
    Q_PROPERTY(QString Panels READ panelWidths WRITE setPanels)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE setSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE setSimpleText)
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE setSizeGrip)
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // Panel `index`, 0 .. panelCount() - 1; nullptr for any other index.
    StatusPanel *Panels(int index) const;
    int panelCount() const { return static_cast<int>(m_panels.size()); }
    QString panelWidths() const;
    // Replaces all panels by new, empty ones of the given widths.
    void setPanelWidths(const QString &widths);
    // The same, under the property's own name (what a layout file sets).
    void setPanels(const QString &widths) { setPanelWidths(widths); }

    // With SimplePanel on, the bar shows SimpleText in one sunken area instead of
    // its panels.
    bool SimplePanel() const { return m_simplePanel; }
    void setSimplePanel(bool simple);
    QString SimpleText() const { return m_simpleText; }
    void setSimpleText(const QString &text);
    bool SizeGrip() const { return m_sizeGrip; }
    void setSizeGrip(bool grip);

    // The index of `panel` among the bar's panels; -1 for a panel not on this bar.
    int indexOf(const StatusPanel *panel) const;
    // The rectangle panel `index` occupies, in the bar's coordinates.
    QRect panelRect(int index) const;
    // Where the size grip is drawn; empty while no grip shows.
    QRect sizeGripRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class StatusPanel;
    void panelTextChanged(int index, const QString &before, const QString &after);
    void panelResized();
    bool touchesWindowCorner() const;
    QRect simpleRect() const;
    // Where the text of a sunken area lies: inside its bevel and margins, and for
    // the last one short of the grip.
    QRect textRect(const QRect &area, bool last) const;
    // The part of `textArea` whose pixels differ between the two texts.
    QRect changedTextRect(const QRect &textArea, const QString &before, const QString &after) const;
    // What a text's picture was made for: where the baseline lies in an area of
    // which height, the screen's pixel ratio, the face and the ink.
    struct PictureLook {
        QRect area; // only the top (the baseline) and the height count
        qreal ratio = 0;
        QRgb face = 0;
        QRgb ink = 0;
        bool operator==(const PictureLook &) const = default;
    };
    // A text drawn once on the bar's face, `margin` wider on each side than its
    // line, for glyphs that reach past their advance.
    struct Picture {
        QImage image;
        PictureLook look;
        QSize size; // in the bar's coordinates
        int margin = 0;
    };
    // A text as the bar shows it: where its characters lie in the bar's font and,
    // once painted, its picture kept packed. Shaping and drawing glyphs are the
    // dearest parts of showing a text, and a status bar shows the same texts again
    // and again.
    static constexpr qsizetype EdgesKept = 256;
    struct ShownText {
        // Kept texts live long and are many: they come from a pool of their own
        // rather than lie scattered among the short-lived blocks of event handling,
        // whose every allocation would then cost more. For the GUI thread only.
        static void *operator new(size_t size);
        static void operator delete(void *p, size_t size);

        // x of each cursor position from the first on, at most EdgesKept of them: a
        // change further on repaints from the last kept.
        QVarLengthArray<qreal, 24> edges;
        qreal width = 0;          // the line's natural width
        // The shaped line, kept until a picture is made from it.
        std::unique_ptr<QTextLayout> layout;
        // The picture last made, packed: null until one is made, and for one of too
        // many colours. `made` tells what it was made for; its image stays null.
        PackedPicture packed;
        Picture made;
    };
    ShownText &shownText(const QString &text) const;
    ShownText *insertShownText(const QString &text) const;
    std::unique_ptr<QTextLayout> shaped(const QString &text) const;
    const Picture &pictureOf(const QString &text, const QRect &textArea) const;
    // The font's measures, taken when first needed after a font change.
    struct FontMeasures {
        int height = -1;
        int ascent = 0;
        int reachLeft = 0;  // how far a glyph may reach left of its origin
        int reachRight = 0; // and right of its advance
    };
    const FontMeasures &fontMeasures() const;
    int baselineIn(const QRect &textArea) const;
    void paintSunkenText(QPainter &painter, const QRect &rect, const QString &text, bool last, const QRect &dirty);
    // Where a text's picture lies when its text is shown in `textArea`.
    static QRect placeOf(const Picture &picture, const QRect &textArea);
    void paintPicture(QPainter &painter, const Picture &picture, const QRect &textArea);
    void paintSizeGrip(QPainter &painter, const QRect &rect);

    std::vector<StatusPanel *> m_panels;
    bool m_simplePanel = false;
    QString m_simpleText;
    bool m_sizeGrip = true;
    // Enough for the readouts of a whole 80 x 24 field, at a few KiB each: pictures
    // are kept packed (one byte a pixel) and shaped lines only until drawn.
    mutable QCache<QString, ShownText> m_texts{2048};
    // Pictures ready to draw (four bytes a pixel) of the texts shown last: enough
    // for a row of the field's readouts.
    mutable QCache<QString, Picture> m_pictures{128};
    mutable PicturePacker m_packer;
    // The last two texts `m_texts` handed out or took in, most recent first. An insert
    // drops only the least recently used text, never one of these while the cache
    // holds three or more.
    struct RecentText {
        QString text;
        ShownText *shown = nullptr;
    };
    mutable RecentText m_recent[2];
    mutable FontMeasures m_fontMeasures;
};
