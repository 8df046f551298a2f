#include "forms.h"

#include "program.h"

namespace windows {

namespace {

constexpr tk::WindowDesign kForm2{
    .caption = "X Has Won!",
    .clientWidth = 4680,
    .clientHeight = 3195,
    .left = 2775,
    .top = 2490,
    .picture = kSkyJpeg,
    .icon = kIcon,
};

} // namespace

const tk::WindowDesign &form2Design()
{
    return kForm2;
}

} // namespace windows
