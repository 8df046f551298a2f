// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include "announcements.h"
#include "form.h"
#include "image_control.h"
#include "label_control.h"
#include "surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenuBar>

#include <algorithm>

namespace tk {

namespace {

// A window speaks by its caption, or the name its design gives it for
// screen readers, and holds its menu bar and its client area. A window
// that only tells something is an alert: a screen reader reads all its
// texts as it opens (a dialog's, only those of three words or more).
class FormAccess final : public QAccessibleWidget {
public:
    explicit FormAccess(Form *form)
        : QAccessibleWidget(
            form, form->design().tells ? QAccessible::AlertMessage : QAccessible::Window)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const Form &form = *static_cast<Form *>(widget());
        if (kind == QAccessible::Description && !form.design().accessibleDescription.empty())
            return heardBefore(form) ? QString()
                                     : QString::fromUtf8(form.design().accessibleDescription);
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        QStringList parts{leadOf(form),
            form.design().accessibleName.empty() ? QAccessibleWidget::text(kind)
                                                 : QString::fromUtf8(form.design().accessibleName)};
        parts.removeAll(QString());
        return parts.join(' ');
    }
};

// The client area holds the images and labels, in reading order. Lines are
// drawings, and the focus frame and the keyboard's drag icon only show
// where the keyboard is: none of them is a thing to read.
class SurfaceAccess final : public QAccessibleWidget {
public:
    explicit SurfaceAccess(Surface *surface)
        : QAccessibleWidget(surface, QAccessible::Client)
    {
    }

    int childCount() const override { return int(controls().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<Control *> all = controls();
        if (index < 0 || index >= int(all.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(all[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const std::vector<Control *> all = controls();
        const auto found = std::find(all.begin(), all.end(), child->object());
        return found == all.end() ? -1 : int(found - all.begin());
    }

private:
    std::vector<Control *> controls() const
    {
        return static_cast<Surface *>(widget())->readingOrder();
    }
};

// A token source is a button to pick up, described by the last move and
// whose turn it is; a square is a cell that names its place and what it
// holds; any other image is a picture.
class ImageAccess final : public QAccessibleWidget {
public:
    explicit ImageAccess(ImageControl *image)
        : QAccessibleWidget(image, roleOf(*image))
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const ImageControl &image = control();
        if (kind == QAccessible::Description && image.kind() == Control::Kind::DragSource)
            return sourceDescription(image);
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        if (image.kind() == Control::Kind::DropTarget)
            return squareName(image);
        return QString::fromUtf8(image.design().accessibleName);
    }

private:
    static QAccessible::Role roleOf(const ImageControl &image)
    {
        switch (image.kind()) {
        case Control::Kind::DragSource:
            return QAccessible::Button;
        case Control::Kind::DropTarget:
            return QAccessible::Cell;
        default:
            return QAccessible::Graphic;
        }
    }

    ImageControl &control() const { return *static_cast<ImageControl *>(widget()); }
};

// A label that acts is a push button whose press is its click; any other
// label is static text.
class LabelAccess final : public QAccessibleWidget {
public:
    explicit LabelAccess(LabelControl *label)
        : QAccessibleWidget(label,
            label->kind() == Control::Kind::Acting ? QAccessible::Button : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        return spokenCaption(control().text());
    }

    // Once its window has been heard, a window that tells something reads
    // its title and focus when it comes back, as any other: its text then
    // labels it, and a screen reader reads an alert's unrelated texts only.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        auto *window = qobject_cast<Form *>(control().window());
        if (!acts() && (match & QAccessible::Label) && window && window->design().tells
            && heardBefore(*window))
            found.append({QAccessible::queryAccessibleInterface(window), QAccessible::Label});
        return found;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (acts())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction() || !acts()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        control().host().program().dispatch(control().host(), control().design().onClick);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() && acts())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    LabelControl &control() const { return *static_cast<LabelControl *>(widget()); }
    bool acts() const { return control().kind() == Control::Kind::Acting; }
};

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new FormAccess(static_cast<Form *>(object));
    if (className == QLatin1String(Surface::staticMetaObject.className()))
        return new SurfaceAccess(static_cast<Surface *>(object));
    if (className == QLatin1String(ImageControl::staticMetaObject.className()))
        return new ImageAccess(static_cast<ImageControl *>(object));
    if (className == QLatin1String(LabelControl::staticMetaObject.className()))
        return new LabelAccess(static_cast<LabelControl *>(object));
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Notice *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        watchFocusForScreenReaders();
        return true;
    }();
    Q_UNUSED(installed);
}

QString spokenCaption(const QString &caption)
{
    // A caption ending in a colon leads into what stands beside it; read
    // aloud, the colon is only noise ("The Time Is colon").
    QString spoken = caption.simplified();
    if (spoken.endsWith(':'))
        spoken = spoken.chopped(1).trimmed();
    return spoken;
}

} // namespace tk
