// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A status bar that shows a row of sunken text panels and a size grip at its right
// end. Panels are laid out left to right, each as wide as its Width, except the
// last, which reaches the bar's right end. Setting a panel's text to the text it
// already shows changes nothing and repaints nothing; a new text repaints only
// that panel's text area and is announced to assistive technology as the panel's
// new name and value. The grip is drawn only while the bar fills its window's
// bottom-right corner, and dragging it does nothing: the bar never resizes its
// window, never takes the focus and ignores the mouse.

#include <QObject>
#include <QString>
#include <QWidget>

#include <vector>

class StatusBar;

class StatusPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    // What the panel is, for assistive technology (its text is its name and value).
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription WRITE setAccessibleDescription)
public:
    explicit StatusPanel(StatusBar *bar);

    QString Text() const { return m_text; }
    void setText(const QString &text);
    int Width() const { return m_width; }
    void setWidth(int width);
    QString accessibleDescription() const { return m_accessibleDescription; }
    void setAccessibleDescription(const QString &description) { m_accessibleDescription = description; }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    StatusBar *m_bar;
    QString m_text;
    int m_width = 50;
    QString m_accessibleDescription;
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
    // Where panel `index` draws its text, in the bar's coordinates: one line,
    // left-aligned, centred vertically.
    QRect panelTextRect(int index) const { return textRect(panelRect(index), index == panelCount() - 1); }
    // Where the size grip is drawn; empty while no grip shows.
    QRect sizeGripRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class StatusPanel;
    void panelTextChanged(int index);
    void panelResized();
    bool touchesWindowCorner() const;
    QRect simpleRect() const;
    // Where the text of a sunken area lies: inside its bevel and margins, and for
    // the last one short of the grip.
    QRect textRect(const QRect &area, bool last) const;
    void paintSunkenText(QPainter &painter, const QRect &rect, const QString &text, bool last, const QRect &dirty);
    void paintSizeGrip(QPainter &painter, const QRect &rect);

    std::vector<StatusPanel *> m_panels;
    bool m_simplePanel = false;
    QString m_simpleText;
    bool m_sizeGrip = true;
};
