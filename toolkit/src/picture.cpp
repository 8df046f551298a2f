// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "picture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>

namespace tk {

namespace {

PictureHandle nextHandle()
{
    static PictureHandle last = 0;
    // Zero means "no picture", so it is never handed out.
    if (++last == 0)
        ++last;
    return last;
}

QString doubleResolutionPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path + QLatin1String("@2x")
                   : path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

} // namespace

Picture::Picture(QPixmap pixmap)
    : m_pixmap(std::move(pixmap))
    , m_handle(nextHandle())
{
}

QSize Picture::naturalSize() const
{
    return m_pixmap.deviceIndependentSize().toSize();
}

QPixmap Picture::pixmap(std::string_view path)
{
    if (path.empty())
        return {};
    // Qt's cache, not a static of ours: it is emptied with the application.
    const QString name = QString::fromUtf8(path.data(), qsizetype(path.size()));
    QPixmap pixmap;
    if (QPixmapCache::find(name, &pixmap))
        return pixmap;

    const QString sharp = doubleResolutionPath(name);
    if (qApp->devicePixelRatio() > 1.0 && QFile::exists(sharp) && pixmap.load(sharp))
        pixmap.setDevicePixelRatio(2.0);
    else
        pixmap.load(name);
    QPixmapCache::insert(name, pixmap);
    return pixmap;
}

PictureRef Picture::load(std::string_view path)
{
    if (path.empty())
        return nullptr;
    return std::make_shared<const Picture>(pixmap(path));
}

} // namespace tk
