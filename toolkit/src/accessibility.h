// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

class QString;

namespace tk {

// Installs, once for the process, the interfaces through which screen
// readers see the toolkit's windows and controls.
void installAccessibility();

// A caption as spoken: runs of spaces are layout, not words.
QString spokenCaption(const QString &caption);

} // namespace tk
