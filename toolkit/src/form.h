// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// A window of the program over Qt Widgets. Only the toolkit, the roster and
// the tests see this header; window units see toolkit.h.

#include "part_host.h"

#include <QWidget>

#include <memory>
#include <vector>

class QMenuBar;
class QTimer;

namespace tk {

class ImageControl;
class Keyboard;
class LabelControl;

class Form final : public QWidget, public PartHost {
    Q_OBJECT
public:
    Form(FormHost &host, WindowId id, const WindowDesign &design);
    ~Form() override;

    FormHost &program() const override { return m_host; }
    WindowId id() const override { return m_id; }
    Image &image(std::string_view name) const override;
    Label &label(std::string_view name) const override;
    WindowData *data() const override { return m_data.get(); }
    void tellScreenReader(std::string_view words) override;

    QWidget &widget() override { return *this; }
    const WindowDesign &design() const override { return m_design; }
    Surface *surface() const override { return m_surface; }
    Keyboard &keyboard() const override;
    QMenuBar *menuBar() const { return m_menuBar; }
    QWidget *control(std::string_view name) const;

    void startTimers();
    void showInFront();
    // Fits the window to its device pixel ratio, where that changed since
    // it was last fitted: the size as designed, whole on the screen, every
    // part drawn anew. Called for every window wherever Qt tells of a
    // change of scale.
    void followScale();
    // Unloaded: stops every timer, hides, and frees the window once control
    // is back in the event loop. No event of a retired window runs a handler.
    void retire();
    bool retired() const override { return m_retired; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createMenus();
    void createControls();

    FormHost &m_host;
    const WindowId m_id;
    const WindowDesign &m_design;
    Surface *m_surface = nullptr;
    QMenuBar *m_menuBar = nullptr;
    Keyboard *m_keyboard = nullptr; // a child object
    std::vector<ImageControl *> m_images;
    std::vector<LabelControl *> m_labels;
    std::vector<QTimer *> m_timers;
    std::unique_ptr<WindowData> m_data;
    bool m_retired = false;
    qreal m_scale = 0; // the device pixel ratio the window was last fitted to
};

} // namespace tk
