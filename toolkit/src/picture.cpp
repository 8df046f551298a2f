// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "picture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>

#include <cmath>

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

// Every picture is ours and named for its format, so the reader is told
// the format rather than trying each decoder on the first bytes.
QImage read(const QString &path, const QSizeF &shown, qreal scale)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QImageReader reader(path, dot < 0 ? QByteArray() : path.mid(dot + 1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    if (!shown.isEmpty()) {
        // One pixel to spare, so that at a fractional scale an edge pixel
        // the window covers only in part still has the picture under it.
        const QRect seen(0, 0, int(std::ceil((shown.width() + 1) * scale)),
            int(std::ceil((shown.height() + 1) * scale)));
        const QRect whole(QPoint(0, 0), reader.size());
        if (!seen.contains(whole))
            reader.setClipRect(seen & whole);
    }
    return reader.read();
}

} // namespace

Picture::Picture(std::string_view path)
    : m_path(path)
    , m_naturalSize(pixmap(path, qApp->devicePixelRatio()).deviceIndependentSize().toSize())
    , m_handle(nextHandle())
{
}

QSize Picture::naturalSize() const
{
    return m_naturalSize;
}

QPixmap Picture::pixmap(qreal scale) const
{
    return pixmap(m_path, scale);
}

QPixmap Picture::pixmap(std::string_view path, qreal scale)
{
    return pixmap(path, scale, QSize());
}

QPixmap Picture::pixmap(std::string_view path, qreal scale, QSize shown)
{
    if (path.empty())
        return {};
    const QString name = QString::fromUtf8(path.data(), qsizetype(path.size()));
    const QString sharp = doubleResolutionPath(name);
    const bool wantSharp = scale > 1.0;
    // Qt's cache, not a static of ours: it is emptied with the application.
    // A part of a picture is kept apart from the whole of it, and each
    // variant apart from the other.
    QString key = wantSharp ? sharp : name;
    if (!shown.isEmpty())
        key += QStringLiteral("#%1x%2").arg(shown.width()).arg(shown.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    QImage image;
    if (wantSharp && QFile::exists(sharp))
        image = read(sharp, shown, 2.0);
    if (!image.isNull())
        image.setDevicePixelRatio(2.0);
    else
        image = read(name, shown, 1.0);
    // A part of a picture behind a window is drawn as it is decoded: the
    // sky's palette, one byte a pixel, is looked up as it is painted, rather
    // than expanded to four bytes a pixel that the window holds for good.
    pixmap = QPixmap::fromImage(
        std::move(image), shown.isEmpty() ? Qt::AutoColor : Qt::NoFormatConversion);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

PictureRef Picture::load(std::string_view path)
{
    if (path.empty())
        return nullptr;
    return std::make_shared<const Picture>(path);
}

} // namespace tk
