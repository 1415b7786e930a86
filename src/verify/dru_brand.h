// Output side of the fire design of sections: the cache of computed
// temperature profiles (up to 100 grids kept in memory, with a text form a
// host can keep between runs), the drawing of a temperature field, the
// drawing of a region model and the x-y plots of a stress-strain law and of
// a temperature row.
#pragma once

#include <cstdio>

#include "verify/brand.h"

struct Xmq_Model;
struct Xmq_Stress_Strain_Law;

// ---- Temperature-profile cache ----

inline constexpr int DRB_MAX_PROFILES = 100;

struct Drb_Profile_Cache {
  Brand_Scenario slots[DRB_MAX_PROFILES];
  int count;  // slots 0 .. count-1 are in use
};

// The one cache of the process and the number of slots in use.
Drb_Profile_Cache& Drb_Get_Profile_Cache();
int Drb_Profile_Count();

// 1 when a stored grid with equal key fields was copied into the request.
int Drb_Find_Profile(Brand_Scenario* request);
// 1 when the record's grid was stored, 0 when it holds none.
int Drb_Store_Profile(const Brand_Scenario* scenario);
// 0 when taken from the cache; 1 when not found (stored now when the record
// holds a grid) or when the request's node array could not be resized.
int Drb_Find_Or_Store_Profile(Brand_Scenario* scenario);
// The field_id shared by all slots in use, else -1.
int Drb_Common_Field_Id();
void Drb_Clear_Profiles();
// Asks whether to clear the stored profiles (nothing when none is stored).
void Drb_Ask_Clear_Profiles();
// Text form: entries "#TEMP_%d". Result 1 or 0.
int Drb_Write_Profiles(FILE* stream);
int Drb_Read_Profiles(FILE* stream);
int Drb_Write_Profile(FILE* stream, const Brand_Scenario* scenario);
int Drb_Read_Profile(FILE* stream, Brand_Scenario* scenario);
// The grid part of an entry (field_id, node count, rotation, dx, dz, last
// step and the nodes).
int Drb_Write_Field(FILE* stream, const Brand_Scenario* grid);
int Drb_Read_Field(FILE* stream, Brand_Scenario* grid);
// Copies the nodes into the destination's node array (room for the
// source's count) and the grid values; 0 when either is missing.
int Drb_Copy_Field(Brand_Scenario* destination, const Brand_Scenario* source);

// ---- Temperature-field drawing ----

// A marked point of the drawing: number 0 marks a free entry.
struct Drb_Point_Mark {
  int number;
  double y, z;   // cm
  double value;  // carried, not drawn
};

void Drb_Init_Marks(int count, Drb_Point_Mark* marks);
// 0 when an array is missing or count is 0, else 1 (nothing copied for a negative count).
int Drb_Copy_Marks(Drb_Point_Mark* destination, const Drb_Point_Mark* source, int count);

// Fill colours of the 100 °C steps, blue (cold) to red (hot).
extern const int Drb_Temperature_Colours[10][3];

// W, H room in the output list and m margin (cm on paper); (yM, zM) the
// reference point (cm); angle in whole degrees; mode 0 fits, 1 uses the
// scale 1 : scale_number (automatic for 0 or less) with frame and raster, 2
// fits without the damaged-zone dots.
void Drb_Draw_Temperature_Field(FILE* stream, double W, double H, double m, int node_count,
                                const Heat_Node* nodes, double yM, double zM, int zone_count,
                                int zone_switch, double zone_range, int mark_count,
                                const Drb_Point_Mark* marks, int angle, int mode,
                                int scale_number);
void Drb_Draw_Temperature_Field_Marked(FILE* stream, double W, double H, double m,
                                       int node_count, const Heat_Node* nodes, double yM,
                                       double zM, int zone_count, int zone_switch,
                                       double zone_range, int mark_count,
                                       const Drb_Point_Mark* marks);
void Drb_Draw_Temperature_Field_Plain(FILE* stream, double W, double H, double m,
                                      int node_count, const Heat_Node* nodes, double yM,
                                      double zM, int zone_count, int zone_switch,
                                      double zone_range);

// ---- Region-model drawing and fire plots ----

// Switch: number the points of the region-model drawing and write the
// table of their coordinates.
void Drb_Set_Show_Point_Table(int on);
int Drb_Get_Show_Point_Table();

// Group 0 the outline, then n_o openings, n_b bar groups, n_l line groups
// and, when switched on, one group of point openings.
void Drb_Draw_Region_Model(FILE* stream, const Xmq_Model* model, int n_o, int n_b, int n_l,
                           int point_openings, const char* title);
// "#SHOWXYPLOT" of a law's stress (MN/m²) between two strains (‰).
void Drb_Plot_Stress_Strain(FILE* stream, double W, double H, double unused,
                            const Xmq_Stress_Strain_Law* law, const char* name, double eps_from,
                            double eps_to);
// "#SHOWXYPLOT" of the temperatures of the grid row at z_row.
void Drb_Plot_Temperature_Row(FILE* stream, double W, double unused_2, double unused_3,
                              int node_count, const Heat_Node* nodes, double z_row);
