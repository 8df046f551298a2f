// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "window_state.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tk {

namespace {

constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;

class MaximiseRefuser final : public QObject {
public:
    explicit MaximiseRefuser(QWidget &window)
        : QObject(&window)
        , m_window(&window)
    {
        window.installEventFilter(this);
        m_giveUp.setSingleShot(true);
        m_giveUp.setInterval(2000);
        connect(&m_giveUp, &QTimer::timeout, this, &MaximiseRefuser::restore);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Show && !m_watching && m_window->windowHandle()) {
            m_watching = true;
            connect(m_window->windowHandle(), &QWindow::windowStateChanged, this,
                &MaximiseRefuser::stateChanged);
        } else if (event->type() == QEvent::Resize && m_answering) {
            if (m_window->size() != m_size)
                QTimer::singleShot(0, this, &MaximiseRefuser::backToNormal);
            else if (!(m_window->windowHandle()->windowStates() & kRefused))
                QTimer::singleShot(0, this, &MaximiseRefuser::restore);
        }
        return false;
    }

private:
    void stateChanged(Qt::WindowState states)
    {
        if (!(states & kRefused) || m_answering)
            return;
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            // The request has gone to the compositor, whose answer must be
            // taken at its size before the window may ask to be normal
            // again: the fixed size gives way until then.
            m_answering = true;
            m_size = m_window->size();
            m_constraint = m_window->layout() ? m_window->layout()->sizeConstraint()
                                              : QLayout::SetDefaultConstraint;
            if (m_window->layout())
                m_window->layout()->setSizeConstraint(QLayout::SetNoConstraint);
            m_window->setMinimumSize(0, 0);
            m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            m_giveUp.start();
        } else {
            // Elsewhere the window manager is told at once.
            QTimer::singleShot(0, this, &MaximiseRefuser::backToNormal);
        }
    }

    void backToNormal()
    {
        if (QWindow *handle = m_window->windowHandle())
            handle->setWindowStates(handle->windowStates() & ~kRefused);
    }

    void restore()
    {
        if (!m_answering)
            return;
        m_answering = false;
        m_giveUp.stop();
        backToNormal();
        if (m_window->layout())
            m_window->layout()->setSizeConstraint(m_constraint);
        m_window->setFixedSize(m_size);
    }

    QPointer<QWidget> m_window;
    QTimer m_giveUp;
    bool m_watching = false;
    bool m_answering = false;
    QSize m_size;
    QLayout::SizeConstraint m_constraint = QLayout::SetDefaultConstraint;
};

class MinimiseRefuser final : public QObject {
public:
    explicit MinimiseRefuser(QWidget &window)
        : QObject(&window)
        , m_window(&window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle()) {
            // The window's state is followed from its first showing on.
            m_window->removeEventFilter(this);
            connect(m_window->windowHandle(), &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) {
                    // Once the window system has finished with it.
                    if (state == Qt::WindowMinimized)
                        QTimer::singleShot(0, this, &MinimiseRefuser::restore);
                });
        }
        return false;
    }

private:
    void restore()
    {
        if (!m_window || !m_window->isVisible())
            return;
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            // The compositor keeps a minimised window to itself, tells the
            // program nothing more, and takes no request to bring it back:
            // the window is shown afresh.
            m_window->hide();
            m_window->show();
        } else if (m_window->isMinimized()) {
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        } else {
            return;
        }
        m_window->raise();
        m_window->activateWindow();
    }

    QPointer<QWidget> m_window;
};

} // namespace

void refuseMaximise(QWidget &window)
{
    new MaximiseRefuser(window);
}

void refuseMinimise(QWidget &window)
{
    new MinimiseRefuser(window);
}

} // namespace tk
