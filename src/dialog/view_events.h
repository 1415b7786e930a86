// Drawing of a view area with its elements, and the user's input in it:
// clicks on check boxes, radio buttons, value texts, click regions and image
// buttons; editing of number fields, text fields, choice lists and picture
// lists with moving on to the next field; the multi-line text-box editor;
// the hover states and hover texts; the sheets' short keys.
#pragma once

struct Sva_Area;

// Handed to the GUI's scrollable area: draws the area while it is active.
void Sva_Draw_Callback(int x1, int y1, int x2, int y2, int scroll_x, int scroll_y,
                       Sva_Area* area);
// Draws the whole area into the screen rectangle at the scroll position.
void Sva_Draw_Area(int x1, int y1, int x2, int y2, int scroll_x, int scroll_y, Sva_Area* area);
// Handles the pending input in the area: 1 when a value changed or a target
// was set, 0 otherwise (also for an invalid or free area).
int Sva_Handle_Event(int area);
// Waits for the next input while showing the hover states.
void Sva_Wait_Hover(int area);
// Whether Tab reaches the element: a field that can be edited and is not
// greyed as out of use (Sva_Element::tab_stop). One rule for Tab out of an
// open editor and Tab from a field the keyboard frames.
bool Sva_Tab_Stop(const struct Sva_Element* element);
// The outline an input field is drawn with (its dotted frame), in the
// area's content pixels: number and text fields (as wide as the text they
// show), choice lists and picture lists; false for other elements.
bool Sva_Field_Outline(const struct Sva_Element* element, int* x1, int* y1, int* x2, int* y2);
// Shows a hover text (lines split at newlines) below the mouse position;
// the screen under it is put back by Sva_Hide_Hover_Text.
void Sva_Show_Hover_Text(int mouse_x, int mouse_y, const char* text);
void Sva_Hide_Hover_Text();

// Line breaking of a text box: fills the state's line starts and count for
// the usable width (x2 - x1 - 20 of its box).
void Sva_Break_Text_Box_Lines(struct Sva_Text_Box_State* state, int x1, int x2);
