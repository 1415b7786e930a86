// The bending design's work area, shared by the resultants, the ultimate
// plane search and the bending design: a working copy of the section, the
// layer table (law, depth, area per layer) and the current ring layout.
// Rebuilt by every design call; one design at a time.
#pragma once

#include "rcsection/bending_design.h"
#include "rcsection/layered_section.h"

struct Stb_Design_Work {
  Stb_Section section;  // working copy; the searches read the section only through it
  int n_layers;         // layer table count, at most STB_MAX_LAYERS
  Stb_Steel_Law law[STB_MAX_LAYERS];
  double depth[STB_MAX_LAYERS];
  double area[STB_MAX_LAYERS];
  bool ring_design;    // the layer table holds a ring layout
  double ring_share;   // inner-ring share of the current ring layout
  bool ring_valid;     // the ring layout below belongs to ring_key
  double ring_key[4];  // z_ref, outer and inner bar radius, share it was laid out for
  int ring_mode;       // design mode it was laid out for (2 outer ring, 3 with inner ring)
  int ring_layers;     // layer count of the ring layout
  Stb_Steel_Law ring_law[STB_MAX_LAYERS];
  double ring_depth[STB_MAX_LAYERS];
  Stb_Bending_Design_Result scratch;  // design without the given bars
  Stb_Section mirror;                 // mirrored working copy of the compression case
  bool mirror_valid;
};

Stb_Design_Work& Stb_Get_Design_Work();

// Fills the layer table with the two reinforcement layers of the section
// (slots 0 and 1, or slot 2 for both) and copies the section into the work area.
void Stb_Work_Set_Two_Layers(const Stb_Section* section, bool common_law);

// Lever rule of a tension force between the two layers of the section.
int Stb_Design_Lever_Rule(const Stb_Section* section, Stb_Bending_Design_Result* result, double N,
                          double M, double gamma);
