// The plot colour table of the drawings and the text box painted straight
// onto the screen.
#pragma once

// Fills the 30 entries of the plot colour table.
void Init_Plot_Colours();
// Makes entry index the drawing colour; an index outside 0..29 or an entry
// that is not filled (negative components) does nothing.
void Set_Plot_Colour(int index);
// Entry index into r, g, b; 0 for an index outside 0..29, else 1.
int Get_Plot_Colour(int index, int* r, int* g, int* b);

// Value of a colour or text argument of Draw_Text_Box that means "none".
inline constexpr int DRAW_TEXT_BOX_NONE = -10000;

// A box on the screen: raised frame (style > 0), filled inner area, text 3
// pixels in from the left edge with the given alignment code, in the
// current font when font < 0. Colour and view are restored afterwards.
void Draw_Text_Box(int x1, int y1, int x2, int y2, const char* text, int alignment,
                   int frame_style, int font, int text_colour, int fill_colour);
