// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "form.h"

#include "announcements.h"
#include "convert.h"
#include "image_control.h"
#include "keyboard.h"
#include "label_control.h"
#include "line_control.h"
#include "placement.h"
#include "surface.h"
#include "window_state.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace tk {

namespace {

// Where a change of scale reaches the program. Qt 6.4 itself follows a
// change of a screen's scale only part of the way: on X11 a new Xft/DPI
// from the XSETTINGS manager changes the scale factor and the screen's
// logical DPI and geometry, but sends the windows nothing; they keep their
// size in device pixels, and so shrink in logical pixels, while Qt reads
// the pointer at the new scale and paints what is repainted at it. On
// Windows (a monitor's new DPI) and Wayland (an output's new scale) the
// platform resizes the window itself, but the backing store, pictures and
// caches made for the old ratio would stay. So every signal of
// a change, from a screen or from a window moved to another screen, leads
// to one check in each window: whether its device pixel ratio is still
// the one it was fitted to (Form::followScale). Queued, so that Qt has
// brought the screens' geometry up to date first.
void followScaleEverywhere()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<Form *>(widget))
            form->followScale();
    }
}

void watchScales()
{
    static QPointer<QObject> watch;
    if (watch)
        return;
    watch = new QObject(qApp);
    const auto watchScreen = [](QScreen *screen) {
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, watch, followScaleEverywhere,
            Qt::QueuedConnection);
        QObject::connect(
            screen, &QScreen::geometryChanged, watch, followScaleEverywhere, Qt::QueuedConnection);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, watch, watchScreen);
}

} // namespace

