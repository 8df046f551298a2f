#include "forms.h"

#include "program.h"

namespace windows {

namespace {

constexpr tk::WindowDesign kForm3{
    .caption = "O Has Won!",
    .clientWidth = 4680,
    .clientHeight = 3195,
    .left = 2775,
    .top = 2490,
    .picture = kSkyJpeg,
    .icon = kIcon,
};

} // namespace

const tk::WindowDesign &form3Design()
{
    return kForm3;
}

} // namespace windows
