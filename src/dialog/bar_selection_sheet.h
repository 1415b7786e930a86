// The bar-selection sheet of the materials library: the header and the
// rows of a table of bar-selection positions (Bew_Position, one place where
// reinforcement is provided) inside a view area of the dialog toolkit, and
// the small dialog that edits a position's comment.
//
// A row shows, in this order: the name, the automatic switch, the bar
// count (count mode) or the spacing in cm (spacing mode), the diameter, the
// multiplier ("Schnittigkeit", count mode only), the provided area with
// its comparison to the required one, and the comment. It chooses the
// count or spacing itself while the automatic switch is on, and stores the
// provided area in the record on every draw.
//
// The sheet keeps a registry of the 100 positions drawn last (wrapping to
// its first slot), their multiplier choices and comment clicks; records
// must outlive the sheet that draws them, or the caller clears the
// registry when they go.
#pragma once

#include "oli/bar_position.h"

// Option bits of the header and the rows.
inline constexpr int BEW_OPTION_SPACING = 1;          // spacing mode (m²/m)
inline constexpr int BEW_OPTION_MASTER = 2;           // diameter and multiplier from the master
inline constexpr int BEW_OPTION_NO_MULTIPLIER = 16;   // no multiplier column
inline constexpr int BEW_OPTION_EVEN_COUNT = 32;      // automatic counts raised to even
inline constexpr int BEW_SELECTION_REGISTRY = 100;

// The position whose diameter and multiplier the rows copy under
// BEW_OPTION_MASTER; null for none.
void Bew_Set_Master_Position(Bew_Position* record);

// The header above the rows at (x, y) of the current view area; state 0
// draws it grey. Returns the length of its line in pixels.
int Bew_Draw_Selection_Header(int x, int y, int options, int state);
// One row at (x, y) (baseline) of the current view area. *enable (kept by
// the widgets: it must outlive the area's content) 1 editable, 0 grey; null
// counts as 1. Returns the width the row used in pixels.
int Bew_Draw_Selection_Row(int x, int y, Bew_Position* record, int options, int* enable);
// For every registered position: multiplier = multiplier choice + 1, with
// the sign of the previous multiplier (0 counts as positive).
void Bew_Apply_Multiplier_Choice();
// Forgets the registered positions (the master stays).
void Bew_Clear_Selection_Registry();
int Bew_Get_Selection_Registry_Count();

// The dialog "Kommentar für: '<name>'": the comment in a field of 50
// characters; OK stores it without leading and trailing blanks and returns
// 1, the break button returns 0 and leaves it. It opens where it was last
// closed (centred the first time).
int Bew_Edit_Position_Comment(Bew_Position* record);
