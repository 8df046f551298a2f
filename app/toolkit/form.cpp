// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "form.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace tk {

namespace {

QString toQString(std::string_view text)
{
    // The length is passed with the pointer, so the view needs no terminating null.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Design font sizes are points at 96 dots per inch, like the twips; giving
// them as device-independent pixels keeps text and boxes in proportion on
// any screen.
int pointsToPixels(double points)
{
    // For example, 12 points give 12 × 96 / 72 = 16 pixels, and 10 points give 13.33, rounded to
    // 13.
    return qRound(points * 96.0 / 72.0);
}

template <typename T, typename... Kinds> const T *designOf(const std::variant<Kinds...> &control)
{
    // Null when the control holds another kind, so createControls can try each kind in turn
    // without the exception std::get would throw.
    return std::get_if<T>(&control);
}

} // namespace

QRect toPixels(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QColor toQColor(const Colour &colour, const QWidget &widget)
{
    // System roles follow the widget's palette; WindowBackground is taken from Base, not Window.
    // Role::None uses the design's own red, green and blue.
    switch (colour.role) {
    case Colour::Role::ButtonText:
        return widget.palette().color(QPalette::ButtonText);
    case Colour::Role::WindowBackground:
        return widget.palette().color(QPalette::Base);
    case Colour::Role::None:
        break;
    }
    return QColor(colour.red, colour.green, colour.blue);
}

// --- images -----------------------------------------------------------------

ImageControl::ImageControl(Form &form, const ImageDesign &design, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_design(design)
    , m_tag(design.tag)
{
    // Images take no Qt mouse events; the Surface gets every press and finds the image through
    // controlAt.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(toPixels(design.left, design.top, design.width, design.height));
    // Runs after setGeometry because an unstretched picture resizes the control to the picture's
    // size, which the design size would otherwise overwrite.
    setPicture(Picture::load(design.picture));
}

int ImageControl::borderWidth() const
{
    // Only FixedSingle draws a frame, one pixel wide; any other style leaves the picture flush
    // with the edges.
    return m_design.borderStyle == BorderStyle::FixedSingle ? 1 : 0;
}

void ImageControl::setPicture(PictureRef picture)
{
    m_picture = std::move(picture);
    // Unstretched, the control takes the picture's size plus the frame on both sides: a 32×32
    // picture with a FixedSingle border gives 34×34. A stretched or null picture keeps the current
    // size.
    if (m_picture && !m_design.stretch) {
        const int border = 2 * borderWidth();
        resize(m_picture->naturalSize() + QSize(border, border));
    }
    update();
}

PictureHandle ImageControl::pictureHandle() const
{
    // 0 stands for no picture.
    return m_picture ? m_picture->handle() : 0;
}

QCursor ImageControl::dragCursor() const
{
    const QPixmap icon = Picture::pixmap(m_design.dragIcon);
    // Falls back to Qt's drag-move cursor when the design's drag icon gives a null pixmap.
    return icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon);
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int border = borderWidth();
    // The picture area is the control less the frame on each side: a 34×34 control with a
    // one-pixel frame leaves 32×32 at (1, 1).
    const QRect inside = rect().adjusted(border, border, -border, -border);
    if (m_picture) {
        if (m_design.stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // A stretched picture is scaled to fill the whole inside area, smoothed.
            painter.drawPixmap(inside, m_picture->pixmap());
        } else {
            // Drawn at natural size; setPicture already sized the control to fit it.
            painter.drawPixmap(inside.topLeft(), m_picture->pixmap());
        }
    }
    if (border) {
        // The pen runs along the middle of the outermost logical pixel, so at
        // any scale the frame covers exactly that pixel and none of the
        // picture inside it.
        painter.setPen(QPen(Qt::black, border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// --- labels -----------------------------------------------------------------

LabelControl::LabelControl(const LabelDesign &design, QWidget *parent)
    : QWidget(parent)
    , m_design(design)
    , m_caption(toQString(design.caption))
{
    // Labels take no mouse events; the Surface finds them by position for clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(toPixels(design.left, design.top, design.width, design.height));
    m_font.setFamilies({QStringLiteral("Papyrus")});
    // Pixel size rather than point size keeps text in the same proportion as the twip-placed
    // boxes.
    m_font.setPixelSize(pointsToPixels(design.fontSize));
    // The design value is cast straight to Qt's weight scale, where 400 is normal and 700 bold.
    m_font.setWeight(QFont::Weight(design.fontWeight));
    // Every style flag is set here, so the text is plain whatever the default font carries.
    m_font.setItalic(false);
    m_font.setUnderline(false);
    m_font.setStrikeOut(false);
}

void LabelControl::setCaption(std::string_view caption)
{
    const QString text = toQString(caption);
    // Unchanged text skips the repaint.
    if (text == m_caption)
        return;
    m_caption = text;
    update();
}

void LabelControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(toQColor(m_design.foreColour, *this));
    // Only Centre centres; every other alignment is drawn left-aligned.
    const int align = m_design.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    // The box never grows: what does not fit is cut off at the bottom.
    painter.drawText(rect(), align | Qt::AlignTop | Qt::TextWordWrap, m_caption);
}

// --- lines ------------------------------------------------------------------

namespace {
// Pen width in pixels, and also the margin around each line's bounding box.
constexpr int kLineWidth = 3;
}

LineControl::LineControl(const LineDesign &design, QWidget *parent)
    : QWidget(parent)
    , m_design(design)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint from(twipsToPixels(design.x1), twipsToPixels(design.y1));
    const QPoint to(twipsToPixels(design.x2), twipsToPixels(design.y2));
    const int margin = kLineWidth;
    // Grown by the pen width on each side so the thick pen and square caps are not clipped: a line
    // from (10, 20) to (50, 20) gives a widget at (7, 17) sized 47×7.
    setGeometry(QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin));
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(
        QPen(toQColor(m_design.colour, *this), kLineWidth, Qt::SolidLine, Qt::SquareCap));
    const QPoint from(twipsToPixels(m_design.x1), twipsToPixels(m_design.y1));
    const QPoint to(twipsToPixels(m_design.x2), twipsToPixels(m_design.y2));
    // Ends are in surface coordinates, so the widget's position is subtracted: at (7, 17) that
    // line runs from (3, 3) to (43, 3).
    painter.drawLine(from - pos(), to - pos());
}

// --- the client area --------------------------------------------------------

Surface::Surface(Form &form, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
{
    // Tracking delivers moves with no button held, which mouseMoveEvent needs to raise the form's
    // move handler.
    setMouseTracking(true);
}

QWidget *Surface::controlAt(QPoint pos) const
{
    // m_frontFirst runs front to back, so the first enabled control containing pos is the topmost;
    // lines are never added, so they never match.
    for (QWidget *control : m_frontFirst) {
        if (control->isEnabled() && control->geometry().contains(pos))
            return control;
    }
    return nullptr;
}

void Surface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(Colour::system(Colour::Role::WindowBackground), *this));
    // Decoded at the first paint: windows loaded hidden at start-up cost
    // nothing until they are shown. Natural size from the top-left corner,
    // never scaled.
    if (m_background.isNull())
        m_background = Picture::pixmap(m_form.design().picture);
    painter.drawPixmap(0, 0, m_background);
}

void Surface::mousePressEvent(QMouseEvent *event)
{
    // Only left presses count, and none while a drag runs, so a second drag cannot start.
    if (event->button() != Qt::LeftButton || m_form.program().dragging())
        return;
    QWidget *control = controlAt(event->position().toPoint());
    // A press on an image that is not draggable does nothing; a press on bare surface does nothing
    // either.
    if (auto *image = qobject_cast<ImageControl *>(control)) {
        if (image->draggable())
            m_form.program().beginDrag(*image);
    } else if (auto *label = qobject_cast<LabelControl *>(control)) {
        // The label is only remembered; its click is raised on release.
        m_pressedLabel = label;
    }
}

void Surface::mouseMoveEvent(QMouseEvent *event)
{
    if (m_form.program().dragging())
        return;
    const QPoint pos = event->position().toPoint();
    // Only bare surface raises the form's move handler; points outside the surface, which can
    // arrive while a button is held, are ignored.
    if (rect().contains(pos) && !controlAt(pos))
        m_form.program().raise(m_form, m_form.design().onMouseMove);
}

void Surface::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_form.program().dragging()) {
        // Global coordinates, because the drop may land in another window.
        const QPoint global = event->globalPosition().toPoint();
        m_form.program().endDrag(global.x(), global.y());
        return;
    }
    // A click is a press and a release on the same label.
    LabelControl *pressed = m_pressedLabel;
    // Cleared before the check, so every left release ends the pending click whether or not it
    // lands on the label.
    m_pressedLabel = nullptr;
    // The QPointer reads null if the label was deleted since the press, and then no click is
    // raised.
    if (pressed && controlAt(event->position().toPoint()) == pressed)
        m_form.program().raise(m_form, pressed->design().onClick);
}

