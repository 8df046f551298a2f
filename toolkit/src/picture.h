// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/toolkit.h"

#include <QPixmap>

namespace tk {

// A decoded picture with its handle. Every load makes a new object with a
// handle of its own; the pixels themselves are shared through the cache.
class Picture {
public:
    explicit Picture(QPixmap pixmap);

    const QPixmap &pixmap() const { return m_pixmap; }
    PictureHandle handle() const { return m_handle; }
    // The size the picture is shown at unscaled, in device-independent pixels.
    QSize naturalSize() const;

    // Loads a resource path; on a high-density screen its "@2x" variant
    // when there is one. An empty path gives no picture.
    static PictureRef load(std::string_view path);
    static QPixmap pixmap(std::string_view path);
    // Only the part of it that is seen when it is drawn unscaled from the
    // top-left corner of an area of the given size, in device-independent
    // pixels: a picture larger than its window is never decoded whole.
    static QPixmap pixmap(std::string_view path, QSize shown);

private:
    QPixmap m_pixmap;
    PictureHandle m_handle;
};

} // namespace tk
