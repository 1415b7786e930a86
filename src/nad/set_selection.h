// The selection sheet "Nationale Anwendungsdokumente", the warning box shown
// when a requested set is missing, and the flags of the sets.
#pragma once

// The selection sheet; the chosen set is loaded before it returns.
void Nad_Select_Set();
void Nad_Run_Selection();
// Paints the list rows into a view area (through the sheet toolkit); a row
// clicked since the last paint becomes the active set's name.
void Nad_Paint_Set_List(int area);
// The flag of the active set at (x, y), and the drawing callback of a list
// row: the flag of the code it points to at (x1, y1).
void Nad_Draw_Active_Flag(int x, int y);
void Nad_Draw_Set_Flag(int x1, int y1, int x2, int y2, const void* code);
// The box "Warnung": the requested set was not found and `active` was taken.
// Nothing opens while the message sink is switched off.
void Nad_Show_Missing_Set_Warning(const char* requested, const char* active);

// The active name without loading (the selection sheet's rows).
void Nad_Replace_Active_Name(const char* name);
