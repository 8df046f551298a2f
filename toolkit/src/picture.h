// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/toolkit.h"

#include <QPixmap>

#include <string>

namespace tk {

// A picture with its handle. Every load makes a new object with a handle of
// its own; the pixels of each variant are decoded once and shared through
// the cache.
class Picture {
public:
    explicit Picture(std::string_view path);

    // Its sharpest variant for a window at this device pixel ratio: a
    // window's ratio can change while the picture is shown.
    QPixmap pixmap(qreal scale) const;
    PictureHandle handle() const { return m_handle; }
    // The size the picture is shown at unscaled, in device-independent pixels.
    QSize naturalSize() const;

    // Loads a resource path. An empty path gives no picture.
    static PictureRef load(std::string_view path);
    // At a device pixel ratio above 1 its "@2x" variant, where there is one.
    static QPixmap pixmap(std::string_view path, qreal scale);
    // Only the part of it that is seen when it is drawn unscaled from the
    // top-left corner of an area of the given size, in device-independent
    // pixels: a picture larger than its window is never decoded whole.
    static QPixmap pixmap(std::string_view path, qreal scale, QSize shown);

private:
    std::string m_path;
    QSize m_naturalSize;
    PictureHandle m_handle;
};

} // namespace tk
