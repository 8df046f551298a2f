#include "forms.h"

#include "program.h"

namespace windows {

namespace {

constexpr tk::WindowDesign kForm4{
    .caption = "Form4",
    .clientWidth = 6465,
    .clientHeight = 5580,
    .left = 1845,
    .top = 1425,
    .picture = kSkyJpeg,
    .icon = kIcon,
};

} // namespace

const tk::WindowDesign &form4Design()
{
    return kForm4;
}

} // namespace windows
