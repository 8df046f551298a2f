// The result window of "o". It follows the design of the "x" window but is
// its own table: here Label2 plays again and Label3 ends the program.

#include "forms.h"

#include "program.h"

namespace windows {

namespace {

using tk::Colour;

constexpr Colour kRed = Colour::rgb(255, 0, 0);
constexpr Colour kBlue = Colour::rgb(0, 0, 255);
// Plain black, not the system's button-text colour as on the "x" window.
constexpr Colour kBlack = Colour::rgb(0, 0, 0);

void Form_Load(tk::Window &self)
{
    self.label("Label1").setCaption("O WINS!");
}

void Label3_Click(tk::Window &self)
{
    self.program().End();
}

void Label2_Click(tk::Window &self)
{
    tk::Program &program = self.program();
    program.Show(Form1);
    program.Unload(Form3);
}

constexpr tk::LabelDesign label(std::string_view name, std::string_view caption, int left, int top,
    int width, int height, Colour fore, tk::Alignment alignment, double size,
    tk::Handler onClick = nullptr)
{
    return {name, caption, left, top, width, height, fore, alignment, size, tk::kBold, onClick};
}

using enum tk::Alignment;

// Front first.
constexpr tk::ControlDesign kControls[] = {
    label("Label3", "End Game?", 2520, 2280, 1815, 495, kBlack, Left, 14.25, &Label3_Click),
    label("Label2", "Play Again?", 360, 2280, 1815, 495, kRed, Centre, 14.25, &Label2_Click),
    label("Label1", "", 1200, 480, 2535, 735, kBlue, Left, 21.75),
};

constexpr tk::WindowDesign kForm3{
    .caption = "O Has Won!",
    .clientWidth = 4680,
    .clientHeight = 3195,
    .left = 2775,
    .top = 2490,
    .picture = kSkyJpeg,
    .icon = kIcon,
    .controls = kControls,
    .onLoad = &Form_Load,
};

} // namespace

const tk::WindowDesign &form3Design()
{
    return kForm3;
}

} // namespace windows
