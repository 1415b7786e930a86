// The example inputs. Each builder starts from the program's defaults, sets
// the geometry and parameter records as a user would in the sheets (lengths
// in m, areas in m²/m), converts them into the input record and adds the
// load cases of the load sheet. Norm DIN EN 1992-1-1 with the German annex;
// concrete C30/37 and steel B500B unless the example says otherwise.
#include "example_inputs.h"

#include <cstdio>

#include "frame/calc_records.h"
#include "frame/input_file.h"

namespace {

// The records the sheets edit, around the input record.
struct Sheets {
  // Both pointers belong to the caller and must outlive this object. The setters below change only
  // g and p, and those values reach the input record when Store converts them.
  Dst_Input_Record* input;
  Dst_Load_List* loads;
  Dst_Geometry_Record g;
  Dst_Param_Record p;

  // The defaults go into the caller's records first and are then converted into g and p, so a
  // builder states only what differs from them. The materials are chosen after the conversion,
  // which fills the same records and could otherwise replace the choice.
  Sheets(Dst_Input_Record* in, Dst_Load_List* l) : input(in), loads(l), g{}, p{} {
    Dst_Set_Default_Data(input, loads);
    Dst_Init_Geometry_Record(&g);
    Dst_Init_Param_Record(&p);
    Dst_Convert_Input_To_Calc(&g, &p, input, loads);
    Concrete(9);  // C30/37
    g.steel_choice = 4;  // B500B
    Mat_Init_Steel_B500(&g.steel, 1);
  }

