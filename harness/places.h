// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Where things are in the windows, read from places.tsv, the one table the
// tests and the bench aim by (the shell side reads it in xsession.sh).
// Plain C++, so that the X pointer driver needs no Qt.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace places {

// Twips (or, from pixels(), pixels) within a window's client area; a point
// has no width or height.
struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

// Device-independent pixels within the client area.
struct Pixel {
    int x = 0, y = 0;
};

inline const std::map<std::pair<std::string, std::string>, Box> &table()
{
    static const auto rows = [] {
        std::map<std::pair<std::string, std::string>, Box> rows;
        std::ifstream in(TARNWICK_PLACES_TSV);
        if (!in) {
            std::fprintf(stderr, "places: cannot read %s\n", TARNWICK_PLACES_TSV);
            std::abort();
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<std::string> fields;
            std::istringstream row(line);
            for (std::string field; std::getline(row, field, '\t');)
                fields.push_back(field);
            Box box;
            int *numbers[] = {&box.left, &box.top, &box.width, &box.height};
            for (std::size_t i = 2; i < fields.size() && i < 6; ++i)
                *numbers[i - 2] = std::stoi(fields[i]);
            rows[{fields.at(0), fields.at(1)}] = box;
        }
        return rows;
    }();
    return rows;
}

inline Box box(std::string_view window, std::string_view place)
{
    const auto found = table().find({std::string(window), std::string(place)});
    if (found == table().end()) {
        std::fprintf(stderr, "places: no \"%.*s\" in \"%.*s\"\n", int(place.size()), place.data(),
            int(window.size()), window.data());
        std::abort();
    }
    return found->second;
}

// Twips to device-independent pixels, 15 to a pixel, to the nearest: the
// toolkit's rule, written here again so that a fault in the toolkit's own
// shows against it (as in xsession.sh's px).
constexpr int pixels(int twips)
{
    return (2 * twips + 15) / 30;
}

// A box, or a point, in pixels.
inline Box pixels(std::string_view window, std::string_view place)
{
    const Box b = box(window, place);
    return {pixels(b.left), pixels(b.top), pixels(b.width), pixels(b.height)};
}

// A point, or the centre of a box, in pixels.
inline Pixel centre(std::string_view window, std::string_view place)
{
    const Box b = box(window, place);
    return {pixels(b.left + b.width / 2), pixels(b.top + b.height / 2)};
}

} // namespace places
