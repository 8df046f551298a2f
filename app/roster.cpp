#include "roster.h"

#include "forms.h"

namespace roster {

namespace {

// The board is the program: closing it ends everything, as End does.
void Form1_FrameClose(tk::Window &self)
{
    self.program().End();
}

// While a result window is up the board is hidden and nothing else leads
// back to it, so closing the result window does what its "Play Again?" does.
void Form2_FrameClose(tk::Window &self)
{
    self.program().Show(Form1);
    self.program().Unload(Form2);
}

void Form3_FrameClose(tk::Window &self)
{
    self.program().Show(Form1);
    self.program().Unload(Form3);
}

} // namespace

void addWindows(tk::Program &program)
{
    // Closing the instructions or credits window only unloads it; its next
    // Show builds it afresh.
    program.add(Form1, windows::form1Design(), &Form1_FrameClose);
    program.add(Form2, windows::form2Design(), &Form2_FrameClose);
    program.add(Form3, windows::form3Design(), &Form3_FrameClose);
    program.add(Form4, windows::form4Design());
    program.add(Form5, windows::form5Design());
}

void start(tk::Program &program)
{
    // Where Papyrus is missing, Linux Biolinum carries the labels: a flared
    // sans of the same spirit, narrow enough to keep every caption in its box.
    tk::substituteFont("Papyrus", "Linux Biolinum O");
    addWindows(program);
    program.start(Form1);
}

} // namespace roster
