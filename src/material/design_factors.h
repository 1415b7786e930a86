// Design-factor transformation of a material set: the first concrete record
// and all steel records are replaced by values divided by given factors
// (optionally stretched by creep and shrinkage) for analyses with one
// safety factor per material; the replaced values are kept in one
// program-wide backup and put back by the restore, which recomputes the set.
//
// One set at a time. Units as in material/stbmat.h.
#pragma once

#include "material/stbmat.h"

// 1 when the set was transformed (law kind 4: only its factors replaced);
// 0 for a null set or when the backup could not be allocated (the set is
// then unchanged). Mode 1 takes the factors from the set's EC2 parameters.
// A factor that is not positive counts as 1.0.
int Stbmat_Apply_Design_Factors(Stbmat_Set* set, double fc, double fs, int mode);
// 1 after restoring and recomputing the set; 0 when no backup was active.
int Stbmat_Restore_Set_Values(Stbmat_Set* set);
// 1 while a backup is held.
int Stbmat_Design_Backup_Active();
