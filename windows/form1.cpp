// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The board window: the squares, the token sources, the clock and the
// game's menus.

#include "forms.h"

#include "board.h"
#include "tk/program.h"

namespace windows {

namespace {

// The rules see a control through its picture, tag and enabled flag only.
class BoardImage final : public game::Piece {
public:
    // Holds a pointer to the control and does not own it. The control must outlive this wrapper,
    // which is why Square_DragDrop can build two of them on the stack for a single call.
    explicit BoardImage(tk::Image &control)
        : m_control(&control)
    {
    }

    game::PictureId pictureId() const override { return m_control->pictureHandle(); }
    // Copies the source control's picture onto this one. For example, an X token dropped on a
    // square leaves that square showing the X picture.
    void sharePictureOf(const game::Piece &source) override
    {
        // Every image the rules are given on this window is a BoardImage.
        m_control->setPicture(static_cast<const BoardImage &>(source).m_control->picture());
    }
    game::Mark tag() const override { return m_control->tag(); }
    void setTag(std::string_view tag) override { m_control->setTag(tag); }
    void setEnabled(bool enabled) override { m_control->setEnabled(enabled); }

private:
    // Kept as a pointer rather than a reference, so this object is only a view onto a control the
    // window owns.
    tk::Image *m_control;
};

// The eleven image controls of a loaded board window, Image1 to Image11, as
// the rules see them. Built once with the window and kept with it.
class BoardView final : public tk::WindowData {
public:
    // m_images is declared before m_board, so it is built first, and pointers() only takes
    // addresses of finished images. Swapping those two declarations would hand the board addresses
    // of images not yet built. Every name Image1 to Image11 must exist on the form.
    explicit BoardView(tk::Window &form)
        : m_images{BoardImage(form.image("Image1")), BoardImage(form.image("Image2")),
            BoardImage(form.image("Image3")), BoardImage(form.image("Image4")),
            BoardImage(form.image("Image5")), BoardImage(form.image("Image6")),
            BoardImage(form.image("Image7")), BoardImage(form.image("Image8")),
            BoardImage(form.image("Image9")), BoardImage(form.image("Image10")),
            BoardImage(form.image("Image11"))}
        , m_board(pointers())
    {
    }
    // Copying is forbidden because m_board keeps pointers into this object's own m_images; a
    // copy's board would still point at the original's images.
    BoardView(const BoardView &) = delete;
    BoardView &operator=(const BoardView &) = delete;

    const game::Board &board() const { return m_board; }

private:
    // Fills the board's table with the address of each stored image, in order, so entry i is
    // Image(i+1). The loop is bounded by images.size() but indexes m_images, so it relies on
    // Pieces having kLastImage entries.
    game::Board::Pieces pointers()
    {
        game::Board::Pieces images{};
        for (std::size_t i = 0; i < images.size(); ++i)
            images[i] = &m_images[i];
        return images;
    }

