// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// The toolkit's windows and controls over Qt Widgets. Only the toolkit and
// the tests see this header; window units see toolkit.h.

#include "picture.h"
#include "program.h"

#include <QCursor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <vector>

class QMenuBar;
class QTimer;

namespace tk {

class Form;

class ImageControl final : public QWidget, public Image {
    Q_OBJECT
public:
    ImageControl(Form &form, const ImageDesign &design, QWidget *parent);

    std::string_view name() const override { return m_design.name; }
    PictureRef picture() const override { return m_picture; }
    void setPicture(PictureRef picture) override;
    PictureHandle pictureHandle() const override;
    std::string tag() const override { return m_tag; }
    void setTag(std::string_view tag) override { m_tag = tag; }
    bool enabled() const override { return isEnabled(); }
    void setEnabled(bool enabled) override { QWidget::setEnabled(enabled); }

    Form &form() const { return m_form; }
    const ImageDesign &design() const { return m_design; }
    bool draggable() const { return m_design.dragMode == DragMode::Automatic && isEnabled(); }
    QCursor dragCursor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int borderWidth() const;

    Form &m_form;
    const ImageDesign &m_design;
    PictureRef m_picture;
    std::string m_tag;
};

class LabelControl final : public QWidget, public Label {
    Q_OBJECT
public:
    LabelControl(const LabelDesign &design, QWidget *parent);

    std::string_view name() const override { return m_design.name; }
    std::string caption() const override { return m_caption.toStdString(); }
    void setCaption(std::string_view caption) override;

    const LabelDesign &design() const { return m_design; }
    const QFont &labelFont() const { return m_font; }
    // The caption exactly as shown, runs of spaces included.
    const QString &text() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const LabelDesign &m_design;
    QString m_caption;
    QFont m_font;
};

class LineControl final : public QWidget {
    Q_OBJECT
public:
    LineControl(const LineDesign &design, QWidget *parent);
    const LineDesign &design() const { return m_design; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const LineDesign &m_design;
};

// The client area: paints the background picture and turns raw pointer
// input into the toolkit's events. Controls take no Qt mouse input of their
// own; this surface decides by control order which one is under the pointer.
class Surface final : public QWidget {
    Q_OBJECT
public:
    Surface(Form &form, QWidget *parent);

    Form &form() const { return m_form; }
    void addControl(QWidget *control) { m_frontFirst.push_back(control); }
    // The image or label under `pos`, front first; nullptr over the bare
    // surface. Lines are drawings and disabled images take no pointer input,
    // so both count as bare surface.
    QWidget *controlAt(QPoint pos) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Form &m_form;
    QPixmap m_background;
    std::vector<QWidget *> m_frontFirst;
    QPointer<LabelControl> m_pressedLabel;
};

class Form final : public QWidget, public Window {
    Q_OBJECT
public:
    Form(Program &program, WindowId id, const WindowDesign &design);
    ~Form() override;

    Program &program() const override { return m_program; }
    WindowId id() const override { return m_id; }
    Image &image(std::string_view name) const override;
    Label &label(std::string_view name) const override;

    const WindowDesign &design() const { return m_design; }
    Surface *surface() const { return m_surface; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QWidget *control(std::string_view name) const;

    void startTimers();
    void showInFront();
    // Unloaded: stops every timer, hides, and frees the window once control
    // is back in the event loop. No event of a retired window runs a handler.
    void retire();
    bool retired() const { return m_retired; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createControls();

    Program &m_program;
    const WindowId m_id;
    const WindowDesign &m_design;
    Surface *m_surface = nullptr;
    QMenuBar *m_menuBar = nullptr;
    std::vector<ImageControl *> m_images;
    std::vector<LabelControl *> m_labels;
    std::vector<QTimer *> m_timers;
    bool m_retired = false;
};

// Colour of a design colour, system roles taken from the widget's palette.
QColor toQColor(const Colour &colour, const QWidget &widget);

QRect toPixels(int left, int top, int width, int height);

} // namespace tk
