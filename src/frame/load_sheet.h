// The load input sheet "Belastung": the load cases of Dst_Loads in two tabs
// that show the same rows, "Durchstanzlast" (name, design situation, V_Ed,
// M_Ed,x, M_Ed,y and, for a ground slab, the mean soil pressure) and
// "Längsspannungen" (name, situation and the concrete normal stresses).
// Each tab holds one table of the table editor; rows are added, duplicated
// and deleted in the first tab.
//
// The sheet stores its table into Dst_Loads whenever the first tab is
// drawn, so both tabs always show the same cases; the list as it was when
// the sheet opened is kept and put back when the user cancels. Stresses
// and the soil pressure are shown in N/mm² (kN/m² × 0.001).
//
// A cell whose value the input's bounds refuse is framed in red, and the
// sheet opens on the tab that shows the first such cell.
#pragma once

// mode: the β mode of the parameter record (2, the more exact method, shows
// the moments in black, every other mode in light grey). Nonzero when the
// user confirmed; 0 when cancelled, Dst_Loads then as before.
int Dst_Edit_Loads(int mode);
