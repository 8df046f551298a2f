#include "forms.h"

#include "program.h"

namespace windows {

namespace {

constexpr tk::WindowDesign kForm5{
    .caption = "Credits",
    .clientWidth = 4680,
    .clientHeight = 3465,
    .left = 2805,
    .top = 2160,
    .picture = kSkyJpeg,
    .icon = kIcon,
};

} // namespace

const tk::WindowDesign &form5Design()
{
    return kForm5;
}

} // namespace windows
