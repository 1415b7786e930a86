// Standard bar diameters of the bar selection.
#include "oli/bar_position.h"

const double Bew_Diameter_Table[BEW_DIAMETER_COUNT] = {0.006, 0.008, 0.010, 0.012, 0.014,
                                                       0.016, 0.020, 0.025, 0.028, 0.032};
