// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include "announcements.h"
#include "form.h"
#include "image_control.h"
#include "keyboard.h"
#include "label_control.h"
#include "runtime.h"
#include "surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenuBar>

#include <algorithm>

namespace tk {

namespace {

// A widget whose readable children are a list it works out itself, in
// place of all its child widgets.
class ListedAccess : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const std::vector<QWidget *> all = children();
        if (index < 0 || index >= int(all.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(all[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        const std::vector<QWidget *> all = children();
        const auto found = std::find(all.begin(), all.end(), child->object());
        return found == all.end() ? -1 : int(found - all.begin());
    }

protected:
    virtual std::vector<QWidget *> children() const = 0;
};

// A window speaks by its caption, or the name its design gives it for
// screen readers, and holds its menu bar and its client area; the keyboard's
// focus frame and drag icon over them are not things to read. A window
// that only tells something is an alert: a screen reader reads all its
// texts as it opens (a dialog's, only those of three words or more).
class FormAccess final : public ListedAccess {
public:
    explicit FormAccess(Form *form)
        : ListedAccess(form, form->design().tells ? QAccessible::AlertMessage : QAccessible::Window)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const Form &form = *static_cast<Form *>(widget());
        if (kind == QAccessible::Name && !form.design().accessibleName.empty())
            return QString::fromUtf8(form.design().accessibleName);
        return ListedAccess::text(kind);
    }

private:
    std::vector<QWidget *> children() const override
    {
        const auto *form = static_cast<Form *>(widget());
        std::vector<QWidget *> all;
        if (form->menuBar())
            all.push_back(form->menuBar());
        all.push_back(form->surface());
        return all;
    }
};

// The client area holds the images and labels, in reading order. Lines are
// drawings, and the focus frame and the drag icon only show the keyboard's
// place: none of them is a thing to read.
class SurfaceAccess final : public ListedAccess {
public:
    explicit SurfaceAccess(Surface *surface)
        : ListedAccess(surface, QAccessible::Client)
    {
    }

private:
    std::vector<QWidget *> children() const override
    {
        return readingOrder(*static_cast<Surface *>(widget()));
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
        if (kind == QAccessible::Description && isDragSource(image))
            return sourceDescription(image);
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        if (isDropTarget(image))
            return squareName(image);
        return QString::fromUtf8(image.design().accessibleName);
    }

private:
    static QAccessible::Role roleOf(const ImageControl &image)
    {
        if (isDragSource(image))
            return QAccessible::Button;
        return isDropTarget(image) ? QAccessible::Cell : QAccessible::Graphic;
    }

    ImageControl &control() const { return *static_cast<ImageControl *>(widget()); }
};

// A label that acts is a push button whose press is its click; any other
// label is static text.
class LabelAccess final : public QAccessibleWidget {
public:
    explicit LabelAccess(LabelControl *label)
        : QAccessibleWidget(label, acts(*label) ? QAccessible::Button : QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        return spokenCaption(control().text());
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (acts(control()))
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction() || !acts(control())) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (auto *form = qobject_cast<Form *>(control().window()))
            form->runtime().dispatch(*form, control().design().onClick);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() && acts(control()))
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    LabelControl &control() const { return *static_cast<LabelControl *>(widget()); }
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

void announceNameChange(QWidget *control)
{
    // Cheap when no screen reader listens: the platform drops it.
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString spokenCaption(const QString &caption)
{
    return caption.simplified();
}

} // namespace tk