Form::Form(FormHost &host, WindowId id, const WindowDesign &design)
    : QWidget(nullptr, Qt::Window)
    , m_host(host)
    , m_id(id)
    , m_design(design)
{
    setWindowTitle(toQString(design.caption));
    QIcon icon;
    icon.addPixmap(Picture::pixmap(design.icon, qApp->devicePixelRatio()));
    setWindowIcon(icon);

    // A fixed frame with a title bar, its system menu and close box, and a
    // minimise box only where the design asks for one.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (design.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    if (design.borderStyle == BorderStyle::None)
        flags = Qt::Window | Qt::FramelessWindowHint;
    setWindowFlags(flags);
    if (!design.maxButton)
        refuseMaximise(*this);
    if (!design.minButton)
        refuseMinimise(*this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The menu bar first: it is read before the client area.
    createMenus();
    m_surface = new Surface(*this, this);
    const QSize client(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
    m_surface->setFixedSize(client);
    layout->addWidget(m_surface);

    createControls();
    m_keyboard = new Keyboard(*this);
    if (design.makeData)
        m_data = design.makeData(*this);

    // The design places the client area; the menu bar sits above it.
    // Geometry, unlike move(), places the inside of the frame.
    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    setFixedSize(client + QSize(0, menuHeight));
    placeOnScreen(*this,
        QRect(QPoint(twipsToPixels(design.left), twipsToPixels(design.top) - menuHeight), size()));
    m_scale = devicePixelRatioF();
    watchScales();
}

void Form::followScale()
{
    const qreal scale = devicePixelRatioF();
    if (scale == m_scale || m_retired)
        return;
    m_scale = scale;
    if (QWindow *window = windowHandle()) {
        // Where Qt left the native window at its old size in device pixels
        // (X11), its logical size has shrunk or grown: the size as designed
        // is set again, at the place the window now has, kept on the
        // screen. Where the platform resized it itself (Windows, Wayland),
        // it is left where it is, which may be in the user's hands, being
        // dragged onto another screen.
        const QRect now = window->geometry();
        if (now.size() != size())
            window->setGeometry(keptOnScreen(*this, QRect(now.topLeft(), size())));
        // The repaint manager sizes the backing store only when the
        // window's logical size changes, which a change of scale leaves
        // alone: the store is sized anew here for the new ratio.
        if (QBackingStore *store = backingStore())
            store->resize(size());
    }
    m_keyboard->rescaled();
    // Every part is drawn again at the new ratio; each picks the variant
    // of its picture that fits it as it is drawn.
    update();
    for (QWidget *child : findChildren<QWidget *>())
        child->update();
}

bool Form::event(QEvent *event)
{
    // Moved to a screen of another scale: Qt tells the window's widgets.
    if (event->type() == QEvent::ScreenChangeInternal)
        QMetaObject::invokeMethod(this, &Form::followScale, Qt::QueuedConnection);
    return QWidget::event(event);
}

Form::~Form()
{
    // The controls go while the window they report to is still whole.
    delete m_surface;
}

Keyboard &Form::keyboard() const
{
    return *m_keyboard;
}

void Form::createMenus()
{
    if (m_design.menus.empty())
        return;
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    layout()->setMenuBar(m_menuBar);
    for (const MenuDesign &menuDesign : m_design.menus) {
        QMenu *menu = m_menuBar->addMenu(toQString(menuDesign.caption));
        menu->setObjectName(toQString(menuDesign.name));
        for (const MenuItemDesign &item : menuDesign.items) {
            QAction *action = menu->addAction(toQString(item.caption));
            action->setObjectName(toQString(item.name));
            const Handler handler = item.onClick;
            connect(action, &QAction::triggered, this,
                [this, handler] { m_host.dispatch(*this, handler); });
        }
    }
}

void Form::createControls()
{
    // Built back to front, so that each control lies in front of those listed
    // after it.
    std::vector<Control *> frontFirst;
    for (auto it = m_design.controls.rbegin(); it != m_design.controls.rend(); ++it) {
        if (const auto *timer = std::get_if<TimerDesign>(&*it)) {
            auto *qtimer = new QTimer(this);
            qtimer->setObjectName(toQString(timer->name));
            qtimer->setInterval(timer->interval);
            const Handler handler = timer->onTimer;
            connect(qtimer, &QTimer::timeout, this,
                [this, handler] { m_host.dispatch(*this, handler); });
            m_timers.push_back(qtimer);
        } else if (const auto *label = std::get_if<LabelDesign>(&*it)) {
            auto *control = new LabelControl(*this, *label, m_design.labelFont, m_surface);
            control->setObjectName(toQString(label->name));
            m_labels.push_back(control);
            frontFirst.insert(frontFirst.begin(), control);
        } else if (const auto *image = std::get_if<ImageDesign>(&*it)) {
            auto *control = new ImageControl(*this, *image, m_surface);
            control->setObjectName(toQString(image->name));
            m_images.push_back(control);
            frontFirst.insert(frontFirst.begin(), control);
        } else if (const auto *line = std::get_if<LineDesign>(&*it)) {
            // Owned by the surface; lines take no input and no handler asks
            // for them, so no list of them is kept.
            auto *control = new LineControl(*line, m_surface);
            control->setObjectName(toQString(line->name));
        }
    }
    for (Control *control : frontFirst)
        m_surface->addControl(control);
}

QWidget *Form::control(std::string_view name) const
{
    return findChild<QWidget *>(toQString(name));
}

Image &Form::image(std::string_view name) const
{
    for (ImageControl *image : m_images) {
        if (image->name() == name)
            return *image;
    }
    qFatal("%s has no image %.*s", qPrintable(windowTitle()), int(name.size()), name.data());
}

void Form::tellScreenReader(std::string_view words)
{
    noteOutcome(*this, toQString(words));
}

Label &Form::label(std::string_view name) const
{
    for (LabelControl *label : m_labels) {
        if (label->name() == name)
            return *label;
    }
    qFatal("%s has no label %.*s", qPrintable(windowTitle()), int(name.size()), name.data());
}

void Form::startTimers()
{
    for (QTimer *timer : m_timers)
        timer->start();
}

void Form::showInFront()
{
    // A window manager may let the user minimise even a window without a
    // minimise box; showing it brings it back.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // A window hidden through a change of scale fits itself to it now.
    followScale();
    show();
    raise();
    activateWindow();
}

void Form::retire()
{
    if (m_retired)
        return;
    m_retired = true;
    for (QTimer *timer : m_timers)
        timer->stop();
    hide();
    deleteLater();
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_keyboard->shown();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_keyboard->hidden();
    forgetHeard(*this);
}

void Form::closeEvent(QCloseEvent *event)
{
    // The frame's close request never closes the widget by itself; the
    // program decides what it means.
    event->ignore();
    m_host.frameClose(*this);
}

} // namespace tk