// --- the window -------------------------------------------------------------

Form::Form(Program &program, WindowId id, const WindowDesign &design)
    : QWidget(nullptr, Qt::Window)
    , m_program(program)
    , m_id(id)
    , m_design(design)
{
    setWindowTitle(toQString(design.caption));
    QIcon icon;
    icon.addPixmap(Picture::pixmap(design.icon));
    setWindowIcon(icon);

    // A fixed frame with a title bar, its system menu and close box, and a
    // minimise box only where the design asks for one.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // The minimise and maximise boxes are added only when the design asks for them.
    if (design.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (design.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    // A borderless design discards every hint set above and gets a bare frameless window.
    if (design.borderStyle == BorderStyle::None)
        flags = Qt::Window | Qt::FramelessWindowHint;
    setWindowFlags(flags);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // SetFixedSize makes the layout hold the window at its contents' size, so it cannot be
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_surface = new Surface(*this, this);
    const QSize client(twipsToPixels(design.clientWidth), twipsToPixels(design.clientHeight));
    m_surface->setFixedSize(client);
    layout->addWidget(m_surface);

    // Menus come before the height is measured below, and controls need the surface built above.
    createMenus();
    createControls();

    // The design places the client area; the menu bar sits above it.
    // Geometry, unlike move(), places the inside of the frame.
    const int menuHeight = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    setFixedSize(client + QSize(0, menuHeight));
    setGeometry(
        QRect(QPoint(twipsToPixels(design.left), twipsToPixels(design.top) - menuHeight), size()));
}

Form::~Form() = default;

void Form::createMenus()
{
    // A window without menus keeps m_menuBar null, so the constructor counts no menu height.
    if (m_design.menus.empty())
        return;
    m_menuBar = new QMenuBar(this);
    // Kept inside the window even where the platform offers a global menu bar, since the
    // constructor adds its height to the window.
    m_menuBar->setNativeMenuBar(false);
    // setMenuBar puts the bar above the surface in the vertical layout.
    layout()->setMenuBar(m_menuBar);
    for (const MenuDesign &menuDesign : m_design.menus) {
        QMenu *menu = m_menuBar->addMenu(toQString(menuDesign.caption));
        menu->setObjectName(toQString(menuDesign.name));
        for (const MenuItemDesign &item : menuDesign.items) {
            QAction *action = menu->addAction(toQString(item.caption));
            action->setObjectName(toQString(item.name));
            // The handler is copied into the slot, which raises it through the program with this
            // form rather than calling it directly.
            const Handler handler = item.onClick;
            connect(action, &QAction::triggered, this,
                [this, handler] { m_program.raise(*this, handler); });
        }
    }
}

void Form::createControls()
{
    // Built back to front, so that each control lies in front of those listed
    // after it.
    std::vector<QWidget *> frontFirst;
    // Walking the design backwards and inserting at the front leaves frontFirst in design order,
    // while widgets are created last-first; Qt stacks later children on top, so the first-listed
    // control is both drawn in front and found first by controlAt.
    for (auto it = m_design.controls.rbegin(); it != m_design.controls.rend(); ++it) {
        if (const auto *timer = designOf<TimerDesign>(*it)) {
            auto *qtimer = new QTimer(this);
            qtimer->setObjectName(toQString(timer->name));
            // The interval is set now but the timer does not start; startTimers starts it.
            qtimer->setInterval(timer->interval);
            const Handler handler = timer->onTimer;
            connect(qtimer, &QTimer::timeout, this,
                [this, handler] { m_program.raise(*this, handler); });
            m_timers.push_back(qtimer);
        } else if (const auto *label = designOf<LabelDesign>(*it)) {
            auto *control = new LabelControl(*label, m_surface);
            control->setObjectName(toQString(label->name));
            m_labels.push_back(control);
            frontFirst.insert(frontFirst.begin(), control);
        } else if (const auto *image = designOf<ImageDesign>(*it)) {
            auto *control = new ImageControl(*this, *image, m_surface);
            control->setObjectName(toQString(image->name));
            m_images.push_back(control);
            frontFirst.insert(frontFirst.begin(), control);
        } else if (const auto *line = designOf<LineDesign>(*it)) {
            // Owned by the surface; lines take no input and no handler asks
            // for them, so no list of them is kept.
            auto *control = new LineControl(*line, m_surface);
            control->setObjectName(toQString(line->name));
        }
    }
    for (QWidget *control : frontFirst)
        m_surface->addControl(control);
}

QWidget *Form::control(std::string_view name) const
{
    // Searches every descendant widget by object name, so it finds labels, images, lines and menus
    // but not timers or menu actions, which are not widgets; it gives nullptr when nothing
    // matches.
    return findChild<QWidget *>(toQString(name));
}

Image &Form::image(std::string_view name) const
{
    for (ImageControl *image : m_images) {
        if (image->name() == name)
            return *image;
    }
    // An unknown name ends the program through qFatal, so the function never returns without a
    // reference.
    qFatal("%s has no image %.*s", qPrintable(windowTitle()), int(name.size()), name.data());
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
    show();
    // show alone may leave the window behind others; raise stacks it on top and activateWindow
    // asks for focus.
    raise();
    activateWindow();
}

void Form::retire()
{
    // Repeated calls do nothing, so the delete is requested only once.
    if (m_retired)
        return;
    m_retired = true;
    // Timers stop before the deferred delete, so none fires while the window waits to be freed.
    for (QTimer *timer : m_timers)
        timer->stop();
    hide();
    // The window is freed only when the event loop next gets control, so a handler still running
    // on it can keep using it.
    deleteLater();
}

void Form::closeEvent(QCloseEvent *event)
{
    // The frame's close request never closes the widget by itself; the
    // program decides what it means.
    event->ignore();
    m_program.frameClose(*this);
}

} // namespace tk
