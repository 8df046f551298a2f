// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "drag.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <vector>

class QPainter;

namespace tk {

class Control;
class ImageControl;
class LabelControl;
class PartHost;

// The client area: paints the background picture and turns raw pointer
// input into the toolkit's events. Controls take no Qt mouse input of their
// own; this surface decides by control order which one is under the pointer.
class Surface final : public QWidget {
    Q_OBJECT
public:
    Surface(PartHost &host, QWidget *parent);

    // The window the surface is the client area of.
    PartHost &host() const { return m_host; }
    // Each image and label, in the design's order: front first.
    void addControl(Control *control) { m_frontFirst.push_back(control); }
    // The image or label drawn on `pixel`, a device pixel of the window,
    // front first; nullptr over the bare surface. Lines are drawings and
    // disabled images take no pointer input, so both count as bare surface.
    Control *controlAtPixel(QPoint pixel) const;
    // The same at `pos` in the surface's own logical pixels.
    Control *controlAt(QPointF pos) const;
    // Whether `pixel` of the window shows the bare surface: the surface's
    // own, with no image or label drawn there.
    bool bareAt(QPoint pixel) const;

    // The images and labels as they are read: by top, then by left.
    std::vector<Control *> readingOrder() const;
    // The order Tab walks: what can be picked up, then where it can go, then
    // the labels that act; each group in reading order.
    std::vector<Control *> focusOrder() const;
    // Where a token can be dropped, in reading order.
    std::vector<ImageControl *> dropTargets() const;
    // Lets Tab reach the controls that do something, in focus order.
    void arrangeFocus();
    // The focus onto `preferred` where it may be dragged, or else onto the
    // token source whose turn it is.
    void focusTokenSource(ImageControl *preferred = nullptr);
    // The press on a label is forgotten: its release will be no click.
    void forgetPress();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A press starts a drag on a draggable image; only a click's own press
    // may also begin a label's click.
    void press(const QMouseEvent &event, bool mayClick);
    // The sky is a palette picture drawn at its own size: the case where
    // drawing it converts every pixel, and where the same pixels can be had
    // more cheaply.
    bool paletteSkyUnscaled() const;
    // The sky behind `part`, in bands where that keeps Qt from starting
    // threads for it.
    void drawSky(QPainter &painter, QRect part) const;
    // Keeps the sky behind a box painted alone twice in a row, in 32 bits.
    void keepPatch(QRect part);

    // The largest box whose sky is kept: this share of the client area.
    static constexpr int kPatchShare = 16;
    // Qt's raster engine hands a blit of 96 rows or more that needs a
    // conversion, as the one-byte sky does, to a pool of threads, which the
    // first such blit starts: a cost at start-up, in a paint that a clock
    // box never needs. Bands of fewer rows stay on this thread.
    static constexpr int kSkyBand = 64;

    PartHost &m_host;
    QPixmap m_background;
    qreal m_backgroundScale = 0;
    // The sky behind the box last painted alone twice, and where it lies.
    QPixmap m_patch;
    QRect m_patchPlace;
    QRect m_lastPart;
    std::vector<Control *> m_frontFirst;
    QPointer<LabelControl> m_pressedLabel;
};

} // namespace tk