    std::array<BoardImage, game::Board::kLastImage> m_images;
    game::Board m_board;
};

// Used as kForm1's makeData, so each loaded board window gets its own view and board.
std::unique_ptr<tk::WindowData> makeBoardView(tk::Window &self)
{
    return std::make_unique<BoardView>(self);
}

// The cast is unchecked, so it is only valid on a window whose data came from makeBoardView.
BoardView &boardOf(tk::Window &self)
{
    return static_cast<BoardView &>(*self.data());
}

// Loads the result, instructions and credits windows without showing them; the Show calls
// elsewhere bring them up.
void Form_Load(tk::Window &self)
{
    tk::Program &program = self.program();
    program.Load(Form2);
    program.Load(Form3);
    program.Load(Form4);
    program.Load(Form5);
}

// What a screen reader hears of each line won, in WinningLine's order.
constexpr std::string_view kLineWords[] = {
    "Three in row 1.",
    "Three in row 2.",
    "Three in row 3.",
    "Three in column 1.",
    "Three in column 2.",
    "Three in column 3.",
    "Three on the diagonal from row 1, column 1.",
    "Three on the diagonal from row 1, column 3.",
};

// The win check runs on pointer motion over the bare surface, not on a drop.
void Form_MouseMove(tk::Window &self)
{
    // An empty mark means nobody has a line yet, and nothing happens.
    const game::Mark winner = game::FindWinner(boardOf(self).board());
    if (winner.empty())
        return;
    // The result of WinningLine is used directly as an index, so its order must match the order of
    // kLineWords.
    self.tellScreenReader(kLineWords[std::size_t(game::WinningLine(boardOf(self).board()))]);
    tk::Program &program = self.program();
    // X's win shows Form2; any other winner shows Form3. The board is then hidden and unloaded,
    // and loaded again without being shown.
    program.Show(winner == game::kX ? Form2 : Form3);
    program.Hide(Form1);
    program.Unload(Form1);
    program.Load(Form1);
}

void Square_DragDrop(tk::Window &self, tk::Image &square, tk::Image &dragged)
{
    // The two wrappers exist only for this call; the rules act on the controls through them.
    BoardImage target(square);
    BoardImage source(dragged);
    const game::Board &board = boardOf(self).board();
    game::PlaceToken(board, target, source);
    // The design has no draw: a full board without a line waits for New
    // Game, which a sighted player sees at once.
    if (game::Full(board) && game::FindWinner(board).empty())
        self.tellScreenReader("The board is full and nobody has a line. New Game clears it.");
}

void Timer1_Timer(tk::Window &self)
{
    // The timer design fires every 1000 ms, so the clock label is refreshed once a second.
    tk::Label &clock = self.label("Label5");
    clock.setCaption(tk::timeOfDay(clock));
}

// Unloading and reloading the window before showing it starts a fresh game on a rebuilt board.
void Label3_Click(tk::Window &self)
{
    tk::Program &program = self.program();
    program.Unload(Form1);
    program.Load(Form1);
    program.Show(Form1);
}

void Label2_Click(tk::Window &self)
{
    self.program().End();
}

void mnuexit_Click(tk::Window &self)
{
    self.program().End();
}

void mnuinstructions_Click(tk::Window &self)
{
    self.program().Show(Form4);
}

void mnucredits_Click(tk::Window &self)
{
    self.program().Show(Form5);
}

// Resource paths to pictures with these names, which tarnwick_picgen draws.
constexpr std::string_view kXPicture = ":/x.png";
constexpr int kLineWidth = 3; // pixels
constexpr std::string_view kOPicture = ":/o.png";

// A square is spoken of by its place on the board.
constexpr tk::ImageDesign square(std::string_view name, int left, int top, int height = 810)
{
    // The name is looked up to get the square's spoken place. Width is always 810 and height
    // defaults to 810; Image11 alone is given 855. Each drop goes through Square_DragDrop.
    const Square &which = squareNamed(name);
    return {.name = which.name,
        .left = left,
        .top = top,
        .width = 810,
        .height = height,
        .stretch = false,
        .borderStyle = tk::BorderStyle::FixedSingle,
        .onDragDrop = &Square_DragDrop,
        .accessibleName = which.place};
}

// The two token sources sit in one column at left 4680. They drag automatically with their own
// drag icon, and their tag is the mark the rules read back through BoardImage::tag.
constexpr tk::ImageDesign tokenSource(std::string_view name, int top, std::string_view picture,
    std::string_view dragIcon, std::string_view tag, std::string_view spoken)
{
    return {.name = name,
        .left = 4680,
        .top = top,
        .width = 810,
        .height = 810,
        .picture = picture,
        .stretch = true,
        .borderStyle = tk::BorderStyle::FixedSingle,
        .dragMode = tk::DragMode::Automatic,
        .dragIcon = dragIcon,
        .tag = tag,
        .accessibleName = spoken,
        .accessibleDescription = "Space picks up, arrows carry, Space puts down."};
}

// Front first.
constexpr tk::ControlDesign kControls[] = {
    tk::TimerDesign{"Timer1", 1000, &Timer1_Timer},
    LabelRow{"Label5", "", 1680, 4680, 1335, 255, kBlue, Left, 9.75, kBold},
    LabelRow{"Label4", "The Time Is :", 120, 4680, 1455, 255, tk::kButtonText, Left, 9.75, kBold},
    LabelRow{"Label3", "New Game", 4440, 3240, 1455, 375, kRed, Left, 12, kBold, &Label3_Click},
    LabelRow{
        "Label2", " End     Game", 4800, 4080, 855, 735, kPurple, Left, 12, kBold, &Label2_Click},
    square("Image11", 480, 3480, 855),
    square("Image10", 1695, 3480),
    square("Image9", 3000, 3480),
    square("Image8", 3000, 2182),
    square("Image7", 1695, 2182),
    square("Image6", 480, 2182),
    square("Image5", 3000, 900),
    square("Image4", 1695, 900),
    square("Image3", 480, 900),
    tokenSource("Image2", 1560, kOPicture, ":/odrag.png", game::kO, "O token"),
    tokenSource("Image1", 600, kXPicture, ":/xdrag.png", game::kX, "X token"),
    tk::LineDesign{"Line8", kLightGreen, 2760, 840, 2760, 4320, kLineWidth},
    tk::LineDesign{"Line7", kLightGreen, 360, 3240, 3840, 3240, kLineWidth},
    tk::LineDesign{"Line6", kLightGreen, 360, 1920, 3840, 1920, kLineWidth},
    tk::LineDesign{"Line5", kLightGreen, 1440, 840, 1440, 4320, kLineWidth},
    tk::LineDesign{"Line4", kRed, 120, 4560, 4080, 4560, kLineWidth},
    tk::LineDesign{"Line3", kRed, 120, 4560, 120, 600, kLineWidth},
    tk::LineDesign{"Line2", kRed, 4080, 4560, 4080, 600, kLineWidth},
    tk::LineDesign{"Line1", kRed, 120, 600, 4080, 600, kLineWidth},
    LabelRow{"Label1", "Tarnwick", 120, 0, 3975, 615, kBlue, Centre, 21.75, kBold},
};

constexpr tk::MenuItemDesign kFileItems[] = {
    {"mnuexit", "E&xit", &mnuexit_Click},
};

constexpr tk::MenuItemDesign kHelpItems[] = {
    {"mnuinstructions", "&Instructions", &mnuinstructions_Click},
    {"mnucredits", "&Credits", &mnucredits_Click},
};

// The File menu holds only Exit; the Help menu opens the instructions and credits windows.
constexpr tk::MenuDesign kMenus[] = {
    {"mnufile", "&File", kFileItems},
    {"mnuhelp", "&Help", kHelpItems},
};

// The maximise button is off; whether that actually stops maximising depends on what tk does with
// these flags.
constexpr tk::WindowDesign kForm1{
    .caption = "Tarnwick",
    .clientWidth = 5865,
    .clientHeight = 5025,
    .left = 2235,
    .top = 1755,
    .minButton = true,
    .maxButton = false,
    .picture = kSkyBitmap,
    .icon = kIcon,
    .labelFont = kLabelFont,
    .controls = kControls,
    .menus = kMenus,
    .onLoad = &Form_Load,
    .onMouseMove = &Form_MouseMove,
    // The board is the program: closing it ends everything, as Exit does.
    .onFrameClose = &mnuexit_Click,
    .makeData = &makeBoardView,
};

} // namespace

// Returns a reference to a constant that lives for the whole run.
const tk::WindowDesign &form1Design()
{
    return kForm1;
}

} // namespace windows