  // The stored choice and the material values must change together, so the grade is set only
  // through here. The grade index lies 5 below the sheet's choice: 9 gives 4 for C30/37, 8 gives 3
  // for C25/30.
  void Concrete(int choice) {
    g.concrete_choice = choice;
    Mat_Init_Concrete_Grade(&g.concrete, choice - 5, 0, MAT_NORMAL_DENSITY);
  }
  // Kind 0 is a flat slab, 1 a ground slab and 2 a single footing; h is the full thickness and d
  // the smaller effective depth.
  void Slab(int kind, double h, double d) {
    g.slab_kind = kind;
    g.thickness = h;
    g.depth = d;
  }
  // kind 0 rectangle, 1 circle (b the diameter), 2 wall end, 3 wall corner.
  void Column(int kind, double b, double h, int position, double edge_x, double edge_y) {
    g.column_kind = kind;
    g.b = b;
    // A circle has a single dimension, so h repeats the diameter whatever the caller passes.
    g.h = kind == 1 ? b : h;
    // Position 0 is an interior column, 1 has the free edge in y, 2 the free edge in x, and 3 has
    // both. Edge distances count from the column's face; builders pass -1.0 for a direction
    // without an edge.
    g.position = position;
    g.edge_x = edge_x;
    g.edge_y = edge_y;
  }
  void Spans(double lx, double ly) {
    g.span_x = lx;
    g.span_y = ly;
  }
  // Rectangular haunch of length l_H on every side and height h_H.
  void Haunch(double length, double height, int sloped) {
    g.haunch_kind = 1;
    g.haunch_length_x = g.haunch_length_y = length;
    g.haunch_value = height;
    g.haunch_shape = sloped;
  }
  // Appends one opening: the old count is the slot and the raised count the new total, so callers
  // must stay within the arrays' length. x and y locate the opening's centre from the column's
  // centre.
  void Opening(int form, double x, double y, double dim_1, double dim_2) {
    int i = g.opening_count++;
    g.opening_form[i] = form;
    g.opening_x[i] = x;
    g.opening_y[i] = y;
    g.opening_third[i] = 0.0;
    g.opening_dim_1[i] = dim_1;
    g.opening_dim_2[i] = dim_2;
  }
  // Tension reinforcement in x and y (m²/m).
  void Reinforcement(double as_x, double as_y) {
    p.as_x = as_x;
    p.as_y = as_y;
  }
  // The geometry sheet stores the footing outline with the geometry.
  void Store() {
    // The outline is derived from the column and edge values in g and has to exist before the
    // conversion copies g into the input record. Call Store after the last setter, since a later
    // change to g or p would not reach the file.
    if (g.slab_kind == 2) Dst_Build_Footing_Polygons(&g);
    Dst_Convert_Geometry_To_Input(input, &g, &p);
    // Reads the thickness that the conversion has just stored, so it must come last; a 0.28 m slab
    // gives 7.0.
    loads->slab_weight = 25.0 * input->slab_thickness;
  }
  void Case(const char* name, double v_ed, double m_x, double m_y, double sigma_x,
            double sigma_y, double soil, int situation) {
    Dst_Load_Case c;
    // Fields that are not assigned below keep the values set here.
    Dst_Init_Load_Case(&c);
    // Taken before the row is appended, so the first case added to an empty list gets number 1.
    c.id = loads->count() + 1;
    Dst_Set_Load_Case_Name(&c, name);
    c.v_ed = v_ed;
    c.m_ed_x = m_x;
    c.m_ed_y = m_y;
    c.sigma_x = sigma_x;
    c.sigma_y = sigma_y;
    c.soil_pressure = soil;
    c.situation = situation;
    loads->rows.push_back(c);
  }
};

// 16 mm bars at 10 cm, 12.5 cm and 15 cm; 14 mm at 12.5 cm; 20 mm at 15 cm.
constexpr double kAs16_10 = 0.002011;
constexpr double kAs16_125 = 0.001608;
constexpr double kAs14_125 = 0.001232;
constexpr double kAs20_15 = 0.002094;

void Interior_Column(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.28, 0.23);
  s.Column(0, 0.45, 0.45, 0, -1.0, -1.0);
  s.Spans(6.5, 6.5);
  s.Reinforcement(kAs16_10, kAs16_10);
  // Has no setter of its own, but as part of p it must still be set before Store.
  s.p.beta_mode = 1;  // constant factor of Bild 6.21
  s.Store();
  s.Case("G+Q", 850.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Edge_Column(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.26, 0.21);
  s.Column(0, 0.40, 0.40, 1, -1.0, 0.20);
  s.Spans(6.0, 5.5);
  s.Reinforcement(kAs16_125, kAs16_125);
  s.Store();
  // The slab ends in y, so the free edge runs parallel to x and the moment about it is m_x.
  s.Case("G+Q Randfeld", 480.0, 42.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Corner_Column(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.26, 0.21);
  s.Column(0, 0.35, 0.35, 3, 0.15, 0.15);
  s.Spans(5.5, 5.5);
  s.Reinforcement(kAs16_125, kAs16_125);
  s.Store();
  // The description in kExamples says that this load exceeds the maximum resistance, so a smaller
  // load or a thicker slab may make that text untrue. The same holds for the two wall examples.
  s.Case("G+Q Eckfeld", 410.0, 28.0, 28.0, 0.0, 0.0, 0.0, 0);
}

void Circular_Column(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.30, 0.25);
  s.Column(1, 0.50, 0.50, 0, -1.0, -1.0);
  s.Spans(7.5, 7.5);
  s.Reinforcement(kAs20_15, kAs20_15);
  s.Store();
  s.Case("G+Q", 900.0, 15.0, 10.0, 0.0, 0.0, 0.0, 0);
}

void Wall_End(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.28, 0.23);
  s.Column(2, 2.50, 0.25, 2, 0.0, 0.0);  // wall 2.50 m long, 25 cm thick
  s.Spans(6.0, 6.0);
  s.Reinforcement(kAs16_125, kAs16_125);
  s.Store();
  s.Case("G+Q Wandende", 620.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Wall_Corner(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.28, 0.23);
  // For a wall corner, b and h are the thicknesses of the two walls.
  s.Column(3, 0.25, 0.25, 3, 0.0, 0.0);
  s.Spans(6.0, 6.0);
  s.Reinforcement(kAs16_125, kAs16_125);
  s.Store();
  s.Case("G+Q Wandecke", 480.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Short_Haunch(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.25, 0.20);
  s.Column(0, 0.40, 0.40, 0, -1.0, -1.0);
  // With a ratio below 2 only the section outside the haunch is checked, which is what the
  // description promises.
  s.Haunch(0.20, 0.20, 0);  // stepped, l_H / h_H = 1.0
  s.Spans(6.0, 6.0);
  s.Reinforcement(kAs16_10, kAs16_10);
  s.Store();
  s.Case("G+Q", 750.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Long_Haunch(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.24, 0.19);
  s.Column(0, 0.40, 0.40, 0, -1.0, -1.0);
  s.Haunch(0.80, 0.25, 1);  // sloped, l_H / h_H = 3.2
  s.Spans(7.2, 7.2);
  s.Reinforcement(kAs16_10, kAs16_10);
  s.Store();
  s.Case("G+Q", 880.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Ground_Slab(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(1, 0.35, 0.29);
  s.Column(0, 0.45, 0.45, 0, -1.0, -1.0);
  s.Spans(7.0, 7.0);
  s.Reinforcement(kAs16_10, kAs16_10);
  s.Store();
  // The soil pressure differs per load case, so it is passed with the loads and not with the
  // geometry.
  s.Case("G+Q", 780.0, 0.0, 0.0, 0.0, 0.0, 65.0, 0);
  s.Case("G+Q+S", 860.0, 25.0, 0.0, 0.0, 0.0, 72.0, 0);
}

void Single_Footing(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Concrete(8);  // C25/30
  s.Slab(2, 0.60, 0.52);
  // The edge distances are the footing's projections: 1.05 + 0.40 + 1.05 = 2.50 m in each
  // direction.
  s.Column(0, 0.40, 0.40, 0, 1.05, 1.05);  // footing 2.50 x 2.50 m
  s.Reinforcement(kAs14_125, kAs14_125);
  s.Store();
  s.Case("G+Q", 1350.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
  s.Case("G+Q+W", 1150.0, 80.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Openings(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Slab(0, 0.28, 0.23);
  s.Column(0, 0.40, 0.40, 0, -1.0, -1.0);
  s.Spans(6.5, 6.5);
  s.Reinforcement(kAs16_10, kAs16_10);
  // 6 d = 1.38 m: the first two lie within it, the third beyond.
  s.Opening(1, 0.75, 0.0, 0.40, 0.25);
  // Form 2 is a circle, whose diameter goes into the first dimension while the second stays 0.
  s.Opening(2, 0.0, -0.65, 0.20, 0.0);
  // Its nearest corner is 1.90 m in x and 0.70 m in y from the column's faces, about 2.02 m away
  // and so beyond 1.38 m.
  s.Opening(1, 2.40, 1.20, 0.60, 0.60);
  s.Store();
  s.Case("G+Q", 700.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
}

void Load_Cases(Dst_Input_Record* input, Dst_Load_List* loads) {
  Sheets s(input, loads);
  s.Concrete(10);  // C35/45
  s.Slab(0, 0.30, 0.25);
  s.Column(0, 0.45, 0.30, 0, -1.0, -1.0);
  s.Spans(7.2, 6.0);
  s.Reinforcement(kAs20_15, kAs16_10);
  s.Store();
  s.Case("G+Q Feld 1", 820.0, 45.0, 12.0, 0.0, 0.0, 0.0, 0);
  s.Case("G+Q Feld 2", 760.0, -30.0, 55.0, 1200.0, 800.0, 0.0, 0);
  s.Case("G+Q mit Vorspannung", 880.0, 20.0, -15.0, 2500.0, 2500.0, 0.0, 0);
  // The last argument, 1, marks the accidental situation; the other cases pass 0.
  s.Case("Anprall", 640.0, 95.0, 80.0, 0.0, 0.0, 0.0, 1);
}

// The order here is the order of the README list and of the files written. Descriptions have no
// final full stop because Example_Readme adds it.
const std::vector<Example_Input> kExamples = {
    {"interior_column_01.INP", "interior rectangular column 45 x 45 cm in a flat slab h = 28 cm, "
                               "constant load-increase factor",
     Interior_Column},
    {"edge_column_01.INP", "edge column 40 x 40 cm, slab edge 20 cm beyond the column in y, "
                           "with a moment about the edge",
     Edge_Column},
    {"corner_column_01.INP", "corner column 35 x 35 cm with 15 cm slab overhang on both edges; "
                             "its load exceeds the maximum punching resistance, and the "
                             "report names the remedies",
     Corner_Column},
    {"circular_column_01.INP", "circular column of 50 cm diameter in a flat slab h = 30 cm",
     Circular_Column},
    {"wall_end_01.INP", "end of a 25 cm wall supporting a flat slab h = 28 cm; its load "
                        "exceeds the maximum punching resistance, and the report names the "
                        "remedies",
     Wall_End},
    {"wall_corner_01.INP", "corner of two 25 cm walls supporting a flat slab h = 28 cm; its "
                          "load exceeds the maximum punching resistance, and the report names "
                          "the remedies",
     Wall_Corner},
    {"short_haunch_01.INP", "column with a short stepped haunch (l_H = h_H = 20 cm), checked "
                            "outside the haunch only",
     Short_Haunch},
    {"long_haunch_01.INP", "column with a long sloped haunch (l_H = 80 cm, h_H = 25 cm), checked "
                           "inside and outside the haunch; the inside check lies at 2 (d + h_H) = 88 cm, "
                           "8 cm beyond the haunch, and takes the slab's d = 19 cm there",
     Long_Haunch},
    {"ground_slab_01.INP", "ground slab h = 35 cm with the mean soil pressure of two load cases "
                           "deducted inside the perimeter",
     Ground_Slab},
    {"single_footing_01.INP", "single footing 2.50 x 2.50 m, h = 60 cm, C25/30, under a 40 x 40 cm "
                              "column, with and without a moment",
     Single_Footing},
    {"openings_01.INP", "interior column with two openings within 6 d and one beyond it",
     Openings},
    {"load_cases_01.INP", "four load cases with moments in x and y, concrete normal stresses and "
                          "an accidental situation",
     Load_Cases},
};

}  // namespace

// The list is filled during static initialisation, so it must not be used from the static
// initialisers of another source file.
const std::vector<Example_Input>& Example_Inputs() {
  return kExamples;
}

void Example_Build(const Example_Input& example, Dst_Input_Record* input, Dst_Load_List* loads) {
  example.build(input, loads);
}

std::string Example_Write_Bytes(const Dst_Input_Record& input, const Dst_Load_List& loads) {
  // The writer needs a stream, so the bytes pass through a temporary binary file that disappears
  // when closed.
  FILE* stream = std::tmpfile();
  if (!stream) return std::string();
  std::string bytes;
  // The writer returns 0 on success; after a failure the result stays empty, so no partial file is
  // handed out.
  if (Dst_Write_Input_File(stream, &input, &loads) == 0) {
    // A stream must be repositioned between writing and reading, and reading has to start at the
    // first byte.
    std::rewind(stream);
    // An int, so that a byte of value 255 is not mistaken for EOF.
    int c;
    while ((c = std::getc(stream)) != EOF) bytes += static_cast<char>(c);
  }
  std::fclose(stream);
  return bytes;
}

// Builds into fresh, value-initialised records, as the generator's main does, so nothing from an
// earlier example carries over.
std::string Example_File_Bytes(const Example_Input& example) {
  Dst_Input_Record input{};
  Dst_Load_List loads{};
  Example_Build(example, &input, &loads);
  return Example_Write_Bytes(input, loads);
}

std::string Example_Readme() {
  std::string text =
      "# Example inputs\n"
      "\n"
      "Input files of the punching verification, written by the program's own writer from\n"
      "records built in code (`tools/example_gen`; a test keeps them current). Each is the\n"
      "input file of one component with process number 1. Copy one into a folder of your\n"
      "own and run the program on the path before `_01.INP`, with the environment that the\n"
      "top README sets; a refresh run writes the report `column_01.OLI` beside it:\n"
      "\n"
      "    cp examples/interior_column_01.INP /home/me/pos12/column_01.INP\n"
      "    build/app/torva /home/me/pos12/column 0 1 0 -refresh\n"
      "\n"
      "All use DIN EN 1992-1-1 with the German National Annex, concrete C30/37 and steel\n"
      "B500B unless the line says otherwise. Every record and value of the file, its\n"
      "codes and the reader's messages are described in\n"
      "[docs/input-file.md](../docs/input-file.md).\n"
      "\n";
  // The list lines come from the same table as the files, so a new entry in kExamples appears in
  // the README without further changes.
  for (const Example_Input& e : kExamples) {
    text += "- `";
    text += e.file;
    text += "`: ";
    text += e.description;
    text += ".\n";
  }
  return text;
}
